// FidoNet-technology addresses, zone:net/node with an optional .point, as
// the boards' mailers name each other.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kz {

// One board's address; point 0 is the node itself.
struct FtnAddress {
  int zone = 0;
  int net = 0;
  int node = 0;
  int point = 0;
  auto operator<=>(const FtnAddress&) const = default;
};

// Reads "zone:net/node" or "zone:net/node.point" (decimal, no blanks;
// zone 1 to 4095, the others 0 to 65535, the mailer's flow-file names hold
// no more); nullopt for anything else.
std::optional<FtnAddress> ParseFtnAddress(std::string_view text);

// The address as the mailer writes it: "2:5020/100", ".1" added for a point.
std::string AddressText(const FtnAddress& address);

}  // namespace kz
