#!/usr/bin/env python3
"""The code's shape, in figures: what the door's declarations take, who
writes the error log, where the code decides whether a caller is on a line
and where it puts the weekly update together, the libraries each door
folder builds into and what kz-spy links, the lines of each folder, and the
deepest chain of calls below the screen loop.

Run after `make` (it reads build/ for the libraries):
python3 bench/layout.py [SOURCE-DIR]"""

import glob
import json
import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(
    os.path.dirname(os.path.abspath(__file__)))
BUILD = os.environ.get("KZ_BUILD", os.path.join(ROOT, "build"))
DOOR_FOLDERS = ["platform", "call", "pool", "screens"]
FOLDERS = ["common", "door"] + ["door/" + f for f in DOOR_FOLDERS] + [
    "admin", "bulletin", "maint", "sched", "spy", "league"]


def sources(folder, pattern, tests=False, deep=True):
    """The files of `folder` (and below when `deep`) that match `pattern`,
    with or without the tests and their helpers."""
    found = glob.glob(os.path.join(ROOT, folder, "**" if deep else "", pattern),
                      recursive=deep)
    helper = re.compile(r"(_test\.(cc|h)|/test_[a-z_]*\.h|/fake_test_[a-z_]*\.cc)$")
    return sorted(f for f in found if bool(helper.search(f)) == tests)


