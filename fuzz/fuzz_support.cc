#include "fuzz/fuzz_targets.h"

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "door/call/test_call.h"

namespace kz {

namespace {

std::string scratch;

void RemoveScratch() {
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
}

}  // namespace

void EnterScratchDirectory() {
  // On a memory file system when there is one: the update flushes every
  // file it writes, which on a disk would make each run slow.
  char tmpl[] = "/dev/shm/kz-fuzz-XXXXXX";
  if (access("/dev/shm", W_OK) != 0) strcpy(tmpl, "/tmp/kz-fuzz-XXXXXX");
  if (!mkdtemp(tmpl) || chdir(tmpl) != 0) {
    perror("scratch directory");
    abort();
  }
  scratch = tmpl;
  atexit(RemoveScratch);
}

void ClearDirectory() {
  std::string here = std::filesystem::current_path().filename();
  // Never empty a directory of real files.
  if (here.rfind("kz-fuzz-", 0) != 0 && here.rfind("kz-test-", 0) != 0) {
    fprintf(stderr, "fuzz: refusing to empty %s\n", here.c_str());
    abort();
  }
  for (const auto& e : std::filesystem::directory_iterator("."))
    std::filesystem::remove_all(e.path());
}

void WriteInput(const std::string& name, std::string_view bytes) {
  FILE* f = fopen(name.c_str(), "wb");
  if (!f) {
    perror(name.c_str());
    abort();
  }
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

void RunInCall(const std::function<void(Door&)>& fn, const std::string& callerBytes) {
  TestCall call;
  // The caller stays on, silent, once the bytes are used up: the door's own
  // idle limit ends the call. (A fake carrier drop in the middle of a pause
  // stops the fake clock.)
  call.host.KeepCarrier();
  if (!callerBytes.empty()) call.host.CallerSends(callerBytes);
  call.Run(fn);
}

void Require(bool ok, const char* what) {
  if (ok) return;
  fprintf(stderr, "fuzz: %s\n", what);
  abort();
}

}  // namespace kz
