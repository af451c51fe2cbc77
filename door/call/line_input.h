// What line input keeps from one answer to the next.
#pragma once

#include <string>

namespace kz {

// The answer being typed, the answers typed ahead, the idle deadline and
// the erase sequences of both screens.
struct LineInput {
  std::string answer;       // the answer being typed (a chat clears it)
  std::string typeAhead;    // answers typed ahead after ";", not yet used
  double idleDeadline = 0;  // the second at which line input stops waiting
  std::string localErase;   // 29, 32, 29 from start-up's end on
  std::string remoteErase;  // 8, 32, 8 from start-up's end on

  // The next character typed ahead, taken; -1 when none is left.
  int TakeTypedAhead();
  // Moves what follows the answer's first ";" into the type-ahead, each
  // further ";" and the end becoming a CR.
  void SplitTypeAhead();
};

}  // namespace kz
