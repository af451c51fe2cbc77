// The sysop's view of a running call: the door's local screen offered on a
// Unix socket in the pool directory, and the keys of the sysop watching it
// with kz-spy. Nothing here ever blocks the call.
#pragma once

#include <poll.h>
#include <sys/types.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "door/platform/host.h"
#include "door/platform/local_screen.h"
#include "door/platform/spy_protocol.h"

namespace kz {

// The door's end of the spy socket.
class SpyServer {
 public:
  SpyServer() = default;
  // Closes as Close does.
  ~SpyServer() { Close(); }
  SpyServer(const SpyServer&) = delete;
  SpyServer& operator=(const SpyServer&) = delete;

  // Creates this call's socket in the current directory, usable only by the
  // door's own user; false (and no spy) when it cannot.
  bool Open();
  // Closes every connection and removes the socket; harmless when repeated.
  void Close();
  // True while the socket is there.
  bool IsOpen() const { return listenFd_ >= 0; }
  // The socket's name, for messages and tests.
  const std::string& Name() const { return name_; }

  // The text kz-spy lists for this call (the caller, the node...).
  void SetInfo(std::string info) { info_ = std::move(info); }

  // Adds what a sleeping wait should poll for the spies.
  void AddPollFds(std::vector<pollfd>& fds) const;
  // Takes new spies and their keys and sends the screen when it changed,
  // as far as each socket takes it without waiting.
  void Serve(const LocalScreen& screen);
  // The next key a spy pressed, Key::None when none.
  Key ReadKey();
  // True when the key last read came from a spy still attached: its shell
  // then runs in that spy's terminal.
  bool KeyFromSpy() const;
  // Has the spy that pressed the last key run the sysop's shell and waits
  // until it ended, the spy left, or `endRequested` says the call is over.
  // False when no spy is there to run it.
  bool RunShell(const LocalScreen& screen, const std::function<bool()>& endRequested);

  // Spies attached at once, and keys held for the door, at most: further
  // spies are turned away and further keys dropped.
  static constexpr int kMaxSpies = 4;
  static constexpr size_t kMaxKeys = 64;

 private:
  // One attached spy.
  struct Spy {
    int fd = -1;
    spy::MessageReader in{8};  // key messages are short
    std::string out;           // bytes not yet taken by the socket
    std::string lastScreen;    // the screen payload last queued
  };

  void Accept();          // takes the spies waiting to attach
  bool ReadFrom(Spy& s);  // false when the spy is gone
  bool Flush(Spy& s);     // false when the spy is gone
  void Drop(size_t i);    // closes spy i and forgets its keys

  int listenFd_ = -1;
  pid_t ownerPid_ = -1;  // a forked child never removes the socket
  std::string name_;
  std::string info_;
  std::vector<Spy> spies_;
  std::deque<std::pair<Key, int>> keys_;  // each key with its spy's socket
  int lastKeyFd_ = -1;                    // the spy whose key ReadKey gave last
  bool shellDone_ = false;
};

}  // namespace kz
