#include "door/zuzu/scoreboard.h"

namespace kz {

void Scoreboard(Door&) {}  // placeholder until the scoreboards exist

}  // namespace kz
