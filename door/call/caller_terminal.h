// What the caller's terminal takes, as the drop file says.
#pragma once

namespace kz {

// The caller's terminal: ANSI colour and cursor codes, or plain text.
enum class TerminalType { kPlain, kAnsi };

}  // namespace kz
