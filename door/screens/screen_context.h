// What the screens of a call work on, and nothing more.
#pragma once

#include <random>

namespace kz {

class CallClock;
struct CallSetup;
struct Door;
struct PlayerState;
class Terminal;

// The terminal, what start-up read (CallSetup, read only), the caller's
// week, the clock and the draw of the sysop's computer's picks: no line, no
// host, no sysop's screen, no input state.
struct ScreenContext {
  Terminal& out;
  const CallSetup& call;
  PlayerState& player;
  const CallClock& clock;
  std::mt19937& random;
};

// The screens' context of the call `d`.
ScreenContext ScreensOf(Door& d);

}  // namespace kz
