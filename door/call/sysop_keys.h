// The sysop's keys and status rows, and the normal end of a call.
#pragma once

#include "door/call/door.h"
#include "door/call/host.h"

namespace kz {

// Polls the sysop's keyboard and runs the action of a trapped key (chat,
// return to BBS, shell, time up or down). Called inside every wait.
void ServeSysopKeys(Door& d);

// Runs the action of a trapped key; false when `key` is not trapped.
bool RunTrappedKey(Door& d, Key key);

void SysopChat(Door& d);
[[noreturn]] void ReturnToBbs(Door& d);
void DosShell(Door& d);
void AddTime(Door& d);
void RemoveTime(Door& d);

// Rewrites the minutes left on status row 24 when they changed.
void ShowTimeLeft(Door& d);

// The normal end of a call: farewell line, pause, end (throws CallEnded).
[[noreturn]] void EndCall(Door& d);

}  // namespace kz
