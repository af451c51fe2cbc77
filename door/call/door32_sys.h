// The DOOR32.SYS drop file of today's boards: its 11-line layout, and the
// connection it hands the door.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "door/call/caller_terminal.h"

namespace kz {

// What a DOOR32.SYS tells the door about the call.
struct Door32Sys {
  int commType = 0;                              // line 1: 0 local, 1 serial, 2 telnet
  int handle = -1;                               // line 2: the comm or socket descriptor
  int32_t dteRate = 0;                           // line 3: the line speed
  std::string callerName;                        // line 6, as read
  int minutesAllowed = 0;                        // line 9, 100 or more becomes 60
  TerminalType terminal = TerminalType::kPlain;  // line 10: plain for emulation 0, else ANSI
};

// The result of reading the layout: `problem` is empty when the file was
// read, else the lines that tell the sysop what is wrong with it.
struct Door32Read {
  Door32Sys sys;
  std::vector<std::string> problem;
};

// True when `path` names a file called DOOR32.SYS, in any letter case.
bool IsDoor32SysPath(std::string_view path);

// Reads the 11-line layout from the file's lines. A file of fewer than 11
// lines, or one whose comm type or handle cannot be read, is a problem.
Door32Read ParseDoor32Sys(const std::vector<std::string>& lines);

// The connection a DOOR32.SYS hands the door.
enum class Door32Line {
  kStdio,   // standard input and output, as in a FOSSIL call
  kSocket,  // the inherited socket descriptor, raw (telnet is the door's)
  kSerial,  // the inherited serial descriptor
};

// What a descriptor the board handed over is in the door's process.
enum class HandleKind {
  kClosed,  // not open
  kSocket,  // an open socket
  kOther,   // open, but no socket
};

// Looks at descriptor `fd` of the door's process (changes nothing).
HandleKind DescribeHandle(int fd);

// Picks the connection, `handle` being what sys.handle is: type 2 with an
// open socket descriptor is a socket, type 1 with an open descriptor a
// serial line; type 0, a handle of -1 or 0, or one that is not open, is
// standard input and output.
Door32Line ChooseDoor32Line(const Door32Sys& sys, HandleKind handle);

// ChooseDoor32Line with what DescribeHandle finds at sys.handle.
Door32Line ChooseDoor32Line(const Door32Sys& sys);

}  // namespace kz
