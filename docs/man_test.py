#!/usr/bin/env python3
"""Every program's manual page lists each option, command and variable its
--help names, has the sections a sysop looks for, and renders with
`man -l` without a warning (as lintian renders it).

Usage: docs/man_test.py BUILD MAN-DIR   (exit 77: no man on this machine)
"""
import glob
import os
import re
import shutil
import subprocess
import sys

SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "FILES", "EXIT STATUS", "EXAMPLES"]
# An option is a word of its own that begins with a dash; a variable is
# KZ_ and capitals; a command of kz-pool is the word after CONFIG-FILE.
OPTION = re.compile(r"(?<![\w-])(--?[a-z][a-z0-9-]*)")
VARIABLE = re.compile(r"\bKZ_[A-Z_]+\b")
COMMAND = re.compile(r"CONFIG-FILE ([a-z][a-z-]+)")


def render(page, warnings):
    """The page as man shows it, on one wide line each paragraph; with
    `warnings`, what man and groff say on standard error instead."""
    env = dict(os.environ, MANWIDTH="1000", LC_ALL="C.UTF-8", MAN_KEEP_FORMATTING="")
    args = ["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page] if warnings \
        else ["man", "-l", page]
    run = subprocess.run(args, env=env, capture_output=True, text=True)
    return run.stderr if warnings else run.stdout


def names_in_help(text):
    found = set(OPTION.findall(text)) | set(VARIABLE.findall(text)) | set(COMMAND.findall(text))
    return found | {"--help", "--version"}


def main():
    build, man_dir = sys.argv[1], sys.argv[2]
    if shutil.which("man") is None:
        print("man_test: no man here; the pages are not checked")
        sys.exit(77)
    pages = sorted(glob.glob(os.path.join(man_dir, "*.1")))
    failures = []
    programs = [os.path.basename(p)[:-2] for p in pages]
    for expected in ["kz-zuzu", "kz-maint", "kz-bull", "kz-sched", "kz-spy", "kz-pool", "kz-league"]:
        if expected not in programs:
            failures.append("%s has no manual page" % expected)
    for page, program in zip(pages, programs):
        exe = os.path.join(build, program)
        if not os.path.exists(exe):
            failures.append("%s: no program %s in %s" % (page, program, build))
            continue
        help_text = subprocess.run([exe, "--help"], capture_output=True, text=True).stdout
        shown = render(page, False)
        # The page names the program in its header as man shows it.
        if not shown.startswith(program.upper() + "(1)"):
            failures.append("%s: header %r" % (program, shown[:40]))
        for section in SECTIONS:
            if not re.search(r"^%s$" % section, shown, re.M):
                failures.append("%s: no %s section" % (program, section))
        words = set(re.findall(r"[\w.:=-]+", shown))
        for name in sorted(names_in_help(help_text)):
            if name not in words and not any(w.startswith(name + "=") for w in words):
                failures.append("%s: --help names %s, the page does not" % (program, name))
        said = render(page, True)
        if said.strip():
            failures.append("%s: man warns: %s" % (program, said.strip()))
    if failures:
        print("\n".join(failures), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
