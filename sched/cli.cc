/*
 * Reads the kz-sched command line and runs one of two jobs: compiling a schedule text into a
 * season file, or listing a season file back as text. RunSched settles the usage first, so a bad
 * command line returns 2 before either job starts; the jobs themselves return 0 or 1. Results go
 * to `out` and every complaint to `err`, so a redirected listing stays free of warnings.
 */
#include "sched/cli.h"

#include "common/errors.h"
#include "common/files.h"
#include "common/options.h"
#include "common/output_paths.h"
#include "common/schedule_file.h"
#include "sched/compile.h"
#include "sched/list.h"

namespace kz {

namespace {

const char kUsage[] =
    "Usage: kz-sched SCHEDULE.TXT [NFL.TXT]\n"
    "       kz-sched -l [NFL.TXT]\n";

const char kAbout[] =
    "Compiles a schedule text into the season file (default NFL.TXT), or with\n"
    "-l lists a season file back as schedule text.\n"
    "A schedule text holds a line WEEK n before each week's games and one game\n"
    "a line, Visitor at Home. Blank lines and lines starting with # are skipped.\n";

constexpr KnownOption kSchedOptions[] = {{"-l", ""}};

void Report(FILE* err, const std::string& file, const SchedNote& note, const char* kind,
            const char* unit) {
  if (note.line > 0)
    fprintf(err, "%s: %s %d: %s: %s\n", file.c_str(), unit, note.line, kind, note.text.c_str());
  else fprintf(err, "%s: %s: %s\n", file.c_str(), kind, note.text.c_str());
}

// All checks come before the write: an unreadable text, a clashing output name or a single error
// returns 1 with `outPath` untouched. Warnings alone do not stop the write.
int Compile(const std::string& in, const std::string& outPath, FILE* out, FILE* err) {
  std::string text;
  try {
    text = ReadFile(in);
  } catch (const RunTimeError& e) {
    fprintf(err, "kz-sched: %s\n", e.what());
    return 1;
  }
  // Written over the schedule only: never over another pool file or the text.
  if (std::string clash = OutputPathClash(outPath, "", {in}, kScheduleFile); !clash.empty()) {
    fprintf(err, "kz-sched: %s: nothing written\n", clash.c_str());
    return 1;
  }
  CompiledSchedule s = CompileSchedule(text);
  for (const auto& w : s.warnings) Report(err, in, w, "warning", "line");
  for (const auto& e : s.errors) Report(err, in, e, "error", "line");
  if (!s.errors.empty()) {
    fprintf(err, "kz-sched: %zu error(s); %s not written\n", s.errors.size(), outPath.c_str());
    return 1;
  }
  try {
    WriteFileAtomic(outPath, s.bytes);
  } catch (const RunTimeError& e) {
    fprintf(err, "kz-sched: %s\n", e.what());
    return 1;
  }
  fprintf(out, "%s: %d weeks, %d games written\n", outPath.c_str(), s.weeks, s.games);
  return 0;
}

// `f` stays null when no file is found, which leads to the "cannot open" message; a file that is
// found but refused is reported from the exception instead.
int List(const std::string& in, FILE* out, FILE* err) {
  auto found = FindFile(in);
  FILE* f = nullptr;
  try {
    if (found) f = OpenPlainStream(*found);
  } catch (const RunTimeError& e) {
    fprintf(err, "kz-sched: %s\n", e.what());
    return 1;
  }
  if (!f) {
    fprintf(err, "kz-sched: cannot open %s\n", in.c_str());
    return 1;
  }
  ScheduleListing listing = ListSchedule(f);
  fclose(f);
  // Written by length, so a zero byte inside a record cannot cut the listing short.
  fwrite(listing.text.data(), 1, listing.text.size(), out);
  // Warnings leave the status at 0, since the listing itself was produced.
  for (const auto& w : listing.warnings) Report(err, in, w, "warning", "record");
  return 0;
}

}  // namespace

std::string SchedHelp() {
  return std::string(kUsage) + kAbout +
         "Setting up: docs/boards.md (installed in share/kz-zuzu) and the README.\n";
}

int RunSched(const std::vector<std::string>& args, FILE* out, FILE* err) {
  if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
    fputs(SchedHelp().c_str(), out);
    return 0;
  }
  const OptionWords words = ParseOptions(args, kSchedOptions);
  const std::vector<std::string>& rest = words.rest;
  const bool list = !words.given.empty();
  std::string error = words.error;
  // Only the first fault is kept. With -l one name may follow, otherwise two: the text and the
  // output.
  if (error.empty() && rest.size() > (list ? 1u : 2u)) error = "too many arguments";
  if (error.empty() && !list && rest.empty()) error = "no schedule text named";
  if (!error.empty()) {
    fprintf(err, "kz-sched: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (list) return List(rest.empty() ? "NFL.TXT" : rest[0], out, err);
  return Compile(rest[0], rest.size() == 2 ? rest[1] : "NFL.TXT", out, err);
}

}  // namespace kz
