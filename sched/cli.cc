/*
 * Turns the arguments into one of two jobs: compiling a schedule text to a file, or listing such a
 * file as text. RunSched picks the job; results go to out and complaints to err. It returns 0 on
 * success, 1 when a job fails and 2 when the arguments fit no form.
 */
#include "sched/cli.h"

#include "common/errors.h"
#include "common/files.h"
#include "sched/compile.h"
#include "sched/list.h"

namespace kz {

namespace {

const char kUsage[] =
    "usage: kz-sched SCHEDULE.TXT [NFL.TXT]   compile a schedule text (default NFL.TXT)\n"
    "       kz-sched -l [NFL.TXT]             list an NFL.TXT as schedule text\n"
    "\n"
    "A schedule text holds a line WEEK n before each week's games and one game\n"
    "a line, Visitor at Home. Blank lines and lines starting with # are skipped.\n";

// A note without a positive line number concerns the file as a whole, so the position is left out.
void Report(FILE* err, const std::string& file, const SchedNote& note, const char* kind,
            const char* unit) {
  if (note.line > 0)
    fprintf(err, "%s: %s %d: %s: %s\n", file.c_str(), unit, note.line, kind, note.text.c_str());
  else fprintf(err, "%s: %s: %s\n", file.c_str(), kind, note.text.c_str());
}

int Compile(const std::string& in, const std::string& outPath, FILE* out, FILE* err) {
  std::string text;
  try {
    text = ReadFile(in);
  } catch (const RunTimeError& e) {
    fprintf(err, "kz-sched: %s\n", e.what());
    return 1;
  }
  CompiledSchedule s = CompileSchedule(text);
  for (const auto& w : s.warnings) Report(err, in, w, "warning", "line");
  for (const auto& e : s.errors) Report(err, in, e, "error", "line");
  // Checked after all notes are printed, so one run shows every error, and before the write, so an
  // existing output file stays as it was. Warnings alone do not stop the write.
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

int List(const std::string& in, FILE* out, FILE* err) {
  auto found = FindFile(in);
  FILE* f = nullptr;
  try {
    // A file that is not found leaves f null for the check below; a RunTimeError from opening is
    // reported with its own text.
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
  fwrite(listing.text.data(), 1, listing.text.size(), out);
  for (const auto& w : listing.warnings) Report(err, in, w, "warning", "record");
  return 0;
}

}  // namespace

std::string SchedHelp() {
  return std::string(kUsage) +
         "Setting up: docs/boards.md (installed in share/kz-zuzu) and the README.\n";
}

int RunSched(const std::vector<std::string>& args, FILE* out, FILE* err) {
  if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
    fputs(SchedHelp().c_str(), out);
    return 0;
  }
  // Has to come before the count of arguments, or "-l NFL.TXT" would be compiled as a schedule
  // named -l.
  if (!args.empty() && args[0] == "-l") {
    if (args.size() > 2) {
      fputs(kUsage, err);
      return 2;
    }
    return List(args.size() == 2 ? args[1] : "NFL.TXT", out, err);
  }
  if (args.size() == 1 || args.size() == 2)
    return Compile(args[0], args.size() == 2 ? args[1] : "NFL.TXT", out, err);
  fputs(kUsage, err);
  return 2;
}

}  // namespace kz
