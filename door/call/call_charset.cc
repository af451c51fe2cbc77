#include "door/call/call_charset.h"

#include <memory>

#include "door/call/error_trap.h"
#include "door/call/input.h"
#include "door/platform/charset_line.h"
#include "door/platform/charset_probe.h"
#include "door/platform/host.h"

namespace kz {

namespace {

// The error log's note of a setting the door does not know.
void LogUnknownCharset(Door& d, const std::string& word) {
  std::string shown;
  for (unsigned char c : word) shown += c < 32 || c == 127 ? '?' : static_cast<char>(c);
  LogProblem(d.clock,
             "unknown character set '" + shown + "' (cp437, utf8 or auto): call run in cp437");
}

}  // namespace

void SetUpCallCharset(Door& d) {
  const CallState& c = d.call;
  if (c.charsetSetting.empty()) return;
  std::optional<Charset> charset = ParseCharset(c.charsetSetting);
  if (!charset) {
    LogUnknownCharset(d, c.charsetSetting);
    return;
  }
  if (*charset == Charset::kCp437 || !CallerOnLine(c)) return;
  if (*charset == Charset::kAuto && c.terminal != TerminalType::kAnsi) return;
  auto line = std::make_unique<CharsetLine>(d.caller.Take(), Charset::kCp437);
  if (*charset == Charset::kAuto) {
    ProbeResult found = ProbeCharset(d.host, line->Inner());
    line->PutBack(found.typed);
    for (Key k : found.keys) d.console.Keep(k);
    charset = found.charset;
  }
  line->SetCharset(*charset);
  d.caller.Use(std::move(line));
}

}  // namespace kz
