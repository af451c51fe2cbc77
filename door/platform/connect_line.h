// The caller's line when the board listens for its door: the door connects
// to the board's loopback port and the connection carries the caller's
// bytes raw both ways (the board speaks telnet to the caller itself).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "door/platform/line.h"

namespace kz {

// Where to connect: a numeric loopback address and a port.
struct ConnectTarget {
  std::string host;  // "127.0.0.1" (any of 127.0.0.0/8) or "::1"
  int port = 0;      // 1 to 65535
};

// Reads "HOST:PORT" ("[::1]:PORT" or "::1:PORT" for IPv6); nullopt unless
// the host is a loopback address written as numbers and the port a number
// from 1 to 65535. A door never connects anywhere else.
std::optional<ConnectTarget> ParseConnectTarget(std::string_view text);

// The line over a connection to `request.connectTo` (not yet made; Open
// connects, answering kFossilSignature, and throws RunTimeError 57 naming
// the address when it cannot).
std::unique_ptr<Line> MakeConnectLine(const LineRequest& request);

}  // namespace kz
