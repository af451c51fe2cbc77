// Tests only: a pool directory with a configured door and a remote caller,
// so that a whole call from the main menu on runs in-process.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/config.h"
#include "common/files.h"
#include "common/schedule_file.h"
#include "common/test_dir.h"
#include "door/call/test_call.h"
#include "door/screens/schedule.h"
#include "door/screens/screen_loop.h"

namespace kz {

// NFL.TXT bytes of the given records (week markers and games), in order.
inline std::string NflBytes(std::initializer_list<std::string_view> records) {
  std::string bytes;
  for (std::string_view r : records) bytes += ScheduleRecordBytes(r);
  return bytes;
}

// Occurrences of `what` in `text`.
inline int Count(std::string_view text, std::string_view what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string_view::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// The call from the main menu on, as after the intro.
inline void FromMenu(Door& d) { RunScreens(ScreensOf(d), d.call.farewellLine, d.caller); }
// The call from screen `first` on.
inline std::function<void(Door&)> From(Screen first) {
  return [first](Door& d) { RunScreens(ScreensOf(d), d.call.farewellLine, d.caller, first); };
}
// The week's games for picks and to view, as the menu's choices show them.
inline void ShowPicks(Door& d) { LoadWeekSchedule(ScreensOf(d), PickUse::kPicks); }
inline void ShowView(Door& d) { LoadWeekSchedule(ScreensOf(d), PickUse::kView); }

// Configuration line 9 as the reader leaves it: the trusted caller's name,
// or TRUST for everyone.
inline void SetTrust(CallState& c, const std::string& setting) { c.trust = ReadTrust(setting); }

// A pool in its first week, open on the fake host's Wednesday noon: lock
// SUNDAY, open TUESDAY, start week 1, trust JANE DOE; week 1 has three
// games, week 2 two; nobody has played yet.
struct TestPool {
  TestDir dir;  // the pool directory, current while the test runs
  TestCall t;   // the call, set up for this pool

  // Writes the pool's files and sets the call's configuration.
  TestPool() {
    CallState& c = t.door.call;
    c.startWeek = ReadConfigWeek("1");
    c.totalWeeks = ReadConfigWeek("17");
    c.trust = ReadTrust("JANE DOE");
    c.openDayName = "TUESDAY";
    c.lockDayName = "SUNDAY";
    c.computerPlays = false;
    t.door.player.currentWeek = 1;
    dir.Write("NFL.TXT",
              NflBytes({"1", "Miami at Buffalo", "Chicago at Detroit", "Denver at Seattle", "2",
                        "Dallas at Houston", "Tampa at Atlanta"}));
    WeekNow(" 1 ", "COMMENT", " 2 ");
    dir.Write("WEEK1.DAT", "");
  }

  // Starts the call at `when` instead (the time limit counted from then).
  void StartAt(DateTime when) {
    t.host.SetNow(when);
    t.door.clock.Restart();
    t.door.timeLimit.Begin(t.door.clock.Seconds(), 60);
  }

  // Writes WEEK.NOW's three lines as given.
  void WeekNow(std::string_view week, std::string_view status, std::string_view day) {
    dir.Write("WEEK.NOW", std::string(week) + "\r\n" + std::string(status) + "\r\n" +
                              std::string(day) + "\r\n");
  }

  // Runs `fn` as the call would with the caller's bytes queued; true when
  // the call ended.
  template <typename Fn>
  bool Call(std::string callerBytes, Fn fn) {
    t.host.CallerSends(std::move(callerBytes));
    return t.Run(fn);
  }

  // Every byte sent to the caller so far.
  const std::string& Sent() const { return t.host.Sent(); }
};

}  // namespace kz

namespace kz {

// The PC colour (9 to 15) that the caller's terminal is in where `text`
// first appears in `sent`; 0 when the text is not there or no colour was set.
inline int ColourAt(std::string_view sent, std::string_view text) {
  size_t at = sent.find(text);
  if (at == std::string_view::npos) return 0;
  size_t code = sent.rfind("\x1b[1;3", at);
  if (code == std::string_view::npos) return 0;
  static const int kPcColour[8] = {0, 12, 10, 14, 9, 13, 11, 15};  // ANSI 30..37 bright
  return kPcColour[sent[code + 5] - '0'];
}

}  // namespace kz
