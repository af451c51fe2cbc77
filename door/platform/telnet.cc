#include "door/platform/telnet.h"

namespace kz {

using namespace telnet;

namespace {

// The options the door itself does: it echoes, and it never sends go-ahead.
bool DoorSupports(unsigned char option) { return option == kEcho || option == kSuppressGoAhead; }

// The only option the door lets the caller's side do.
bool CallerMaySupport(unsigned char option) { return option == kSuppressGoAhead; }

void Command(std::string& out, unsigned char verb, unsigned char option) {
  out += static_cast<char>(kIac);
  out += static_cast<char>(verb);
  out += static_cast<char>(option);
}

}  // namespace

std::string TelnetFilter::Offer() {
  std::string out;
  for (unsigned char option : {kEcho, kSuppressGoAhead}) {
    if (us_[option] || usPending_[option]) continue;
    usPending_[option] = true;
    Command(out, kWill, option);
  }
  return out;
}

// Answers only what changes an option's state, so two sides that each
// answer this way can never loop (a request for the state already in force
// gets no answer).
void TelnetFilter::Negotiate(unsigned char verb, unsigned char option, std::string& reply) {
  switch (verb) {
    case kDo:
      if (!DoorSupports(option)) {
        Command(reply, kWont, option);
      } else if (!us_[option]) {
        us_[option] = true;
        if (usPending_[option]) {
          usPending_[option] = false;  // the answer to our offer
        } else {
          Command(reply, kWill, option);
        }
      }
      break;
    case kDont:
      if (usPending_[option]) {
        usPending_[option] = false;  // our offer refused
      } else if (us_[option]) {
        us_[option] = false;
        Command(reply, kWont, option);
      }
      break;
    case kWill:
      if (!CallerMaySupport(option)) {
        Command(reply, kDont, option);
      } else if (!him_[option]) {
        him_[option] = true;
        Command(reply, kDo, option);
      }
      break;
    case kWont:
      if (him_[option]) {
        him_[option] = false;
        Command(reply, kDont, option);
      }
      break;
  }
}

void TelnetFilter::Receive(std::string_view in, std::string& data, std::string& reply) {
  for (size_t i = 0; i < in.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(in[i]);
    switch (state_) {
      case State::kData:
        if (b == kIac) {
          state_ = State::kIac;
        } else if (afterCr_ && (b == '\n' || b == '\0')) {
          afterCr_ = false;  // CR LF and CR NUL are one CR
        } else {
          data += static_cast<char>(b);
          afterCr_ = b == '\r';
        }
        break;
      case State::kIac:
        if (b == kIac) {
          data += static_cast<char>(kIac);
          afterCr_ = false;
          state_ = State::kData;
        } else if (b == kWill || b == kWont || b == kDo || b == kDont) {
          verb_ = b;
          state_ = State::kOption;
        } else if (b == kSb) {
          sbLength_ = 0;
          state_ = State::kSb;
        } else {
          state_ = State::kData;  // NOP, GA, AYT, IP, a stray SE...: dropped
        }
        break;
      case State::kOption:
        Negotiate(verb_, b, reply);
        state_ = State::kData;
        break;
      case State::kSb:
        if (b == kIac) {
          state_ = State::kSbIac;
        } else if (++sbLength_ > kMaxSubnegotiation) {
          state_ = State::kData;  // never ended: give the caller input back
        }
        break;
      case State::kSbIac:
        if (b == kSe) {
          state_ = State::kData;
        } else if (b == kIac) {
          state_ = ++sbLength_ > kMaxSubnegotiation ? State::kData : State::kSb;
        } else {
          // A command inside a subnegotiation: the subnegotiation was cut
          // short; take the byte as the command after IAC.
          state_ = State::kIac;
          --i;
        }
        break;
    }
  }
}

std::string TelnetFilter::Escape(std::string_view out) {
  std::string sent;
  sent.reserve(out.size());
  for (char c : out) {
    sent += c;
    if (static_cast<unsigned char>(c) == kIac) sent += c;
  }
  return sent;
}

}  // namespace kz
