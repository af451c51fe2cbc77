// kz-maint CONFIG: the pool's daily maintenance run.
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/calendar.h"
#include "common/console.h"
#include "common/options.h"
#include "common/program_info.h"
#include "common/text.h"
#include "maint/maint.h"

namespace {

constexpr char kUsage[] = "Usage: kz-maint CONFIG-FILE\n";
constexpr char kAbout[] =
    "The pool's daily maintenance: keeps the day count in WEEK.NOW in step\n"
    "with the calendar, and marks the week for its update once it has run out.\n"
    "Run it exactly once a day, after midnight, in the pool directory (cron).\n"
    "Setting up: docs/boards.md (installed in share/kz-zuzu) and the README.\n";

}  // namespace

int main(int argc, char** argv) {
  if (kz::ShowProgramInfo(argc, argv, "kz-maint", std::string(kUsage) + kAbout)) return 0;
  kz::OptionWords words = kz::ParseOptions({argv + (argc > 0 ? 1 : 0), argv + argc}, {});
  if (!words.error.empty()) {
    // Refused before anything is opened; kz-maint always exits 0.
    kz::ShowUsageError("kz-maint", words.error, kUsage);
    return 0;
  }
  // A closed output pipe must not stop the run before WEEK.NOW is written.
  signal(SIGPIPE, SIG_IGN);
  // Past a file-size limit a write fails and is reported like a full disk.
  signal(SIGXFSZ, SIG_IGN);
  const std::string cmdTail = kz::JoinArgs(words.rest);
  const double scale = kz::PauseScale(std::getenv(kz::kPauseScaleVariable));
  kz::AnsiConsole screen(stdout);
  kz::MaintHost host{screen, kz::LocalNow, [scale](double seconds) {
                       std::this_thread::sleep_for(std::chrono::duration<double>(seconds * scale));
                     }};
  return kz::RunMaintenance(cmdTail, host);
}
