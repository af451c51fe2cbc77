/*
 * Queues what was typed after a semicolon, to be taken later character by character.
 */
#include "door/call/line_input.h"

namespace kz {

int LineInput::TakeTypedAhead() {
  if (typeAhead.empty()) return -1;
  // Unsigned, so byte 255 differs from the empty queue's -1.
  int c = static_cast<unsigned char>(typeAhead[0]);
  typeAhead.erase(0, 1);
  return c;
}

void LineInput::SplitTypeAhead() {
  size_t semi = answer.find(';');
  if (semi == std::string::npos) return;
  std::string rest = answer.substr(semi + 1);
  answer.erase(semi);
  typeAhead += rest;
  for (char& c : typeAhead)
    if (c == ';') c = '\r';
  typeAhead += '\r';
}

}  // namespace kz
