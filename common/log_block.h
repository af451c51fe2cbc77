// KZ-ZUZU.LOG, the results log: one block per weekly update.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kz {

// The results log's file name in the pool directory.
inline constexpr const char* kLogFile = "KZ-ZUZU.LOG";

// The bytes of a block: the header, an empty line, `gameLines`, "*END*".
std::string LogBlockText(const std::string& header, const std::vector<std::string>& gameLines);

// Appends a block: the header, an empty line, `gameLines`, "*END*" (one write).
void AppendLogBlock(const std::string& header, const std::vector<std::string>& gameLines);

// The header's week: the numeric value of its last two characters.
int LogHeaderWeek(const std::string& line);

// The lines after the first header naming `week` (its empty line skipped),
// up to and without "*END*" or the end of the log. nullopt when the log
// has no block for that week. `logLines` is the log read as lines. When
// `ended` is given it tells whether the block's "*END*" was found.
std::optional<std::vector<std::string>> FindLogBlock(const std::vector<std::string>& logLines,
                                                     int week, bool* ended = nullptr);

// The log's bytes with the result lines of the first block naming `week`
// ending in `results` instead (character i for game line i), every other
// byte as it was; nullopt when the log has no such block.
std::optional<std::string> WithBlockResults(std::string_view log, int week,
                                            std::string_view results);

}  // namespace kz
