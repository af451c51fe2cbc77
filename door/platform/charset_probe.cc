#include "door/platform/charset_probe.h"

#include <vector>

#include "door/platform/line.h"

namespace kz {

namespace {

// Cursor report, "é" (two bytes in UTF-8), cursor report.
constexpr char kProbe[] = "\x1b[6n\xc3\xa9\x1b[6n";

// How much of `in` from `at` is a cursor report ESC [ row ; col R: its
// length, 0 when it is none, -1 when it may still become one.
int ReportLength(const std::string& in, size_t at, int& column) {
  static const char kShape[] = "\x1b[0;0R";  // '0' stands for digits
  size_t i = at;
  int value = 0;
  for (int k = 0; kShape[k] != '\0'; ++k) {
    if (kShape[k] == '0') {
      size_t digits = 0;
      value = 0;
      while (i < in.size() && in[i] >= '0' && in[i] <= '9' && digits < 4) {
        value = value * 10 + (in[i] - '0');
        ++i, ++digits;
      }
      if (i == in.size()) return -1;
      continue;
    }
    if (i == in.size()) return -1;
    if (in[i] != kShape[k]) return 0;
    ++i;
  }
  column = value;
  return static_cast<int>(i - at);
}

// Moves the answers at the front of `in` into `columns` and other bytes
// into `typed`, leaving a report that may still be arriving in `in`.
void TakeAnswers(std::string& in, std::vector<int>& columns, std::string& typed) {
  size_t at = 0;
  while (at < in.size()) {
    int column = 0;
    int n = in[at] == '\x1b' ? ReportLength(in, at, column) : 0;
    if (n < 0) break;
    if (n > 0) {
      columns.push_back(column);
      at += n;
    } else {
      typed += in[at++];
    }
  }
  in.erase(0, at);
}

}  // namespace

ProbeResult ProbeCharset(Host& host, Line& line) {
  ProbeResult result;
  line.Send(kProbe);
  std::vector<int> columns;
  std::string in;
  // On the steady clock: a step of the wall clock must not move the wait.
  double deadline = host.Seconds() + kProbeSeconds;
  while (columns.size() < 2 && !line.CarrierLost()) {
    // Byte by byte, so that what follows the answers stays on the line.
    while (columns.size() < 2 && line.DataWaiting()) {
      int c = line.ReadChar();
      if (c < 0) break;
      in += static_cast<char>(c);
      TakeAnswers(in, columns, result.typed);
    }
    // Taken, so that a waiting key cannot wake every wait at once.
    for (Key k = host.ReadKey(); k != Key::None; k = host.ReadKey()) result.keys.push_back(k);
    if (columns.size() >= 2) break;
    double left = deadline - host.Seconds();
    if (left <= 0 || host.EndRequested()) break;
    host.Wait(left, line, true);
  }
  result.typed += in;  // a report cut short by the deadline is the caller's
  int moved = 2;       // what a code page 437 terminal drew
  if (columns.size() >= 2 && columns[1] - columns[0] == 1) {
    result.charset = Charset::kUtf8;
    moved = 1;
  }
  std::string back(moved, '\b');
  line.Send(back + std::string(moved, ' ') + back);
  return result;
}

}  // namespace kz
