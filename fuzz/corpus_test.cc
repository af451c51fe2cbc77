// Every input of the corpus (the seeds and every input a fuzzer found a
// fault with) run through its target once: no crash, no hang, no escaping
// exception.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "common/files.h"
#include "common/test_dir.h"
#include "fuzz/fuzz_targets.h"

namespace kz {
namespace {

namespace fs = std::filesystem;

TEST(FuzzCorpus, EveryInputIsReadWithoutFault) {
  for (const FuzzTarget& target : kFuzzTargets) {
    fs::path folder = fs::path(KZ_FUZZ_CORPUS) / target.name;
    std::vector<fs::path> inputs;
    for (const auto& e : fs::directory_iterator(folder)) inputs.push_back(e.path());
    std::sort(inputs.begin(), inputs.end());
    EXPECT_FALSE(inputs.empty()) << "no seeds for " << target.name;
    for (const fs::path& input : inputs) {
      std::string bytes = ReadFile(input.string());
      TestDir dir;
      SCOPED_TRACE(input.string());
      target.run(bytes);
    }
  }
}

// Inputs too large to keep as files: a megabyte flood from the caller, of
// one letter, of endless escape sequences, and of answers.
TEST(FuzzCorpus, FloodsAreReadWithoutFault) {
  std::string answers;
  while (answers.size() < (1 << 20)) answers += "1;2;0\r";
  struct Case {
    const char* what;
    void (*run)(std::string_view);
    std::string bytes;
  } cases[] = {
      {"a megabyte of one letter", FuzzCallerInput, std::string(1 << 20, 'A')},
      {"a megabyte of escapes", FuzzCallerInput, std::string(1 << 20, '\x1b')},
      {"a megabyte of answers", FuzzCallerInput, answers},
      {"a megabyte of NULs", FuzzCallerInput, std::string(1 << 20, '\0')},
  };
  for (const Case& c : cases) {
    TestDir dir;
    SCOPED_TRACE(c.what);
    c.run(c.bytes);
  }
}

}  // namespace
}  // namespace kz
