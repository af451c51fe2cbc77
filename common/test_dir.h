// Tests only: a fresh pool directory that the test process works in.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "common/files.h"
#include "common/pool_lock.h"

namespace kz {

// Creates a temporary directory, makes it the current directory, and on
// destruction goes back and removes it.
class TestDir {
 public:
  TestDir() {
    char tmpl[] = "/tmp/kz-test-XXXXXX";
    path_ = mkdtemp(tmpl);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TestDir() {
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TestDir(const TestDir&) = delete;

  // The directory's absolute path.
  const std::string& path() const { return path_; }

  // Writes a file in the directory (bytes as given).
  void Write(const std::string& name, std::string_view bytes) const {
    std::string p = path_ + "/" + name;
    FILE* f = fopen(p.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }

  // The bytes of a file, or "<missing>" when there is none.
  std::string Read(const std::string& name) const {
    auto found = FindFile(path_ + "/" + name);
    return found ? ReadFile(*found) : "<missing>";
  }

 private:
  std::string path_;
  std::filesystem::path old_;
};

// Every file of the current directory with its bytes, the pool's lock file
// left out (the one file an update leaves behind).
inline std::map<std::string, std::string> PoolFilesNow() {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.path().filename() != kPoolLockFile)
      files[e.path().filename()] = ReadFile(e.path().filename().string());
  return files;
}

}  // namespace kz
