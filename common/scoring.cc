#include "common/scoring.h"

#include <algorithm>

#include "common/text.h"

namespace kz {

int CountCorrect(const std::string& picks, const std::string& results, size_t games) {
  size_t n = std::min({picks.size(), results.size(), games});
  int correct = 0;
  for (size_t i = 0; i < n; ++i)
    if (picks[i] == results[i]) ++correct;
  return correct;
}

Standings::Standings(std::vector<Pair> pairs) : pairs_(std::move(pairs)) {
  for (size_t j = 0; j < pairs_.size(); ++j) {
    if (pairs_[j].name.empty()) empty_.push_back(j);
    else first_.try_emplace(pairs_[j].name, j);
  }
}

void Standings::Add(const std::string& name, int correct) {
  size_t named = npos, empty = empty_.empty() ? npos : empty_.front();
  if (name.empty()) {
    named = empty;  // an empty name is the same name as an empty position
  } else if (auto it = first_.find(name); it != first_.end()) {
    named = it->second;
  }
  if (named != npos && named <= empty) {
    Pair& p = pairs_[named];
    p.text = ScoreText(ScoreValue(p.text) + correct);
  } else if (empty != npos) {
    pairs_[empty] = {name, ScoreText(correct)};
    empty_.pop_front();
    first_[name] = empty;
  } else {
    if (name.empty()) empty_.push_back(pairs_.size());
    else first_[name] = pairs_.size();
    pairs_.push_back({name, ScoreText(correct)});
  }
}

size_t WeekWinnerCount(const std::vector<Pair>& weekSorted) {
  if (weekSorted.empty()) return 0;
  size_t k = 1;
  while (k < weekSorted.size() && weekSorted[k].text == weekSorted[0].text) ++k;
  return k;
}

}  // namespace kz
