// The caller's line as a raw TCP socket the board hands the door (DOOR32.SYS
// comm type 2): the door speaks telnet on it itself.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "door/platform/line.h"
#include "door/platform/telnet.h"

namespace kz {

// A line over an inherited socket descriptor. The descriptor's open file is
// shared with the board, so the line never changes its status flags: every
// read and send is nonblocking by itself (MSG_DONTWAIT), and a send sleeps
// in poll() while the socket is full, keeping every byte in order.
class SocketLine : public Line {
 public:
  // A line over the board's socket `fd`, not yet opened.
  explicit SocketLine(int fd) : fd_(fd) {}
  // Closes as Close does.
  ~SocketLine() override { Close(); }

  // Offers the door's telnet options; returns kFossilSignature (the
  // connection is there) or 0 when the descriptor is not an open socket.
  int Open(const LineRequest& request) override;
  // Escapes byte 255 and sends every byte; returns early, keeping what is
  // not yet sent for the next send, when a signal interrupts the wait or
  // the carrier is lost, and dropping it once the send wait is used up.
  void Send(std::string_view bytes) override;
  void SetSendWait(double seconds) override { sendWait_ = seconds; }
  // As in line.h; bytes are read without waiting.
  bool DataWaiting() override;
  int ReadChar() override;
  // True once the caller's side closed the connection or it failed.
  bool CarrierLost() override;
  // Drops what is received and what the socket holds now.
  void PurgeInput() override;
  // Sends what is still queued (waiting a few seconds at most, and not past
  // the send wait) and gives the descriptor back as it was found; the board
  // still owns it.
  void Close() override;

  // As in line.h.
  int WaitFd() const override { return open_ ? fd_ : -1; }
  bool Buffered() const override { return !in_.empty(); }

  // Received bytes held before the line stops reading the socket (the
  // caller's side then waits; nothing is dropped).
  static constexpr size_t kMaxBuffered = 4096;

 private:
  // Reads what the socket holds now into the buffer, answering telnet.
  void Fill();
  // Sends queued bytes as far as the socket takes them without waiting.
  void Flush();

  int fd_;
  bool open_ = false;
  bool lost_ = false;
  bool wasCloexec_ = false;
  double sendWait_ = kDefaultSendWait;
  TelnetFilter telnet_;
  std::string in_;   // the caller's data bytes, not yet read
  std::string out_;  // bytes for the socket, already escaped
};

// The socket line over descriptor `fd` (not yet opened).
std::unique_ptr<Line> MakeSocketLine(int fd);

}  // namespace kz
