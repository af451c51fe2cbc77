// The telnet protocol on a raw socket line: what the door offers, what it
// answers, and the protocol bytes taken out of the caller's input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kz {

// Telnet command and option bytes the door knows by name.
namespace telnet {
inline constexpr unsigned char kSe = 240;
inline constexpr unsigned char kSb = 250;
inline constexpr unsigned char kWill = 251;
inline constexpr unsigned char kWont = 252;
inline constexpr unsigned char kDo = 253;
inline constexpr unsigned char kDont = 254;
inline constexpr unsigned char kIac = 255;
inline constexpr unsigned char kEcho = 1;
inline constexpr unsigned char kSuppressGoAhead = 3;
}  // namespace telnet

// A pure filter between the socket and the door: no I/O of its own. Its
// state carries over between reads, so a sequence split across reads, or
// one that never ends, is handled with constant memory.
class TelnetFilter {
 public:
  // The bytes the door sends first: IAC WILL ECHO, IAC WILL SUPPRESS-GO-AHEAD.
  std::string Offer();

  // Takes bytes read from the socket: the caller's data bytes are appended
  // to `data`, the door's protocol answers to `reply` (to be sent as is).
  void Receive(std::string_view in, std::string& data, std::string& reply);

  // The door's data as it goes on the socket: a byte 255 doubled.
  static std::string Escape(std::string_view out);

  // A subnegotiation longer than this is taken as broken: the filter stops
  // skipping and takes what follows as data again.
  static constexpr int kMaxSubnegotiation = 1024;

 private:
  enum class State { kData, kIac, kOption, kSb, kSbIac };

  // Answers one WILL/WONT/DO/DONT of the caller's side.
  void Negotiate(unsigned char verb, unsigned char option, std::string& reply);

  State state_ = State::kData;
  unsigned char verb_ = 0;  // WILL/WONT/DO/DONT awaiting its option byte
  bool afterCr_ = false;    // a LF or NUL right after a CR is dropped
  int sbLength_ = 0;        // bytes of the subnegotiation skipped so far
  // Per option: the door does it (after WILL agreed), the caller does it.
  bool us_[256] = {};
  bool him_[256] = {};
  // Options the door has asked for and awaits an answer on.
  bool usPending_[256] = {};
};

}  // namespace kz