def code_lines(path):
    """The lines of `path` with the comments taken out."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return [re.sub(r"//.*", "", line) for line in text.split("\n")]


def rel(path):
    return os.path.relpath(path, ROOT)


def call_declarations():
    """The door's declarations in headers that take the whole call (`Door&`,
    its copy aside); and every header line that names it."""
    take = re.compile(r"[(,]\s*(const\s+)?Door&|function<void\(Door&\)>")
    door, every = [], []
    for path in sources(".", "*.h") + sources(".", "*.h", tests=True):
        for n, line in enumerate(code_lines(path), 1):
            if "Door&" in line:
                every.append(f"{rel(path)}:{n}")
            if (take.search(line) and "Door(const Door&)" not in line and
                    rel(path).startswith("door/") and "/test_" not in path):
                door.append(f"{rel(path)}:{n}")
    return door, every


def grep(folders, pattern, tests=False):
    """The code lines of `folders` that match `pattern`."""
    hits = []
    for folder in folders:
        paths = ([os.path.join(ROOT, folder)] if folder.endswith(".cc") else
                 sources(folder, "*.cc", tests) + sources(folder, "*.h", tests))
        for path in paths:
            for n, line in enumerate(code_lines(path), 1):
                if re.search(pattern, line):
                    hits.append(f"{rel(path)}:{n}")
    return hits


def libraries():
    """For each door folder, the libraries its objects go into; and the
    libraries kz-spy links."""
    per_folder = {}
    objects = []
    commands = os.path.join(BUILD, "compile_commands.json")
    if os.path.exists(commands):
        with open(commands) as f:
            objects = [os.path.relpath(os.path.join(e["directory"], re.search(
                r" -o (\S+)", e["command"]).group(1)), BUILD) for e in json.load(f)]
    for folder in DOOR_FOLDERS:
        libs = set()
        for obj in objects:
            if not obj.startswith("door/"):
                continue
            target = re.search(r"/([^/]+)\.dir/", obj).group(1)
            if f"/{folder}/" in obj and not target.endswith("_test") and target != "kz-zuzu":
                libs.add(target)
        per_folder[folder] = sorted(libs)
    spy = []
    link = os.path.join(BUILD, "spy", "CMakeFiles", "kz-spy.dir", "link.txt")
    if os.path.exists(link):
        with open(link) as f:
            spy = sorted(set(re.findall(r"lib(kz_[a-z_]+)\.a", f.read())))
    return per_folder, spy


def folder_lines(folder):
    deep = folder != "door"
    own = sum(len(open(p, errors="replace").readlines())
              for p in sources(folder, "*.cc", deep=deep) + sources(folder, "*.h", deep=deep))
    tests = sum(len(open(p, errors="replace").readlines())
                for p in sources(folder, "*.cc", True, deep) + sources(folder, "*.h", True, deep))
    return own, tests


DEFINITION = re.compile(r"^(?:[\w:<>,&*\[\] ]+?\s+[&*]?)?((?:\w+::)?~?\w+)\(([^;]*)$")
KEYWORDS = {"if", "for", "while", "switch", "return", "catch", "sizeof", "static_cast"}


def functions(folder="door"):
    """The functions of `folder` (name -> the names it calls), from the
    top-level definitions of its sources."""
    bodies = {}
    for path in sources(folder, "*.cc"):
        lines = code_lines(path)
        name, body, depth = None, [], 0
        for line in lines:
            if name is None:
                m = DEFINITION.match(line)
                if m and not line.startswith((" ", "}", "#")) and m.group(1) not in KEYWORDS:
                    name, body, depth = m.group(1).split("::")[-1], [], 0
                    pending = line
                    if "{" not in line:
                        continue
                    line = pending
                else:
                    continue
            body.append(line)
            depth += line.count("{") - line.count("}")
            if depth <= 0 and "{" in "".join(body):
                bodies.setdefault(name, set()).update(
                    re.findall(r"\b([A-Z]\w*)\s*\(", " ".join(body[1:])))
                name = None
    return {k: {c for c in v if c in bodies and c != k} for k, v in bodies.items()}


def deepest_chain(graph, start):
    """The longest chain of calls from `start` that repeats no function."""
    best = []

    def walk(node, path):
        nonlocal best
        if len(path) > len(best):
            best = list(path)
        for callee in sorted(graph.get(node, ())):
            if callee not in path and len(path) < 40:
                path.append(callee)
                walk(callee, path)
                path.pop()

    walk(start, [start])
    return best


def main():
    door, every = call_declarations()
    print(f"Declarations taking the call (Door&) in door/'s headers: {len(door)}; "
          f"header lines naming it, tests included: {len(every)}")
    for d in door:
        print("    " + d)
    terminal = os.path.join(ROOT, "door/call/terminal.h")
    holds = any(re.search(r"\bDoor\b", line) for line in code_lines(terminal))
    print("Terminal holds a reference to the call: " + ("yes" if holds else "no"))
    writers = grep(["common", "door", "bulletin", "maint", "admin", "league"],
                   r"AppendFile\([^;]*(ErrorLog|newName|[.](err|ERR)\")")
    print(f"Error-log writers (appends to the error log): {len(writers)}: " + ", ".join(writers))
    remote = grep(["door"], r"localSession|comPort\s*[!=]=\s*0")
    print(f"Places that decide whether a caller is on a line: {len(remote)}: " + ", ".join(remote))
    answers = grep(["door"], r"\bbool (CallerOnLine|RemoteCall)\(.*\{")
    print(f"Functions that answer it: {len(answers)}: " + ", ".join(answers))
    update = set()
    # The callers in door/ and admin/, and common/'s one step for them.
    for hit in grep(["door", "admin", "common/week_update.cc"],
                    r"\b(UpdateRequest|ScoreWeek|EmptyNextPicksFile|"
                    r"WeekAfterUpdate|DrawComputerPicks|UpdateZuzu)\b"):
        path, n = hit.split(":")
        if path.endswith(".cc") and code_lines(os.path.join(ROOT, path))[int(n) - 1][:1] == " ":
            update.add(path)
    print(f"Places that assemble the weekly update: {len(update)}: " + ", ".join(sorted(update)))
    per_folder, spy = libraries()
    for folder, libs in per_folder.items():
        print(f"door/{folder} builds into: {', '.join(libs) or '(not built yet)'}")
    print(f"kz-spy links: {', '.join(spy) or '(not built yet)'}")
    print("Lines per folder (code, tests):")
    for folder in FOLDERS:
        own, tests = folder_lines(folder)
        print(f"    {folder + ('/ (top)' if folder == 'door' else '/'):<16} {own:6} {tests:6}")
    chain = deepest_chain(functions("door/screens"), "RunScreens")
    print(f"Deepest chain of the screens' own calls: {len(chain) - 1} calls: " + " -> ".join(chain))
    chain = deepest_chain(functions(), "RunScreens")
    print(f"Deepest call chain below the screen loop, down to the platform: {len(chain) - 1} "
          "calls: " + " -> ".join(chain))


if __name__ == "__main__":
    main()
