#include "door/zuzu/update.h"

namespace kz {

void UpdateZuzu(Door&) {}  // placeholder until the update exists
void FinishUpdate(Door&) {}

}  // namespace kz
