/*
 * Converts between the door's code page 437 and the caller's character set. Reads take put-back
 * bytes before the inner line's and, for UTF-8, go on until a character is complete or the bytes
 * run out.
 */
#include "door/platform/charset_line.h"

namespace kz {

CharsetLine::CharsetLine(std::unique_ptr<Line> inner, Charset charset)
    : inner_(std::move(inner)), charset_(charset) {}

void CharsetLine::Send(std::string_view bytes) {
  if (charset_ == Charset::kUtf8) {
    inner_->Send(encoder_.Encode(bytes));
  } else {
    inner_->Send(bytes);
  }
}

int CharsetLine::NextRaw() {
  if (!putBack_.empty()) {
    // Without the cast, byte FF could read as -1, which means no data.
    int c = static_cast<unsigned char>(putBack_[0]);
    putBack_.erase(0, 1);
    return c;
  }
  return inner_->DataWaiting() ? inner_->ReadChar() : -1;
}

int CharsetLine::ReadChar() {
  for (;;) {
    int c = NextRaw();
    if (c < 0 || charset_ != Charset::kUtf8) return c;
    // A byte inside a character, or one code page 437 lacks: read on.
    int b = decoder_.Feed(static_cast<unsigned char>(c));
    if (b >= 0) return b;
  }
}

void CharsetLine::PurgeInput() {
  putBack_.clear();
  decoder_ = Utf8Decoder();
  inner_->PurgeInput();
}

}  // namespace kz
