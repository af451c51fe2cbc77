// What the door and kz-spy say to each other over a call's spy socket: the
// local screen one way, the sysop's keys the other.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "door/platform/local_screen.h"

namespace kz::spy {

// Every message is its type byte, a 16-bit big-endian length, the payload.
inline constexpr char kInfo = 'I';       // door: the call, as text for the list
inline constexpr char kScreen = 'S';     // door: the whole local screen
inline constexpr char kShell = 'D';      // door: run the sysop's shell now
inline constexpr char kKey = 'K';        // spy: a key, its 16-bit code
inline constexpr char kShellDone = 'E';  // spy: the shell has ended

// The name of the socket of the call run by process `pid`, in the pool
// directory, and the test for such a name.
std::string SocketName(long pid);
bool IsSocketName(std::string_view name);

// One message in its framing.
std::string Message(char type, std::string_view payload);

// The screen payload: cursor row, column and visibility, then each cell of
// rows 1-25 as its character and its colour byte (foreground in the low
// five bits, background above them).
std::string ScreenPayload(const LocalScreen& screen);

// A screen as kz-spy receives it.
struct ScreenImage {
  int row = 1, col = 1;
  bool cursorVisible = true;
  LocalScreen::Grid cells;
};

// Reads a screen payload; false when it has not the right size.
bool ReadScreenPayload(std::string_view payload, ScreenImage& image);

// Collects bytes from a socket and cuts them into messages; a message
// longer than the limit marks the stream broken (the peer is dropped).
class MessageReader {
 public:
  // Takes payloads up to `maxPayload` bytes.
  explicit MessageReader(size_t maxPayload) : max_(maxPayload) {}
  // Adds bytes read from the socket.
  void Feed(std::string_view bytes) { buffer_ += bytes; }
  // Takes the next whole message; false when none is complete (or broken).
  bool Next(char& type, std::string& payload);
  // True once a message was too long.
  bool Broken() const { return broken_; }

 private:
  size_t max_;
  std::string buffer_;
  bool broken_ = false;
};

}  // namespace kz::spy
