#include "door/zuzu/week_state.h"

namespace kz {

void InitWeekState(Door&) {}  // placeholder until the week state exists

}  // namespace kz
