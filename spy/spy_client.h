// kz-spy's side of a call's spy socket: finding the calls of a pool,
// attaching to one, drawing its screen and turning the sysop's terminal
// keys into the door's local keys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "door/call/host.h"
#include "door/call/spy_protocol.h"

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

// Turns the bytes the sysop's terminal sends into keys, with the
// terminal's own key sequences (terminfo) and the usual ones of xterm and
// the Linux console. Alt+D is Esc followed by d or D.
class KeyDecoder {
 public:
  KeyDecoder();  // reads the sequences of $TERM
  // Decodes `bytes`; a lone Esc stays pending until Flush or more bytes.
  std::vector<Key> Feed(std::string_view bytes);
  // Gives what is pending (a lone Esc) once the terminal has gone quiet.
  std::vector<Key> Flush();
  bool Pending() const { return !pending_.empty(); }

 private:
  struct Sequence {
    std::string bytes;
    Key key;
  };
  std::vector<Sequence> sequences_;
  std::string pending_;
};

// The terminal bytes that turn `before` into `now` on the sysop's terminal
// (the whole screen when `before` is null): colours as ANSI sequences,
// every cell drawn as its code page 437 glyph, so no byte of a cell can
// ever act as a control on the sysop's terminal. Without UTF-8 only the
// printable ASCII and high bytes above 159 are sent as they are.
std::string DrawScreen(const spy::ScreenImage& now, const spy::ScreenImage* before,
                       bool utf8);

}  // namespace kz
