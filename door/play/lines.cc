/*
 * Writes the player flow's lines and prompts by filling outLine first and then calling the output
 * layer.
 */
#include "door/play/lines.h"

#include "common/text.h"
#include "door/call/input.h"

namespace kz {

void ColourLine(Door& d, ColourWriter colour, std::string_view text) {
  d.Out.outLine = text;
  (d.Out.*colour)();
  d.Out.Put();
}

void CentredLine(Door& d, ColourWriter colour, std::string_view text) {
  ColourLine(d, colour, Centred(text));
}

void EmptyLine(Door& d) {
  d.Out.outLine.clear();
  d.Out.Put();
}

// With an empty prompt the answer follows text already written in colour on the open line.
std::string Ask(Door& d, std::string_view prompt) {
  d.Out.outLine = prompt;
  InputLine(d);
  return Upper(d.input.inLine);
}

std::string Centred(std::string_view text) { return kCentreMark + std::string(text); }

}  // namespace kz
