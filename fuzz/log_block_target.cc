#include <vector>

#include "common/files.h"
#include "common/log_block.h"
#include "door/screens/week_review.h"
#include "fuzz/fuzz_targets.h"

namespace kz {

void FuzzLogBlock(std::string_view bytes) {
  ClearDirectory();
  std::vector<std::string> lines = SplitLines(bytes);
  for (const std::string& line : lines) LogHeaderWeek(line);
  for (int week : {0, 1, 5, 12, 99, -1}) FindLogBlock(lines, week);

  // The week in review of week 5, its picks backup beside the log.
  WriteInput(kLogFile, bytes);
  WriteInput("WEEK5.BAK", "\"JOHN SMITH\",\"1201\"\r\n");
  WriteInput("WEEK.NOW", " 6 \r\nUSER UPDATED\r\n 1 \r\n");
  RunInCall(
      [](Door& d) {
        d.player.currentWeek = 6;
        WeekReview(d.Out, d.call, d.player);
      },
      "5\r\r\r");
}

}  // namespace kz
