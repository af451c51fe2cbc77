#include "door/call/door_guards.h"
#include "door/call/test_call.h"
#include "door/platform/telnet.h"
#include "fuzz/fuzz_targets.h"

namespace kz {

void FuzzCallerInput(std::string_view bytes) {
  ClearDirectory();
  // The same bytes off a telnet socket, in reads of every few bytes: the
  // filter takes out the protocol and never makes data of its own.
  TelnetFilter filter;
  std::string data, reply;
  for (size_t at = 0, step = 1; at < bytes.size(); at += step, step = step % 7 + 1)
    filter.Receive(bytes.substr(at, step), data, reply);
  Require(data.size() <= bytes.size(), "the telnet filter made data");

  // The caller's bytes at the door's prompts, then the sysop sends the
  // caller back to the board: whatever came before, that key still works.
  TestCall call;
  call.host.KeepCarrier();
  // In pieces, as a line delivers them (the fake takes each piece's bytes
  // from its front).
  for (size_t at = 0; at < bytes.size(); at += 4096)
    call.host.CallerSends(std::string(bytes.substr(at, 4096)));
  call.host.SysopPresses(Key::F10);
  bool ended = call.Run([](Door& d) {
    for (;;) {
      Require(d.Out.AskAsTyped("Your Choice : ").size() <= 255,
              "an answer longer than 255 characters");
    }
  });
  Require(ended, "the prompts returned");
  Require(call.host.Sent().find("Sysop has requested that you return to ") != std::string::npos,
          "the sysop's key was not served after the caller's bytes");
}

}  // namespace kz
