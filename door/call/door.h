// One call of the door: its services, built once and each handed on to
// what uses it.
#pragma once

#include <random>
#include <string>

#include "door/call/call_clock.h"
#include "door/call/call_setup.h"
#include "door/call/call_time_limit.h"
#include "door/call/caller_line.h"
#include "door/call/door_guards.h"
#include "door/call/line_input.h"
#include "door/call/player_state.h"
#include "door/call/sysop_console.h"
#include "door/call/sysop_keys.h"
#include "door/call/terminal.h"

namespace kz {

struct Host;
class LocalScreen;

// The call state: what start-up read (CallSetup), and the farewell the
// intro composes.
struct CallState : CallSetup {
  std::string farewellLine;  // the last line a caller is shown
};

// Everything one call works on: start-up and the intro take it whole, the
// screens a ScreenContext of it, everything else the parts it uses.
struct Door {
  // A call on `callHost`, drawing on `callScreen`, with no line yet.
  Door(Host& callHost, LocalScreen& callScreen);
  ~Door();
  Door(const Door&) = delete;

  Host& host;  // the terminal, clock, shell and line maker
  CallState call;
  CallClock clock{host};                            // every time and deadline of the call
  CallTimeLimit timeLimit;                          // when the call is over
  CallerLine caller{host, call, timeLimit, clock};  // the caller's line
  SysopConsole console;                             // the sysop's screen, keys and status rows
  LineInput input;                                  // the answer, the type-ahead, the idle limit
  // What Out checks, and the sysop's keys served in its waits. Each keeps
  // references only, so each may name the other and Out before they are built.
  DoorGuards guards{host, clock, timeLimit, caller, console, input, Out, call, keys};
  SysopKeys keys{host, clock, timeLimit, caller, console, input, Out, call, guards};
  Terminal Out{console.Screen(), caller, guards};  // what the caller and the sysop see
  PlayerState player;
  std::mt19937 random{1};  // seeded from the clock at start-up
};

}  // namespace kz
