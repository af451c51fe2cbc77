// Tests only: a console program's outside world in memory: the screen as
// the code page 437 bytes drawn, a clock standing still, pauses only noted.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/console_host.h"
#include "common/console_model.h"

namespace kz {

// A run's host whose screen, clock and pauses a test reads back.
struct FakeConsoleHost {
  // The clock stands at `now` until a test moves it.
  explicit FakeConsoleHost(DateTime now) : clock(now) {}
  // One screen buffer each: not copied.
  FakeConsoleHost(const FakeConsoleHost&) = delete;
  FakeConsoleHost& operator=(const FakeConsoleHost&) = delete;
  ~FakeConsoleHost() {
    fclose(stream);
    free(buffer);
  }

  // The bytes drawn so far.
  std::string Output() {
    fflush(stream);
    return std::string(buffer, size);
  }
  // The screen those bytes leave.
  ConsoleModel Screen() { return ConsoleModel(Output()); }

  char* buffer = nullptr;  // the drawn bytes
  size_t size = 0;
  FILE* stream = open_memstream(&buffer, &size);  // the console's output
  AnsiConsole console{stream, false};             // code page 437, no UTF-8
  DateTime clock;                                 // what `now` answers
  std::vector<double> pauses;                     // every pause asked, in seconds
  // What the program under test is given.
  ConsoleHost host{console, [this] { return clock; }, [this](double s) { pauses.push_back(s); }};
};

}  // namespace kz
