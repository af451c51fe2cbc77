/*
 * Gives tests a Door that is already in a call, with fixed caller and board values and an opened
 * line, so they need no start-up run. Helpers take a drop file through the set-up reading, make
 * picks from digits and run a function under the door's guard.
 */
#include <vector>

#include "door/call/test_call.h"

#include "door/call/caller_terminal.h"
#include "door/call/output.h"
#include "door/call/startup.h"
#include "door/platform/line.h"

namespace kz {

TestCall::TestCall() {
  CallState& c = door.call;
  c.cmdTail = "TEST.CFG";
  c.configPath = "TEST.CFG";
  c.portSetting = "0";
  c.sysopName = "FRED C SMITH";
  c.bbsName = "THE DEN";
  SetCallerName(c, "JOHN SMITH");
  c.terminal = TerminalType::kAnsi;
  c.comPort = 1;
  c.connection = Connection::kStdio;
  c.dteRate = 38400;
  c.minutesAllowed = 60;
  // Must come after sysopName is set and before the farewell line, which uses the first name.
  SplitSysopName(door.call);
  c.farewellLine =
      "Returning you to " + c.bbsName + ".  Now where is " + c.sysopFirstName + " the SYSOP ...";
  LineRequest r;
  r.kind = LineRequest::kFossil;
  r.port = 1;
  OpenLine(door.host, door.caller, r);
  door.Out.UseColours(TerminalType::kAnsi);
  BeginCall(door);
}

void TakeDropFile(Door& d, const SetupFile& dropFile) {
  SetupInputs in;
  in.tail = ReadCallTail({"POOL.CFG"});
  in.config = SetupFile{"POOL.CFG",
                        FileFound::kRead,
                        {"FOSSIL", dropFile.path, "Fred C Smith", "The Den", "B.TXT", "B.ANS", "1",
                         "17", "TRUST", "TUESDAY", "SUNDAY", "NO", "COMMENT"}};
  in.dropFile = dropFile;
  SetupReading reading = ReadCallSetup(in);
  TakeStage(d, reading, SetupStage::kDropFile);
  // Replaces only the CallSetup part of the call; if TakeStage throws, this is not reached and the
  // call keeps its earlier values.
  static_cast<CallSetup&>(d.call) = reading.setup;
}

std::vector<WeekGame> PickedGames(std::string_view digits) {
  std::vector<WeekGame> games;
  for (char digit : digits) games.push_back({"", PickOfAnswer(std::string(1, digit))});
  return games;
}

bool TestCall::Run(const std::function<void(Door&)>& fn) {
  // An ordinary end returns with the line closed; the others unwind.
  return RunGuarded(door, fn) || !host.LineOpen();
}

}  // namespace kz
