#include "common/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <map>
#include <string>

#include "common/errors.h"
#include "common/records.h"
#include "common/test_dir.h"
#include "common/test_odd_files.h"
#include "common/test_process.h"

namespace kz {
namespace {

// Several nodes append picks records to one file at the same moment: every
// record arrives whole, none is lost, and each node's records keep their
// order. Names of very different lengths make a torn or interleaved write
// show up as a record that does not parse back.
TEST(AppendFile, RecordsFromRacingProcessesArriveWhole) {
  TestDir dir;
  constexpr int kProcesses = 8, kRecords = 500;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    children.push_back(StartChild([p] {
      for (int r = 0; r < kRecords; ++r) {
        std::string name = "NODE" + std::to_string(p) + " " + std::to_string(r) + " " +
                           std::string((r * 37 + p * 101) % 1500, static_cast<char>('A' + p));
        AppendRecord("WEEK5.DAT", name, std::string(14, static_cast<char>('0' + r % 3)));
      }
    }));
  }
  for (pid_t c : children) EXPECT_TRUE(ExitedCleanly(WaitChild(c)));

  auto pairs = ReadPairs("WEEK5.DAT");
  ASSERT_EQ(pairs.size(), size_t{kProcesses} * kRecords);
  std::map<int, int> next;  // node -> its next record number
  for (const auto& pair : pairs) {
    int p = -1, r = -1;
    ASSERT_EQ(sscanf(pair.name.c_str(), "NODE%d %d", &p, &r), 2) << pair.name.substr(0, 40);
    ASSERT_EQ(r, next[p]) << "node " << p << " out of order";
    ++next[p];
    std::string tail = std::to_string(p) + " " + std::to_string(r) + " " +
                       std::string((r * 37 + p * 101) % 1500, static_cast<char>('A' + p));
    EXPECT_EQ(pair.name, "NODE" + tail);
    EXPECT_EQ(pair.text, std::string(14, static_cast<char>('0' + r % 3)));
  }
  for (int p = 0; p < kProcesses; ++p) EXPECT_EQ(next[p], kRecords);
}

// A disk that fills in the middle of a record: the append is reported as
// failed and the file holds its earlier records and no piece of the new
// one. The limit on the file size stands in for the full disk.
TEST(AppendFile, FullDiskLeavesNoPieceOfARecord) {
  TestDir dir;
  dir.Write("WEEK5.DAT", QuotedRecord("JOHN SMITH", "1201"));
  std::string before = dir.Read("WEEK5.DAT");
  pid_t child = StartChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{before.size() + 10, before.size() + 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      AppendRecord("WEEK5.DAT", "MARY JONES", "2211");
    } catch (const RunTimeError&) {
      _exit(7);
    }
  });
  int status = WaitChild(child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7) << "the failed append was not reported";
  EXPECT_EQ(dir.Read("WEEK5.DAT"), before);
}

// The same failure for a whole-file rewrite: the old file stays intact.
TEST(WriteFileAtomic, FullDiskKeepsTheOldFile) {
  TestDir dir;
  dir.Write("KZ-ZUZU.DAT", QuotedRecord("JOHN SMITH", " 7"));
  pid_t child = StartChild([] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{20, 20};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      WritePairs("KZ-ZUZU.DAT", {{"JOHN SMITH", " 9"}, {"MARY JONES", " 8"}});
    } catch (const RunTimeError&) {
      _exit(7);
    }
  });
  int status = WaitChild(child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"), QuotedRecord("JOHN SMITH", " 7"));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator("."))
    names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"KZ-ZUZU.DAT"}) << "a half-written file was left";
}

