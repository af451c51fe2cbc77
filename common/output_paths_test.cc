#include "common/output_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/test_dir.h"

namespace kz {
namespace {

// A pool with its standings, WEEK.NOW and configuration, a folder of its
// own, and links of both kinds to the standings.
struct Pool {
  TestDir dir;
  Pool() {
    dir.Write("KZ-ZUZU.DAT", "\"ANN\",\" 6\"\r\n");
    dir.Write("WEEK.NOW", " 3 \r\nCOMMENT\r\n 2 \r\n");
    dir.Write("POOL.CFG", "FOSSIL\r\n");
    std::filesystem::create_directory("www");
    std::filesystem::create_directory("www/deep");
    EXPECT_EQ(symlink("../KZ-ZUZU.DAT", "www/page.html"), 0);  // a link naming the standings
    EXPECT_EQ(symlink("..", "www/deep/up"), 0);                // a folder link back
    EXPECT_EQ(symlink(".", "here"), 0);                        // the pool by another name
    EXPECT_EQ(link("KZ-ZUZU.DAT", "www/hard.html"), 0);        // the standings' second name
    EXPECT_EQ(symlink("www/page.html", "chain.html"), 0);      // a link to a link
  }
};

TEST(OutputPathClash, APoolFileTheConfigurationOrAnotherOutputIsRefused) {
  struct Case {
    const char* path;
    const char* clash;  // the start of the reason, "" when the path may be written
  } cases[] = {
      {"KZ-ZUZU.DAT", "KZ-ZUZU.DAT names the pool file KZ-ZUZU.DAT"},
      {"kz-zuzu.dat", "kz-zuzu.dat names the pool file kz-zuzu.dat"},  // the pool ignores case
      {"WEEK.NOW", "WEEK.NOW names the pool file"},
      {"week3.dat", "week3.dat names the pool file"},  // not there yet, still the pool's
      {"POOL12.BAK", "POOL12.BAK names the pool file"},
      {"KZ-ZUZU.LOG", "KZ-ZUZU.LOG names the pool file"},
      {"KZ-ZUZU.JNL", "KZ-ZUZU.JNL names the pool file"},
      {"WEEKLY.WIN.UNDO", "WEEKLY.WIN.UNDO names the pool file"},
      {"nfl.txt", "nfl.txt names the pool file"},
      {"./WEEKLY.DAT", "./WEEKLY.DAT names the pool file"},
      {"www/../KZ-ZUZU.DAT", "www/../KZ-ZUZU.DAT names the pool file"},
      {"here/WEEK.NOW", "here/WEEK.NOW names the pool file"},
      {"www/page.html", "www/page.html names the pool file KZ-ZUZU.DAT"},
      {"chain.html", "chain.html names the pool file KZ-ZUZU.DAT"},
      {"www/hard.html", "www/hard.html names the pool file KZ-ZUZU.DAT"},
      {"POOL.CFG", "POOL.CFG names the configuration POOL.CFG"},
      {"pool.cfg", "pool.cfg names the configuration POOL.CFG"},
      {"B.TXT", "B.TXT names the same file as b.txt"},
      {"www/deep/up/x.html", "www/deep/up/x.html names the same file as www/x.html"},
      {"index.html", ""},
      {"www/KZ-ZUZU.DAT", ""},  // another folder's file of that name
      {"www/index.html", ""},
      {"B.ANS", ""},
  };
  for (const Case& c : cases) {
    Pool pool;
    const std::string absolute = pool.dir.path() + "/" + c.path;
    for (const std::string& path : {std::string(c.path), absolute}) {
      std::string got = OutputPathClash(path, "POOL.CFG", {"b.txt", "www/x.html"});
      if (*c.clash == '\0') {
        EXPECT_EQ(got, "") << path;
      } else {
        std::string expected = c.clash;
        if (path == absolute) expected.replace(0, std::string(c.path).size(), absolute);
        EXPECT_EQ(got.rfind(expected, 0), 0u) << path << ": " << got;
      }
    }
  }
}

TEST(IsPoolFileName, ThePoolsOwnNamesInAnyCase) {
  for (const char* name : {"WEEK.NOW", "Week17.Dat", "WEEK1.BAK", "pool2.bak", "KZ-ZUZU.LCK",
                           "KZ-ZUZU.ERR", "KZ-ZUZU.err", "KZ.ANS", "kz.bbs", "TELLUSER.BBS",
                           "KZ-ZUZU.INS", "WORK.DAT", "WEEK.DAT", "WEEKLY.WWW"})
    EXPECT_TRUE(IsPoolFileName(name)) << name;
  for (const char* name : {"BULLETIN.TXT", "WEEKX.DAT", "POOL.CFG", "index.html", "WEEK.NOW.txt"})
    EXPECT_FALSE(IsPoolFileName(name)) << name;
}

}  // namespace
}  // namespace kz
