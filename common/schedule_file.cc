#include "common/schedule_file.h"

#include "common/text.h"

namespace kz {

namespace {
constexpr int kMark = 255;
}  // namespace

bool ScheduleReader::AtEnd() {
  int c = getc(file_);
  if (c == EOF) return true;
  ungetc(c, file_);
  return false;
}

std::string ScheduleReader::ReadScheduleRecord() {
  std::string text;
  for (;;) {
    int c = getc(file_);
    if (c == EOF) return text;
    text += static_cast<char>(c);
    if (c != kMark) continue;
    int next = getc(file_);
    if (next == EOF) return text;
    if (next == kMark) {
      text.pop_back();
      return text;
    }
    text += static_cast<char>(next);
  }
}

double RecordValue(std::string_view text) { return NumericValue(text); }

std::string ScheduleRecordBytes(std::string_view text) {
  std::string bytes(text);
  bytes += "\xff\xff";
  return bytes;
}

std::string RecordTextFault(std::string_view text) {
  // The reader takes the byte after a 255 as text, so a 255 is safe only
  // when a byte other than 255 follows it inside the text.
  for (size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) != kMark) continue;
    if (i + 1 == text.size()) return "it ends in byte 255, which would run into the record end";
    if (static_cast<unsigned char>(text[i + 1]) == kMark)
      return "it holds two bytes 255 in a row, which end a record";
    ++i;
  }
  return "";
}

}  // namespace kz
