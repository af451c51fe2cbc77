// The caller's line in the caller's character set: the door speaks code
// page 437, and a UTF-8 terminal gets and sends UTF-8.
#pragma once

#include <memory>
#include <string>

#include "common/charset.h"
#include "door/platform/line.h"

namespace kz {

// Wraps the line the door opened. With kUtf8 every send is converted to
// UTF-8 and every byte read is decoded back to code page 437; with kCp437
// bytes pass as they are. Bytes put back (typed during the terminal's
// probe) are read before anything newer.
class CharsetLine : public Line {
 public:
  // Wraps `inner`, converting as `charset` says (kCp437 or kUtf8).
  CharsetLine(std::unique_ptr<Line> inner, Charset charset);

  // The line underneath, for the probe to talk to the terminal directly.
  Line& Inner() { return *inner_; }
  // Chooses the conversion from here on.
  void SetCharset(Charset charset) { charset_ = charset; }
  // The conversion in force.
  Charset charset() const { return charset_; }
  // Raw bytes from the caller to be read (and decoded) first.
  void PutBack(const std::string& bytes) { putBack_ += bytes; }

  // Line
  int Open(const LineRequest& request) override { return inner_->Open(request); }
  void SetCarrierMode(int mode) override { inner_->SetCarrierMode(mode); }
  void SetSendWait(double seconds) override { inner_->SetSendWait(seconds); }
  void Send(std::string_view bytes) override;
  bool DataWaiting() override { return !putBack_.empty() || inner_->DataWaiting(); }
  int ReadChar() override;
  bool CarrierLost() override { return inner_->CarrierLost(); }
  void PurgeInput() override;
  void Close() override { inner_->Close(); }
  int WaitFd() const override { return inner_->WaitFd(); }
  bool Buffered() const override { return !putBack_.empty() || inner_->Buffered(); }

 private:
  // The next raw byte from the caller, -1 when none is waiting.
  int NextRaw();

  std::unique_ptr<Line> inner_;
  Charset charset_;
  Utf8Encoder encoder_;
  Utf8Decoder decoder_;
  std::string putBack_;
};

}  // namespace kz
