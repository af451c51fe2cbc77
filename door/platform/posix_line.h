// The caller's line on this system: standard input and output handed over
// by the BBS (a socket, a pipe or a pseudo-terminal), or a serial device.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <memory>
#include <string>

#include "door/platform/line.h"

namespace kz {

// A line over file descriptors. Input is read into a small buffer; end of
// input, a hang-up or an error on either side is the loss of carrier.
class FdLine : public Line {
 public:
  // `in` and `out` may be the same descriptor. `closeFds`: Close closes
  // them (a device the door opened itself).
  FdLine(int in, int out, bool closeFds);
  // Closes as Close does.
  ~FdLine() override;

  // The Line operations (see line.h); a FOSSIL open puts a terminal in raw
  // mode and answers kFossilSignature when both descriptors are open.
  int Open(const LineRequest& request) override;
  void Send(std::string_view bytes) override;
  void SetSendWait(double seconds) override { sendWait_ = seconds; }
  bool DataWaiting() override;
  int ReadChar() override;
  bool CarrierLost() override;
  void PurgeInput() override;
  void Close() override;
  int WaitFd() const override { return open_ ? in_ : -1; }
  bool Buffered() const override { return pos_ < buffer_.size(); }

  // A serial device reports its carrier on DCD (pseudo-terminals cannot).
  void WatchDcd(bool on) { watchDcd_ = on; }

 protected:
  // Reads what is waiting without blocking; false once the carrier is gone.
  bool Fill();
  // Writes as much of `bytes` as the caller's side takes now, never
  // waiting; the count, or -1 with errno (EAGAIN: nothing fits now).
  ssize_t WriteNow(std::string_view bytes);

  int in_, out_;
  bool closeFds_;
  bool open_ = false;
  bool lost_ = false;
  bool watchDcd_ = false;
  bool restoreTty_ = false;
  termios saved_{};
  double sendWait_ = kDefaultSendWait;
  bool outSocket_ = false;  // out_ is a socket: sends never wait by themselves
  bool outWaits_ = false;   // a write to out_ itself could wait (a pipe, a device)
  int ownOut_ = -1;         // out_'s file opened again, nonblocking, for sends
  std::string buffer_;
  size_t pos_ = 0;
};

// Puts a terminal in raw mode (no echo, no line editing, no CR/LF mapping,
// no signal keys), keeping its speed; `saved` gets the settings found.
// False when `fd` is not a terminal.
bool MakeRaw(int fd, termios& saved);

// The device of COM port n: the entry COMn of the current directory (any
// case of its name) when there is one, even a link that leads nowhere,
// else /dev/ttyS(n-1).
std::string ComPortDevice(int port);

// The line of the requested kind (not yet opened): no line, the serial
// device of a direct UART call, standard input and output for FOSSIL, or a
// descriptor a DOOR32.SYS hands over (a socket in telnet, a serial line).
std::unique_ptr<Line> MakePosixLine(const LineRequest& request);

}  // namespace kz
