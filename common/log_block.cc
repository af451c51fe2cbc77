/*
 * Writes, finds and patches weekly blocks in the results log. Finding and patching both take the
 * first line that contains "*WEEK*" and ends in the wanted week, skip one line, then read game
 * lines until "*END*". The layout built for appending must therefore stay in step with both walks.
 * Patching works on the raw bytes rather than on split lines, so the line ends survive.
 */
#include "common/log_block.h"

#include "common/files.h"
#include "common/text.h"

namespace kz {

std::string LogBlockText(const std::string& header, const std::vector<std::string>& gameLines) {
  std::vector<std::string> lines{header, ""};
  lines.insert(lines.end(), gameLines.begin(), gameLines.end());
  lines.push_back("*END*");
  return JoinLines(lines);
}

void AppendLogBlock(const std::string& header, const std::vector<std::string>& gameLines) {
  AppendFile(kLogFile, LogBlockText(header, gameLines));
}

int LogHeaderWeek(const std::string& line) {
  // A header ending in "= 2" gives the tail " 2", one ending in "12" gives "12"; a shorter line is
  // used whole.
  std::string tail = line.size() >= 2 ? line.substr(line.size() - 2) : line;
  return static_cast<int>(NumericValue(tail));
}

std::optional<std::vector<std::string>> FindLogBlock(const std::vector<std::string>& logLines,
                                                     int week, bool* ended) {
  size_t i = 0;
  for (; i < logLines.size(); ++i)
    if (logLines[i].find("*WEEK*") != std::string::npos && LogHeaderWeek(logLines[i]) == week)
      break;
  if (i == logLines.size()) return std::nullopt;
  // This may step past the end when the header is the last line; the loop below then does not run
  // and the block comes back empty.
  i += 2;  // the header and its empty line
  std::vector<std::string> games;
  bool found = false;
  for (; i < logLines.size(); ++i) {
    if (logLines[i].find("*END*") != std::string::npos) {
      found = true;
      break;
    }
    games.push_back(logLines[i]);
  }
  // A block cut short is still returned, so only `ended` tells it from a finished one.
  if (ended) *ended = found;
  return games;
}

std::optional<std::string> WithBlockResults(std::string_view log, int week,
                                            std::string_view results) {
  std::string out(log);
  // Walks the lines as FindLogBlock reads them: the header, its empty line,
  // then the game lines up to "*END*".
  enum { kHeader, kEmptyLine, kGames } state = kHeader;
  size_t game = 0;
  for (size_t start = 0; start < out.size();) {
    size_t nl = out.find('\n', start);
    size_t next = nl == std::string::npos ? out.size() : nl + 1;
    size_t end = nl == std::string::npos ? out.size() : nl;
    // With the '\r' left out, `end - 1` is the last character of the text itself.
    if (end > start && out[end - 1] == '\r') --end;
    std::string line = out.substr(start, end - start);
    if (state == kHeader) {
      if (line.find("*WEEK*") != std::string::npos && LogHeaderWeek(line) == week)
        state = kEmptyLine;
    } else if (state == kEmptyLine) {
      state = kGames;
    } else {
      if (line.find("*END*") != std::string::npos) return out;
      // One byte replaces another, so the offset in `next` stays valid. An empty game line keeps
      // its bytes but still uses up its character of `results`.
      if (end > start && game < results.size()) out[end - 1] = results[game];
      ++game;
    }
    start = next;
  }
  if (state == kHeader) return std::nullopt;
  return out;
}

}  // namespace kz
