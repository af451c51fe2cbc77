#include <vector>

#include "common/errors.h"
#include "common/files.h"
#include "common/records.h"
#include "door/call/drop_file.h"
#include "door/call/startup_warning.h"
#include "door/screens/pick_screen.h"
#include "fuzz/fuzz_targets.h"

namespace kz {

namespace {

// Stores the caller's picks after `read` took the call from the drop file:
// whatever name it gave, the record is one whole record under that name
// and leaves the other player's alone.
void ReadThenStorePicks(void (*read)(Door&)) {
  WriteInput("WEEK.NOW", " 0 \r\nCOMMENT\r\n 1 \r\n");  // picks are stored only in the week on file
  WriteInput("WEEK0.DAT", QuotedRecord("MARY JONES", "1212"));
  RunInCall([read](Door& d) {
    read(d);
    d.player.games = {{"", Pick::kVisitor}, {"", Pick::kTie}};
    StorePicks(ScreensOf(d));
    std::vector<Pair> pairs = ReadPairs("WEEK0.DAT");
    // A caller who already played this week keeps the one record stored.
    const bool alreadyPlayed = d.call.storedName == "MARY JONES";
    Require(pairs.size() == (alreadyPlayed ? 1U : 2U), "the caller's record is not one record");
    Require(pairs[0] == Pair{"MARY JONES", "1212"}, "another player's record changed");
    Require(alreadyPlayed || pairs[1] == Pair{d.call.storedName, "10"},
            "the caller's record does not read back");
  });
}

// Takes `reading` into the call as start-up does: its warning shown, its
// fault thrown, then its caller.
void TakeReading(Door& d, const DropFileReading& reading) {
  if (reading.warning)
    ShowStartUpWarning(d.console.Screen(), d.host, d.clock, d.guards, *reading.warning);
  if (reading.fault) throw *reading.fault;
  TakeCaller(d.call, reading.call);
}

}  // namespace

void FuzzDropFile(std::string_view bytes) {
  ClearDirectory();
  WriteInput("DOOR.SYS", bytes);
  ReadThenStorePicks(
      [](Door& d) { TakeReading(d, ReadDoorSys("DOOR.SYS", "KZ.CFG", ReadLines("DOOR.SYS"))); });
  ReadThenStorePicks(
      [](Door& d) { TakeReading(d, ReadDoor32File("DOOR32.SYS", ReadLines("DOOR.SYS"))); });
}

}  // namespace kz
