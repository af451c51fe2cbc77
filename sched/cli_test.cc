/*
 * Runs the command in-process through RunSched and checks its exit status, its exact messages and
 * the files it leaves. Each test makes a TestDir first, because the commands use bare names such
 * as NFL.TXT that must resolve inside it.
 */
#include "sched/cli.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/files.h"
#include "common/test_dir.h"

namespace kz {
namespace {

using ::testing::HasSubstr;

struct SchedRun {
  int status;
  std::string out, err;
};

// Captures both streams in memory and hands back copies, so the buffers can be freed here.
SchedRun Sched(const std::vector<std::string>& args) {
  char *outBuf = nullptr, *errBuf = nullptr;
  size_t outLen = 0, errLen = 0;
  FILE* out = open_memstream(&outBuf, &outLen);
  FILE* err = open_memstream(&errBuf, &errLen);
  int status = RunSched(args, out, err);
  // The buffer pointers and lengths are only dependable after a flush or close, so both streams
  // are closed before the strings are built.
  fclose(out);
  fclose(err);
  SchedRun r{status, std::string(outBuf, outLen), std::string(errBuf, errLen)};
  free(outBuf);
  free(errBuf);
  return r;
}

TEST(KzSched, CompilesTheRealSeasonAndListsItBack) {
  TestDir dir;
  SchedRun compiled = Sched({SCHED_TESTDATA "/season-2024.txt", "NFL.TXT"});
  EXPECT_EQ(compiled.status, 0) << compiled.err;
  EXPECT_EQ(compiled.out, "NFL.TXT: 18 weeks, 272 games written\n");
  // The one long name is warned of, nothing else.
  EXPECT_THAT(compiled.err, HasSubstr("\"Washington Commanders\" is 21 characters"));
  // Checking each line makes a warning about anything else fail the test.
  for (const auto& line : SplitLines(compiled.err))
    EXPECT_THAT(line, HasSubstr("Washington Commanders")) << line;

  SchedRun listed = Sched({"-l", "nfl.txt"});  // found whatever its case
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.err, "");
  // The listing is the season text itself (LF line ends).
  std::vector<std::string> season = ReadLines(SCHED_TESTDATA "/season-2024.txt");
  // ReadLines gives the lines without their ends, so LF is put back. Equality also requires the
  // season text to hold no comments or blank lines, since compiling drops those.
  std::string expected;
  for (const auto& l : season) expected += l + "\n";
  EXPECT_EQ(listed.out, expected);
}

TEST(KzSched, RefusalWritesNothing) {
  TestDir dir;
  // The old content shows whether a refused run touched the file.
  dir.Write("NFL.TXT", "old");
  // Only the third line is at fault: "vs" stands where " at " is needed.
  dir.Write("PLAY.TXT", "WEEK 1\nMiami at Buffalo\nChicago vs Detroit\n");
  SchedRun r = Sched({"PLAY.TXT"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "PLAY.TXT: line 3: error: no \" at \" between the two teams (write Visitor at "
            "Home, with a lower-case at between blanks)\n"
            "kz-sched: 1 error(s); NFL.TXT not written\n");
  EXPECT_EQ(dir.Read("NFL.TXT"), "old");
  // Only NFL.TXT and the schedule are there: no temporary file left behind.
  int files = 0;
  // The cast to void keeps the compiler from warning about the unused `e`.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++files;
  EXPECT_EQ(files, 2);
}

// The season file may be written over the schedule (NFL.TXT, any case),
// never over another pool file or the schedule text it is made from.
TEST(KzSched, TheOutputNamesNoOtherPoolFileNorTheText) {
  struct Case {
    const char* output;
    const char* says;  // "" when it is written
  } cases[] = {
      {"KZ-ZUZU.DAT", "kz-sched: KZ-ZUZU.DAT names the pool file KZ-ZUZU.DAT: nothing written\n"},
      {"week.now", "kz-sched: week.now names the pool file week.now: nothing written\n"},
      {"PLAY.TXT", "kz-sched: PLAY.TXT names the same file as PLAY.TXT: nothing written\n"},
      {"play.txt", "kz-sched: play.txt names the same file as PLAY.TXT: nothing written\n"},
      {"nfl.txt", ""},
      {"NEXT.TXT", ""},
  };
  for (const Case& c : cases) {
    TestDir dir;
    dir.Write("KZ-ZUZU.DAT", "\"ANN\",\" 6\"\r\n");
    dir.Write("WEEK.NOW", " 3 \r\nCOMMENT\r\n 2 \r\n");
    dir.Write("PLAY.TXT", "WEEK 1\nMiami at Buffalo\n");
    // Taken after the setup writes, so any difference later comes from the run itself.
    const auto before = PoolFilesNow();
    SchedRun r = Sched({"PLAY.TXT", c.output});
    if (*c.says == '\0') {
      EXPECT_EQ(r.status, 0) << c.output << r.err;
      continue;
    }
    EXPECT_EQ(r.status, 1) << c.output;
    EXPECT_EQ(r.err, c.says);
    EXPECT_EQ(PoolFilesNow(), before) << c.output;
  }
}

TEST(KzSched, ListingWarnsOfWhatTheDoorWouldStumbleOn) {
  TestDir dir;
  // The literals are split because a hex escape takes in every hex digit after it: "\xff" directly
  // followed by "1" or "A" would be read as one longer escape.
  dir.Write("NFL.TXT", std::string("Early at Game\xff\xff") + "1\xff\xff" + "A at B\xff\xff" +
                           "WEEK 2\xff\xff" + "1\xff\xff");
  SchedRun r = Sched({"-l"});
  EXPECT_EQ(r.status, 0);
  // A bare number is listed as a week line. The fourth record already holds the words "WEEK 2", so
  // it is taken for a game without " at " and warned of, although its listed line looks the same.
  EXPECT_EQ(r.out, "Early at Game\nWEEK 1\nA at B\nWEEK 2\nWEEK 1\n");
  EXPECT_THAT(r.err, HasSubstr("record 1: warning: a game before the first week"));
  EXPECT_THAT(r.err, HasSubstr("record 4: warning: no \" at \""));
  EXPECT_THAT(r.err, HasSubstr("record 5: warning: week 1 again"));
}

TEST(KzSched, BadUsageAndMissingFiles) {
  TestDir dir;
  EXPECT_EQ(Sched({}).status, 2);
  EXPECT_EQ(Sched({"a", "b", "c"}).status, 2);
  EXPECT_EQ(Sched({"MISSING.TXT"}).status, 1);
  EXPECT_EQ(Sched({"-l", "MISSING.TXT"}).status, 1);
  // None of the failed runs may create the default output.
  EXPECT_EQ(dir.Read("NFL.TXT"), "<missing>");
}

}  // namespace
}  // namespace kz
