// The sysop's console: the 80 x 25 screen with its two status rows, and
// the sysop's keyboard.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "door/platform/host.h"

namespace kz {

class LocalScreen;
struct CallSetup;

// The sysop's screen and keys on the host's terminal, with the keys read
// during a wait kept for whoever asks next.
class SysopConsole {
 public:
  // The console drawing on `screen`, its keys and bells on `host`.
  SysopConsole(LocalScreen& screen, Host& host) : screen_(screen), host_(host) {}

  // The sysop's 80 x 25 screen.
  LocalScreen& Screen() { return screen_; }

  // The next key the sysop pressed; Key::None when none is waiting.
  Key ReadKey() { return host_.ReadKey(); }
  // Keeps `key`, read during a wait, for TakeKept.
  void Keep(Key key) { kept_.push_back(key); }
  // The oldest key kept; Key::None when none is.
  Key TakeKept();

  // Draws both status rows for `call` with `minutesLeft` in "Time Left".
  void DrawStatusRows(const CallSetup& call, int64_t minutesLeft);
  // Rewrites the minutes of "Time Left" when they are not what it shows.
  void ShowMinutesLeft(int64_t minutesLeft);

  // Brings the host's terminal up to date with the screen and sounds the
  // bells the screen has rung.
  void Show();

 private:
  LocalScreen& screen_;
  Host& host_;
  std::deque<Key> kept_;      // keys read during a wait, oldest first
  std::string minutesShown_;  // the minutes "Time Left" shows
};

}  // namespace kz
