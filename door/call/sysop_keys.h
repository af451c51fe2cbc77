// The sysop's keys and the minutes left on the status rows.
#pragma once

#include "door/platform/host.h"

namespace kz {

struct CallSetup;
class CallClock;
class CallTimeLimit;
class CallerLine;
class DoorGuards;
struct LineInput;
class SysopConsole;
class Terminal;

// The sysop's trapped keys: F7 chat, F10 return to the board, Up and Down
// five minutes more or fewer, Alt+D a shell. They act on much of the call
// by nature, and are built on exactly that: the host (the shell, the
// chat's waits), the clock and the time limit they move, the caller's
// line the chat reads, the sysop's console, the line input state a chat
// clears, the Terminal, what start-up read (the board's name) and the
// guards (carrier, screen, the call's end).
class SysopKeys {
 public:
  SysopKeys(Host& host, CallClock& clock, CallTimeLimit& limit, CallerLine& caller,
            SysopConsole& console, LineInput& input, Terminal& out, const CallSetup& call,
            DoorGuards& guards)
      : host_(host),
        clock_(clock),
        limit_(limit),
        caller_(caller),
        console_(console),
        input_(input),
        out_(out),
        call_(call),
        guards_(guards) {}

  // From now on the trapped keys act (start-up's end).
  void Trap() { trapped_ = true; }

  // Polls the sysop's keyboard and runs the action of a trapped key; other
  // keys are kept on the console. Called inside every wait.
  void Serve();
  // Runs the action of a trapped key; false when `key` is not trapped.
  bool Run(Key key);

  // F7: a chat between sysop and caller until the sysop leaves it; chatting
  // time is not charged to the call.
  void Chat();
  // F10: sends the caller back to the board and ends the call.
  [[noreturn]] void ReturnToBbs();
  // Alt+D: a shell for the sysop; the call goes on when it ends.
  void Shell();
  // Up arrow: five more minutes for the call; Down arrow: five fewer.
  void AddTime();
  void RemoveTime();
  // Rewrites the minutes left on status row 24 when they changed.
  void ShowTimeLeft();

 private:
  Host& host_;
  CallClock& clock_;
  CallTimeLimit& limit_;
  CallerLine& caller_;
  SysopConsole& console_;
  LineInput& input_;
  Terminal& out_;
  const CallSetup& call_;
  DoorGuards& guards_;
  bool trapped_ = false;  // the keys act from start-up's end on
  bool inChat_ = false;   // a chat is running
};

}  // namespace kz
