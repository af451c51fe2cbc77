/*
 * Wraps the caller's line in a converting CharsetLine where one is needed, probing an ANSI
 * terminal first under kAuto.
 */
#include "door/call/call_charset.h"

#include "door/platform/charset_line.h"
#include "door/platform/charset_probe.h"
#include "door/platform/host.h"

namespace kz {

void SetUpCallCharset(Host& host, const CallSetup& setup, CallerLine& caller,
                      SysopConsole& console) {
  Charset charset = setup.charset;
  if (charset == Charset::kCp437 || !CallerOnLine(setup)) return;
  if (charset == Charset::kAuto && setup.terminal != TerminalType::kAnsi) return;
  // The line has left caller here, so nothing may return before Use hands it back.
  auto converted = std::make_unique<CharsetLine>(caller.Take(), Charset::kCp437);
  if (charset == Charset::kAuto) {
    ProbeResult found = ProbeCharset(host, converted->Inner());
    // Input that arrived during the probe is handed back, not dropped.
    converted->PutBack(found.typed);
    for (Key k : found.keys) console.Keep(k);
    charset = found.charset;
  }
  converted->SetCharset(charset);
  caller.Use(std::move(converted));
}

}  // namespace kz