// Lines as DOS and Unix editors leave them all read alike.
// A large file is read in pieces at once: every byte comes back in its
// place, whole or from an offset, and a limit cuts it where asked.
TEST(ReadFile, ALargeFileComesBackByteForByte) {
  TestDir dir;
  std::string bytes;
  for (size_t i = 0; bytes.size() < (size_t{5} << 20); ++i) bytes += std::to_string(i * 7919) + ',';
  dir.Write("BIG.DAT", bytes);
  struct Case {
    size_t offset, limit;
  } const cases[] = {{0, std::string::npos},
                     {1, std::string::npos},
                     {12345, size_t{3} << 20},
                     {bytes.size() - 10, std::string::npos},
                     {bytes.size() + 10, std::string::npos}};
  for (const Case& c : cases) {
    std::string expected = c.offset < bytes.size() ? bytes.substr(c.offset, c.limit) : "";
    EXPECT_TRUE(ReadFile("BIG.DAT", c.offset, c.limit) == expected) << c.offset << " " << c.limit;
  }
}

TEST(SplitLines, EitherLineEndAndDosLeftovers) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* bytes;
    Lines lines;
  } cases[] = {{"a\r\nb\r\n", {"a", "b"}},
               {"a\nb\n", {"a", "b"}},
               {"a\r\nb\n", {"a", "b"}},  // mixed
               {"a\r\nb", {"a", "b"}},    // last line without an end
               {"a\r\nb\r", {"a", "b"}},  // CR LF cut short
               {"a\r\n\x1a", {"a"}},      // DOS's end-of-text mark
               {"a\r\n\r\n", {"a", ""}},  // an empty line counts
               {"a\rb\r\n", {"a\rb"}},    // a lone CR inside a line stays
               {"", {}},
               {"\r\n", {""}}};
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.bytes;
  EXPECT_EQ(JoinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

// Files copied from an old board keep whatever case their names had.
// A large file read a piece at a time gives the lines of the whole file,
// wherever the pieces cut it: in a line, between CR and LF, at a line end;
// a last line without its end and DOS's Ctrl-Z at the end included.
TEST(ForEachLine, SameLinesAsTheWholeFile) {
  TestDir dir;
  std::string line(65535, 'x');  // with CR LF, each line fills one piece and one byte more
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a CR LF across two pieces", line + "\r\n" + line + "\r\nend\r\n"},
      {"a piece ending at a line end", std::string(65534, 'y') + "\r\n" + line + "\n"},
      {"many short lines, LF only",
       [] {
         std::string s;
         for (int i = 0; i < 20000; ++i) s += "\"PLAYER " + std::to_string(i) + "\",\"1201\"\n";
         return s;
       }()},
      {"no line end, Ctrl-Z after", line + line + "tail\x1a\x1a"},
      {"exactly one piece", std::string(65534, 'z') + "\r\n"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    dir.Write("BIG.DAT", c.bytes);
    std::vector<std::string> lines;
    ForEachLine("BIG.DAT", [&](std::string_view l) {
      lines.emplace_back(l);
      return true;
    });
    EXPECT_EQ(lines, SplitLines(c.bytes)) << c.what;
  }
  // Stops when told to.
  dir.Write("BIG.DAT", "a\nb\nc\nd\n");
  int seen = 0;
  ForEachLine("BIG.DAT", [&](std::string_view) { return ++seen < 3; });
  EXPECT_EQ(seen, 3);
  EXPECT_THROW(ForEachLine("MISSING.DAT", [](std::string_view) { return true; }), RunTimeError);
}

TEST(FindFile, AnyCaseOfTheNameIsTheSameFile) {
  TestDir dir;
  dir.Write("kz-zuzu.dat", "x");
  EXPECT_EQ(FindFile("KZ-ZUZU.DAT"), std::optional<std::string>("kz-zuzu.dat"));
  EXPECT_EQ(FindFile(dir.path() + "/Kz-Zuzu.Dat"), dir.path() + "/kz-zuzu.dat");
  EXPECT_EQ(PathForWrite("KZ-ZUZU.DAT"), "kz-zuzu.dat");
  EXPECT_EQ(PathForWrite("WEEKLY.DAT"), "WEEKLY.DAT");
  EXPECT_FALSE(FileExists("KZ-ZUZU.DA"));
  EXPECT_FALSE(FileExists(""));
  DeleteFile("KZ-ZUZU.DAT");
  EXPECT_FALSE(FileExists("kz-zuzu.dat"));
  DeleteFile("KZ-ZUZU.DAT");  // already gone: no error
  CreateEmptyFile("WEEK5.DAT");
  EXPECT_EQ(dir.Read("WEEK5.DAT"), "");
}

// The next week's picks file made ready while callers may already be
// appending to it: it is created when missing and never emptied, whatever
// the case of its name and however the two race.
TEST(CreateFileIfMissing, MakesAMissingFileAndNeverEmptiesOne) {
  TestDir dir;
  CreateFileIfMissing("WEEK6.DAT");
  EXPECT_EQ(dir.Read("WEEK6.DAT"), "");
  dir.Write("week7.dat", QuotedRecord("JOHN SMITH", "1201"));
  CreateFileIfMissing("WEEK7.DAT");
  EXPECT_EQ(dir.Read("week7.dat"), QuotedRecord("JOHN SMITH", "1201"));
  EXPECT_EQ(dir.Read("WEEK7.DAT"), QuotedRecord("JOHN SMITH", "1201"));

  constexpr int kRecords = 300;
  pid_t appender = StartChild([] {
    for (int r = 0; r < kRecords; ++r) AppendRecord("WEEK8.DAT", "NODE " + std::to_string(r), "1");
  });
  pid_t creator = StartChild([] {
    for (int r = 0; r < kRecords; ++r) CreateFileIfMissing("WEEK8.DAT");
  });
  EXPECT_TRUE(ExitedCleanly(WaitChild(appender)));
  EXPECT_TRUE(ExitedCleanly(WaitChild(creator)));
  EXPECT_EQ(ReadPairs("WEEK8.DAT").size(), size_t{kRecords});
}

// Whatever stands under a pool file's name instead of a plain file, every
// read and write refuses it at once (nothing blocks or reads without end),
// names it and what it is, and notes it in the error log.
TEST(OddFiles, EveryReadAndWriteRefusesThemAtOnce) {
  struct Use {
    const char* what;
    void (*run)();
  } uses[] = {
      {"read", [] { ReadFile("WEEK.NOW"); }},
      {"stream", [] { fclose(OpenPlainStream(*FindFile("WEEK.NOW"))); }},
      {"append", [] { AppendFile("WEEK.NOW", "x\r\n"); }},
      {"create", [] { CreateEmptyFile("WEEK.NOW"); }},
      {"create if missing", [] { CreateFileIfMissing("WEEK.NOW"); }},
      {"replace", [] { WriteFileAtomic("WEEK.NOW", "x\r\n"); }},
  };
  for (const OddFile& odd : OddFiles()) {
    for (const Use& use : uses) {
      TestDir dir;
      ASSERT_TRUE(odd.make(dir.path() + "/WEEK.NOW")) << odd.kind;
      pid_t child = StartChild([&] {
        alarm(5);  // a regression blocks: the child dies instead of the suite
        try {
          use.run();
        } catch (const RunTimeError& e) {
          _exit(e.code == kReadPastEnd || e.code == kPermissionDenied ? 7 : 8);
        }
      });
      int status = WaitChild(child);
      ASSERT_TRUE(WIFEXITED(status)) << odd.kind << ", " << use.what << ": killed";
      EXPECT_EQ(WEXITSTATUS(status), 7) << odd.kind << ", " << use.what;
      EXPECT_THAT(dir.Read("KZ-ZUZU.ERR"), testing::HasSubstr("WEEK.NOW is a"))
          << odd.kind << ", " << use.what;
    }
  }
}

// Starting a flush is never an error and never waits, whatever stands
// under the name: it only asks the disk to take a plain file early.
TEST(OddFiles, StartingAFlushPassesThemBy) {
  for (const OddFile& odd : OddFiles()) {
    TestDir dir;
    ASSERT_TRUE(odd.make(dir.path() + "/WEEK9.DAT")) << odd.kind;
    pid_t child = StartChild([] {
      alarm(5);  // a regression blocks: the child dies instead of the suite
      StartFlush("WEEK9.DAT");
      StartFlush("MISSING.DAT");
      _exit(7);
    });
    int status = WaitChild(child);
    ASSERT_TRUE(WIFEXITED(status)) << odd.kind << ": killed";
    EXPECT_EQ(WEXITSTATUS(status), 7) << odd.kind;
    EXPECT_EQ(dir.Read("KZ-ZUZU.ERR"), "<missing>") << odd.kind;
  }
}

// The message names the file and what it is.
TEST(OddFiles, TheErrorSaysWhatStandsThere) {
  TestDir dir;
  mkfifo("KZ-ZUZU.DAT", 0644);
  try {
    ReadFile("KZ-ZUZU.DAT");
    FAIL() << "read a pipe";
  } catch (const NotAPlainFile& e) {
    EXPECT_STREQ(e.what(), "KZ-ZUZU.DAT is a named pipe, not a plain file");
    EXPECT_EQ(e.code, kReadPastEnd);
  }
  EXPECT_THAT(dir.Read("KZ-ZUZU.ERR"),
              testing::MatchesRegex(".* on [0-9-]+ at [0-9:]+: KZ-ZUZU.DAT is a named pipe, "
                                    "not a plain file\r\n"));
}

// Links planted in the pool never carry a write outside it: not under the
// next temporary file's name, not as a picks file, not as the log. Each
// write fails with an error naming the link, or goes into a fresh file of
// the pool; the link's target keeps its bytes.
TEST(PlantedLinks, NothingOutsideThePoolChanges) {
  TestDir outside;
  outside.Write("target", "precious");
  std::string target = outside.path() + "/target";
  struct Case {
    const char* link;
    void (*write)();
    bool fails;  // else the write lands in the pool
  } cases[] = {
      {"WEEK.NOW.new", [] { WriteFileAtomic("WEEK.NOW", " 2 \r\n"); }, false},
      {"WEEK5.DAT", [] { AppendRecord("WEEK5.DAT", "JOHN SMITH", "1201"); }, true},
      {"WEEK5.DAT", [] { CreateEmptyFile("WEEK5.DAT"); }, true},
      {"WEEK5.DAT", [] { CreateFileIfMissing("WEEK5.DAT"); }, true},
      {"KZ-ZUZU.LOG", [] { AppendFile("KZ-ZUZU.LOG", "*END*\r\n"); }, true},
      {"KZ-ZUZU.DAT",
       [] {
         WritePairs("KZ-ZUZU.DAT", {{"JOHN SMITH", " 7"}});
       },
       true},
  };
  for (const Case& c : cases) {
    TestDir pool;
    std::string name = c.link;
    if (name == "WEEK.NOW.new") name += std::to_string(getpid());
    ASSERT_EQ(symlink(target.c_str(), name.c_str()), 0);
    bool failed = false;
    try {
      c.write();
    } catch (const RunTimeError& e) {
      failed = true;
      EXPECT_THAT(e.what(), testing::HasSubstr(std::string(c.link) + " is a symbolic link"));
      EXPECT_EQ(e.code, kPermissionDenied);
    }
    EXPECT_EQ(failed, c.fails) << c.link;
    EXPECT_EQ(outside.Read("target"), "precious") << c.link;
    if (!c.fails) {
      struct stat st;
      ASSERT_EQ(lstat("WEEK.NOW", &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode)) << "the pool file became a link";
      EXPECT_EQ(pool.Read("WEEK.NOW"), " 2 \r\n");
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(name)));
    }
  }
}

// A link the sysop keeps on purpose still reads; only writes refuse it.
TEST(PlantedLinks, ReadsFollowLinksToPlainFiles) {
  TestDir outside;
  outside.Write("NFL.TXT", "schedule");
  TestDir pool;
  ASSERT_EQ(symlink((outside.path() + "/NFL.TXT").c_str(), "NFL.TXT"), 0);
  EXPECT_EQ(ReadFile("NFL.TXT"), "schedule");
}

}  // namespace
}  // namespace kz
