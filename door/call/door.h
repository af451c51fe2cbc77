// One call of the door: the call state, the output buffer, the input state
// and the player state, held together and passed to every screen.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/program_info.h"
#include "door/call/call_clock.h"
#include "door/call/call_setup.h"
#include "door/call/caller_line.h"
#include "door/call/caller_terminal.h"
#include "door/call/door32_sys.h"
#include "door/call/player_state.h"
#include "door/call/terminal.h"
#include "door/platform/line.h"

namespace kz {

struct Host;
class LocalScreen;

// Thrown by the ends of a call that come from outside its screens (carrier
// loss, the time limit, the sysop's F10, a signal, ErrorTrap: QuitDoor);
// only RunGuarded catches it, and RunCall closes the line, restores the
// terminal and returns the exit status. Start-up's refusals return (kEnd).
struct CallEnded {};

// The door's title in error reports, on the status row and at the shell.
inline constexpr char kProgramTitle[] = "DE Duvi";

// The call state: what start-up read (CallSetup), and the call's time
// limit and farewell, which the call moves and composes as it goes.
struct CallState : CallSetup {
  double startTime = 0;       // ClockSeconds at start-up
  double endTime = 0;         // the second after which the call is over
  bool timeChecksOn = false;  // set once start-up has computed endTime
  std::string farewellLine;   // the last line a caller is shown
};

// The state of line input and of the sysop keys: the answer, the
// type-ahead, the idle deadline and the erase sequences.
struct InputState {
  std::string inLine;          // the answer being typed (a chat clears it)
  std::string typeAhead;       // answers typed ahead after ";", not yet used
  double idleDeadline = 0;     // the second at which InputLine stops waiting
  std::string localErase;      // 29, 32, 29
  std::string remoteErase;     // 8, 32, 8
  int lastWarned = 0;          // the minutes of the last time warning
  std::string lastTimeShown;   // the minutes left on the status row
  bool inChat = false;         // a sysop chat is running
  bool keyTrapsOn = false;     // the sysop's keys act from start-up on
  std::vector<int> localKeys;  // sysop keys read during a wait, not yet used
};

struct Door;

// The call's checks, input and waits as its Terminal runs them, each handed
// on to the call's own operations.
class DoorGuards : public CallGuards {
 public:
  explicit DoorGuards(Door& door) : door_(door) {}
  void CheckCarrier() override;
  void CheckTime() override;
  std::string ReadLine(std::string_view prompt, Align align) override;
  void Wait(double seconds) override;
  void ClearScreen() override;

 private:
  Door& door_;
};

// Everything one call works on, passed to every screen.
struct Door {
  // A call on `callHost`, drawing on `callScreen`, with no line yet.
  Door(Host& callHost, LocalScreen& callScreen);
  ~Door();
  Door(const Door&) = delete;

  Host& host;                  // the terminal, clock, shell and line maker
  LocalScreen& screen;         // the sysop's 80 x 25 screen
  std::unique_ptr<Line> line;  // the caller's line (no line until opened)
  CallState call;
  CallClock clock{host};                       // every time and deadline of the call
  CallerLine caller{line, host, call, clock};  // what Out writes to the caller
  DoorGuards guards{*this};                    // what Out checks
  Terminal Out{screen, caller, guards};        // what the caller and the sysop see
  InputState input;
  PlayerState player;
  std::mt19937 random{1};  // seeded from the clock at start-up
};

}  // namespace kz
