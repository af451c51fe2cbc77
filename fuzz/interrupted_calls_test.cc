// A call that ends at any prompt of the pick screen, in either of its
// writing uses, stores nothing: no half record, no half-scored week.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/files.h"
#include "common/records.h"
#include "common/schedule_file.h"
#include "common/test_dir.h"
#include "door/call/test_call.h"
#include "door/screens/schedule.h"

namespace kz {
namespace {

using Snapshot = std::map<std::string, std::string>;

Snapshot PoolFiles() {
  Snapshot files;
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.path().filename() != "KZ-ZUZU.LCK" && e.path().filename() != "KZ-ZUZU.err")
      files[e.path().filename()] = ReadFile(e.path().filename().string());
  return files;
}

// Week 5 of four games, one player's picks in, the standings of two.
void WritePool(const TestDir& dir) {
  std::string schedule = ScheduleRecordBytes("5");
  for (const char* game : {"A at B", "C at D", "E at F", "G at H"})
    schedule += ScheduleRecordBytes(game);
  dir.Write(kScheduleFile, schedule);
  dir.Write("WEEK.NOW", " 5 \r\nNEED UPDATE\r\n 9 \r\n");
  dir.Write("WEEK5.DAT", QuotedRecord("MARY JONES", "1212"));
  dir.Write("WEEK6.DAT", "");
  dir.Write("KZ-ZUZU.DAT", QuotedRecord("MARY JONES", " 10"));
}

enum class End { kHangUp, kIdle, kHourPasses };

// Runs the pick screen (or the results entry) with the first `answers`
// answers ("1" for each game, then "C"), then ends the call the given way;
// true when the call ended inside the screen.
bool CallEndingAfter(int answers, End end, bool results) {
  TestCall call;
  std::string typed;
  for (int i = 0; i < answers; ++i) typed += i < 4 ? "1\r" : "C\r";
  call.host.CallerSends(typed);
  switch (end) {
    case End::kHangUp:
      call.host.CallerHangsUp();
      break;
    case End::kIdle:
      call.host.KeepCarrier();
      break;
    case End::kHourPasses:
      call.host.KeepCarrier();
      call.host.Elapse(61 * 60);  // past the idle limit and the caller's hour
      call.host.CallerSends("1");
      break;
  }
  return call.Run([&](Door& d) {
    d.player.currentWeek = 5;
    LoadWeekSchedule(ScreensOf(d), results ? PickUse::kResults : PickUse::kPicks);
  });
}

TEST(InterruptedCalls, AnEndAtAnyPromptStoresNothing) {
  for (bool results : {false, true}) {
    for (End end : {End::kHangUp, End::kIdle, End::kHourPasses}) {
      // Four games and the confirmation: the call ends before any of the
      // five answers, never after the last.
      for (int answers = 0; answers <= 4; ++answers) {
        TestDir dir;
        WritePool(dir);
        Snapshot before = PoolFiles();
        EXPECT_TRUE(CallEndingAfter(answers, end, results));
        EXPECT_EQ(PoolFiles(), before) << (results ? "results entry" : "picks") << ", end "
                                       << static_cast<int>(end) << ", after " << answers;
      }
    }
  }
}

// The same calls with the confirmation given do store: the picks record,
// or the scored week.
TEST(InterruptedCalls, TheConfirmationStores) {
  {
    TestDir dir;
    WritePool(dir);
    EXPECT_FALSE(CallEndingAfter(5, End::kHangUp, false));
    EXPECT_EQ(dir.Read("WEEK5.DAT"),
              QuotedRecord("MARY JONES", "1212") + QuotedRecord("JOHN SMITH", "1111"));
  }
  {
    TestDir dir;
    WritePool(dir);
    EXPECT_FALSE(CallEndingAfter(5, End::kHangUp, true));
    EXPECT_EQ(dir.Read("WEEK.NOW"), " 6 \r\nUSER UPDATED\r\n 1 \r\n");
    // Results 1111 against MARY JONES's 1212: two correct.
    EXPECT_EQ(dir.Read("KZ-ZUZU.DAT").substr(0, 20), QuotedRecord("MARY JONES", " 12"));
  }
}

}  // namespace
}  // namespace kz
