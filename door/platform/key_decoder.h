// Turns the bytes of the sysop's terminal into keys: plain characters, and
// the escape sequences of F7, F8, F10, Up, Down and Alt+D.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "door/platform/host.h"

namespace kz {

// The sequences a terminal sends for the special keys (from its terminfo
// entry; empty when unknown).
struct KeySequences {
  std::string f7, f8, f10, up, down;
};

// Decodes a terminal's byte stream into keys, one sequence at a time.
class KeyDecoder {
 public:
  // How long a lone Esc waits for the rest of a sequence.
  static constexpr double kEscWait = 0.05;

  // Knows the sequences of `fromTerminal` and those common terminals send.
  explicit KeyDecoder(const KeySequences& fromTerminal = {});

  // Takes bytes read from the terminal at time `now` (seconds).
  void Feed(std::string_view bytes, double now);
  // The next key, Key::None when there is none yet (or a sequence is still
  // arriving).
  Key Next(double now);
  // True while a started escape sequence waits for its rest.
  bool Pending() const;

 private:
  std::vector<std::pair<std::string, Key>> sequences_;  // every sequence known
  std::string buffer_;                                  // bytes not yet decoded
  double escTime_ = 0;  // when the Esc at the buffer's front arrived
};

// The special keys of terminal type `term` from the terminfo database;
// empty texts where it has no entry.
KeySequences TerminfoKeys(const std::string& term);

// Reads the key strings out of a compiled terminfo entry.
KeySequences ParseTerminfo(std::string_view entry);

}  // namespace kz
