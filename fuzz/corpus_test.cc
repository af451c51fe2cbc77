// Every input of the corpus (the seeds and every input a fuzzer found a
// fault with) run through its target once: no crash, no hang, no escaping
// exception.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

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

}  // namespace
}  // namespace kz
