// The sysop's keys and the minutes left on the status rows.
#pragma once

#include "door/call/door.h"
#include "door/platform/host.h"

namespace kz {

// Polls the sysop's keyboard and runs the action of a trapped key (chat,
// return to BBS, shell, time up or down). Called inside every wait.
void ServeSysopKeys(Door& d);

// Runs the action of a trapped key; false when `key` is not trapped.
bool RunTrappedKey(Door& d, Key key);

// F7: a chat between sysop and caller until the sysop leaves it; chatting
// time is not charged to the call.
void SysopChat(Door& d);
// F10: sends the caller back to the board and ends the call.
[[noreturn]] void ReturnToBbs(Door& d);
// Alt+D: a shell for the sysop; the call goes on when it ends.
void DosShell(Door& d);
// Up arrow: five more minutes for the call.
void AddTime(Door& d);
// Down arrow: five minutes fewer.
void RemoveTime(Door& d);

// Rewrites the minutes left on status row 24 when they changed.
void ShowTimeLeft(Door& d);

}  // namespace kz
