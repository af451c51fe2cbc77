// Tests only: a pool three weeks into its season, with eleven players (one
// more than the page's chart shows), a name that looks like a script and
// one with a code page 437 letter.
#pragma once

#include <string>
#include <vector>

#include "common/log_block.h"
#include "common/test_dir.h"

namespace kz {

inline constexpr char kScriptName[] = "<script>alert(1)</script>";

// Week 1 results 11, week 2 22, week 3 12 (two games each). ANN scores
// 2, 1, 2 (total 5); the script name 1, 2, 1 (4); M\x9aLLER 0, 2, 2 (4);
// D4 to D11 0, 0, 1 (1). Winners: ANN; the script name and M\x9aLLER; ANN
// and M\x9aLLER.
inline void WriteSeasonPool(const TestDir& dir) {
  const std::string script = kScriptName, muller = "M\x9aLLER";
  auto picks = [&](const std::string& ann, const std::string& scr, const std::string& mul,
                   const std::string& others) {
    std::string s = "\"ANN\",\"" + ann + "\"\r\n\"" + script + "\",\"" + scr + "\"\r\n\"" + muller +
                    "\",\"" + mul + "\"\r\n";
    for (int k = 4; k <= 11; ++k) s += "\"D" + std::to_string(k) + "\",\"" + others + "\"\r\n";
    return s;
  };
  dir.Write("WEEK1.BAK", picks("11", "12", "21", "22"));
  dir.Write("WEEK2.BAK", picks("12", "22", "22", "11"));
  dir.Write("WEEK3.BAK", picks("12", "11", "12", "22"));
  std::string log;
  const char* results[3] = {"11", "22", "12"};
  for (int w = 1; w <= 3; ++w) {
    std::vector<std::string> games;
    for (char r : std::string(results[w - 1]))
      games.push_back("               Miami                at              Buffalo  " +
                      std::string(1, r));
    log += LogBlockText("ANN Updating Zuzu on 09-1" + std::to_string(w) +
                            "-2024 23:10:05  *WEEK*= " + std::to_string(w),
                        games);
  }
  dir.Write("KZ-ZUZU.LOG", log);
  std::string overall =
      "\"ANN\",\" 5\"\r\n\"" + script + "\",\" 4\"\r\n\"" + muller + "\",\" 4\"\r\n";
  std::string weekly =
      "\"ANN\",\" 2\"\r\n\"" + muller + "\",\" 2\"\r\n\"" + script + "\",\" 1\"\r\n";
  for (int k = 4; k <= 11; ++k) {
    overall += "\"D" + std::to_string(k) + "\",\" 1\"\r\n";
    weekly += "\"D" + std::to_string(k) + "\",\" 1\"\r\n";
  }
  dir.Write("KZ-ZUZU.DAT", overall);
  dir.Write("WEEKLY.DAT", weekly);
  dir.Write("WEEKLY.WIN",
            "\"ANN\",\" 2\"\r\n\"" + muller + "\",\" 2\"\r\n\"" + script + "\",\"1\"\r\n");
  dir.Write("WEEK.NOW", " 4 \r\nUSER UPDATED\r\n 1 \r\n");
  dir.Write("KZ-ZUZU.CFG",
            "FOSSIL\r\nDOOR.SYS\r\nJohn Sysop\r\nTest Board\r\nKZBULL.ASC\r\nKZBULL.ANS\r\n"
            "1\r\n17\r\nTRUST\r\nTUESDAY\r\nSUNDAY\r\nNO\r\nGo & Win\r\n");
}

}  // namespace kz
