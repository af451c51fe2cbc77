#include "door/call/startup_warning.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/files.h"
#include "common/test_dir.h"
#include "door/call/test_call.h"

namespace kz {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

// A warning with lines is the sysop's to read: the screen cleared, the
// bells, the lines, the dated note, the pause. One without lines is a note
// in the error log and nothing else: the screen stays as it was, nothing
// rings and nothing waits.
TEST(ShowStartUpWarning, LinesAreShownAndWaitedForANoteIsOnlyLogged) {
  struct Case {
    StartUpWarning warning;
    int bells;
    double seconds;
    const char* row1;
  } cases[] = {
      {{2, {"FIRST LINE", "SECOND LINE"}, "the note", 3}, 2, 3, "FIRST LINE"},
      {{0, {}, "the note", 0}, 0, 0, "BEFORE"},
  };
  for (const Case& c : cases) {
    TestDir dir;
    TestCall t;
    t.screen.Clear();
    t.screen.Write("BEFORE");
    double start = t.host.ElapsedSeconds();
    int bellsBefore = t.host.Bells();
    ShowStartUpWarning(t.screen, t.host, t.door.clock, t.door.guards, c.warning);
    EXPECT_EQ(t.screen.Row(1), c.row1) << c.row1;
    EXPECT_EQ(t.host.Bells() - bellsBefore, c.bells) << c.row1;
    EXPECT_EQ(t.host.ElapsedSeconds() - start, c.seconds) << c.row1;
    std::string log = ReadFile("KZ-ZUZU.err");
    EXPECT_THAT(log, HasSubstr("DE Duvi"));
    EXPECT_THAT(log, EndsWith("the note\r\n"));
  }
}

}  // namespace
}  // namespace kz
