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

struct FakeConsoleHost {
  // The clock stands at `now` until a test moves it.
  explicit FakeConsoleHost(DateTime now) : clock(now) {}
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

  char* buffer = nullptr;
  size_t size = 0;
  FILE* stream = open_memstream(&buffer, &size);
  AnsiConsole console{stream, false};
  DateTime clock;
  std::vector<double> pauses;
  ConsoleHost host{console, [this] { return clock; }, [this](double s) { pauses.push_back(s); }};
};

}  // namespace kz
