// kz-spy's side of a call's spy socket: finding the calls of a pool,
// attaching to one, passing keys and drawing its screen (the terminal's
// keys are decoded as the door decodes its own console's).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "door/platform/host.h"
#include "door/platform/spy_protocol.h"

namespace kz {

// A call running in a pool directory.
struct SpyCall {
  long pid = 0;
  std::string info;  // what the door tells about the call
};

// The calls whose door answers on a spy socket in `dir` (sockets left by a
// door that died are skipped), by process number.
std::vector<SpyCall> ListCalls(const std::string& dir);

// Connects to the call of process `pid` in `dir`; the socket, or -1 with
// errno set.
int ConnectToCall(const std::string& dir, long pid);

// The message that passes a key to the door.
std::string KeyMessage(Key key);

// The terminal bytes that turn `before` into `now` on the sysop's terminal
// (the whole screen when `before` is null): colours as ANSI sequences,
// every cell drawn as its code page 437 glyph, so no byte of a cell can
// ever act as a control on the sysop's terminal. Without UTF-8 only the
// printable ASCII and high bytes above 159 are sent as they are.
std::string DrawScreen(const spy::ScreenImage& now, const spy::ScreenImage* before, bool utf8);

}  // namespace kz
