// The schedule compiler: a sysop's schedule text (a `WEEK n` line, then one
// `Visitor at Home` game a line) turned into the bytes of NFL.TXT.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kz {

// A refusal or a warning about line `line` of the text (0: the whole text).
struct SchedNote {
  int line;
  std::string text;
  bool operator==(const SchedNote&) const = default;
};

// What the compiler made of a text.
struct CompiledSchedule {
  std::string bytes;                // NFL.TXT; meaningful only without errors
  std::vector<SchedNote> errors;    // any error: nothing may be written
  std::vector<SchedNote> warnings;  // written all the same
  int weeks = 0;                    // the weeks and games compiled
  int games = 0;
};

// Compiles the schedule text, noting every line the door would misread.
// Blank lines and lines starting with '#' are skipped.
CompiledSchedule CompileSchedule(std::string_view text);

}  // namespace kz
