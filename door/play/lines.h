// The screen idioms of the player flow: a coloured line, a centred line, an
// empty line, a prompt.
#pragma once

#include <string>
#include <string_view>

#include "door/call/door.h"

namespace kz {

// A colour operation of the output layer (WriteBlue ... WriteWhite).
using ColourWriter = void (OutputLayer::*)();

// Writes `text` in a colour and ends the line.
void ColourLine(Door& d, ColourWriter colour, std::string_view text);

// ColourLine with the text centred on 80 columns.
void CentredLine(Door& d, ColourWriter colour, std::string_view text);

// Ends the line (an empty line when nothing is open).
void EmptyLine(Door& d);

// Shows `prompt` (centred when it begins with the centring mark) and
// returns the answer upper-cased.
std::string Ask(Door& d, std::string_view prompt);

// The centring mark in front of `text`.
std::string Centred(std::string_view text);

}  // namespace kz
