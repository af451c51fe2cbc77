#include "door/play/main_menu.h"

#include "door/call/sysop_keys.h"

namespace kz {

// Until the player flow exists the call ends honestly after the intro.
void MainMenu(Door& d) { EndCall(d); }

}  // namespace kz
