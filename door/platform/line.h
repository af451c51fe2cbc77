// The caller's line: the eight operations of a serial kit behind one small
// interface, and the one place that picks the kind of line for a call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kz {

// A serial line's flow control: none, or RTS/CTS (DOOR.SYS line 39 "Y").
enum class FlowControl { kNone, kRtsCts };

// What start-up asks of the line.
struct LineRequest {
  // kSocket and kSerialHandle: a descriptor the board hands over through
  // DOOR32.SYS (a raw socket spoken to in telnet, or a serial device).
  // kConnect: a connection the door makes to a board listening for it.
  enum Kind { kNone, kUart, kFossil, kSocket, kSerialHandle, kConnect };
  Kind kind = kNone;  // the kind of line asked for
  int handle = -1;    // kSocket, kSerialHandle: the inherited descriptor
  int port = 0;       // COM port number from the drop file
  int irq = 0;        // configuration line 1 value (0 = default)
  int32_t speed = 0;  // 0 keeps the port's settings
  FlowControl flowControl = FlowControl::kNone;
  std::string connectTo;  // kConnect: the board's loopback HOST:PORT
};

// The send wait of a line before the call's time limit is known: as long as
// the door waits for a silent caller.
inline constexpr double kDefaultSendWait = 300;

// The status word an open answers when the caller's connection is there
// (what a FOSSIL driver answers).
inline constexpr int kFossilSignature = 6484;

// One open connection to the caller. Every operation is harmless on a line
// that is closed or was never opened.
class Line {
 public:
  virtual ~Line() = default;

  // Opens the line; returns the status word (kFossilSignature from a FOSSIL
  // line whose connection is there, 0 otherwise). Throws RunTimeError 57 on a device
  // that cannot be opened.
  virtual int Open(const LineRequest& request) = 0;
  // Carrier mode 1: sends and reads give up once the carrier is gone.
  virtual void SetCarrierMode(int mode) { (void)mode; }
  // Sends every byte in order; returns early when the carrier is lost, and
  // drops what the caller has not taken once the send wait is used up.
  virtual void Send(std::string_view bytes) = 0;
  // How long each send from now on may wait for a caller who is slow to
  // take its bytes (the call's time left); at 0 or less a send is tried
  // once without waiting. Until it is set, kDefaultSendWait.
  virtual void SetSendWait(double seconds) { (void)seconds; }
  // True when at least one received byte is waiting.
  virtual bool DataWaiting() = 0;
  // The next received byte (0-255), -1 when none is waiting.
  virtual int ReadChar() = 0;
  // True once the caller is gone (hang-up, end of input, error).
  virtual bool CarrierLost() = 0;
  // Discards every received byte not yet read.
  virtual void PurgeInput() = 0;
  // Restores what Open changed; harmless when repeated.
  virtual void Close() = 0;

  // The descriptor a sleeping wait polls for input and hang-up (-1: none).
  virtual int WaitFd() const { return -1; }
  // True while bytes already read from the device wait in the line's buffer.
  virtual bool Buffered() const { return false; }
};

// Port 0: no line at all.
class NullLine : public Line {
 public:
  int Open(const LineRequest&) override { return 0; }
  void Send(std::string_view) override {}
  bool DataWaiting() override { return false; }
  int ReadChar() override { return -1; }
  bool CarrierLost() override { return false; }
  void PurgeInput() override {}
  void Close() override {}
};

// The line of the requested kind on this system (not yet opened).
std::unique_ptr<Line> MakeLine(const LineRequest& request);

}  // namespace kz
