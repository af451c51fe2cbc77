// The call's guards: line input, the carrier and time-limit checks, and
// the waits.
#pragma once

#include <string>
#include <string_view>

#include "door/call/terminal.h"
#include "door/platform/host.h"

namespace kz {

struct CallSetup;
class CallClock;
class CallTimeLimit;
class CallerLine;
class SysopConsole;
struct LineInput;
class SysopKeys;

// Thrown by the ends of a call that come from outside its screens (carrier
// loss, the time limit, the sysop's F10, a signal, ErrorTrap: Quit);
// only RunGuarded catches it, and RunCall closes the line, restores the
// terminal and returns the exit status. Start-up's refusals return (kEnd).
struct CallEnded {};

// The checks, line input and waits the call's Terminal runs, built on
// exactly what they use: the host's waits, the clock and the time limit,
// the caller's line, the sysop's console, the line input state, the
// Terminal they write through, what start-up read (the board's name, the
// status rows) and the sysop's keys, served in every wait.
class DoorGuards : public CallGuards {
 public:
  DoorGuards(Host& host, CallClock& clock, CallTimeLimit& limit, CallerLine& caller,
             SysopConsole& console, LineInput& input, Terminal& out, const CallSetup& call,
             SysopKeys& keys)
      : host_(host),
        clock_(clock),
        limit_(limit),
        caller_(caller),
        console_(console),
        input_(input),
        out_(out),
        call_(call),
        keys_(keys) {}

  // Ends the call (throws CallEnded) when a remote caller's carrier is gone
  // or a signal asked the door to end, after the "Carrier Dropped" pause.
  void CheckCarrier() override;
  // Run after every write: ends the call once its time is up; warns the
  // caller once a minute in the last three.
  void CheckTime() override;
  // Writes `prompt` (placed as `align` says) and returns one answer as
  // typed (at most 255 characters, type-ahead after ";"), with the idle
  // limit.
  std::string ReadLine(std::string_view prompt, Align align) override;
  // Waits `seconds` (fractions allowed), sleeping, while serving the
  // sysop's keys and watching the carrier.
  void Wait(double seconds) override;
  // Clears the sysop's screen, redraws its status rows and homes the
  // cursor (the caller gets the first row's blanks).
  void ClearScreen() override;

  // Waits `seconds` without serving keys or watching the carrier (the
  // pause of a call that is already ending).
  void QuietPause(double seconds);
  // The next key of the sysop's keyboard that is not a trapped key (those
  // act at once); Key::None when none is waiting.
  Key NextLocalKey();
  // Sends the caller what was held and brings the sysop's terminal up to
  // date (before a wait).
  void Refresh();
  // Ends the call through CheckCarrier when a signal asked the door to end.
  void EndIfAsked();
  // Sends what is held for the caller and closes the line.
  void CloseLine();
  // CloseLine, then ends the call (throws CallEnded).
  [[noreturn]] void Quit();

 private:
  void CheckTimeLimit();
  void TimeWarning();
  [[noreturn]] void IdleEnd();

  Host& host_;
  CallClock& clock_;
  CallTimeLimit& limit_;
  CallerLine& caller_;
  SysopConsole& console_;
  LineInput& input_;
  Terminal& out_;
  const CallSetup& call_;
  SysopKeys& keys_;
};

}  // namespace kz
