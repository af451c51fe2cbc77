#!/usr/bin/env python3
"""The pool's figures side by side, in one run, on this machine:

  update    the weekly update (kz-bench --update, a fresh process per run)
            at 1k, 10k, 30k and 100k players x 16 games (BENCH_LARGE=1: also
            300k and 1M), median of several runs taken in rounds across the
            sizes, next to an SQLite reference doing the same work as
            set-based SQL in one transaction, the scores worked out by SQL
            (Python's sqlite3, WAL, synchronous=FULL), and next to the floor
            (kz-update-floor: read the picks and the standings, write the
            standings, one fsync); the growth exponent fitted over the sizes
            from 10k (from 100k with BENCH_LARGE=1); the syncs of every kind
            ("10+3": 10 syncs, and 3 files whose writing was started early,
            which nothing waits for) and the bytes written per update
            (counted by kz-sync-counter.so, preloaded), against the bytes of
            new contents; the update's peak resident memory against its
            output
  season    kz-pool correct and kz-bull --html in pools of 10k and 100k
            players x 2 and 10 scored weeks: time and peak resident memory
  call      a whole results-entry call of the real door (1k players): its
            syncs and bytes written, and its writes to the caller against
            the lines the caller got
  door      the door's peak resident memory (VmHWM) in the middle of a week
            of 100k players, after the games, the scoreboards and the
            instructions (limit 8 MB)
  start     fork to the caller's first byte, median of 120 starts, next to a
            minimal C program making the same reads (kz-start-floor)

Run after `make`: python3 bench/table.py (make bench runs it); BENCH_PARTS=update,season
measures only those parts."""

import math
import os
import re
import shutil
import socket
import sqlite3
import statistics
import struct
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import door_memory
import door_run as run

BENCH = os.path.join(run.BUILD, "bench", "kz-bench")
COUNTER = os.path.join(run.BUILD, "bench", "kz-sync-counter.so")
FLOOR = os.path.join(run.BUILD, "bench", "kz-start-floor")
UPDATE_FLOOR = os.path.join(run.BUILD, "bench", "kz-update-floor")
POOL = os.path.join(run.BUILD, "kz-pool")
BULL = os.path.join(run.BUILD, "kz-bull")
PEAK_RUN = os.path.join(run.BUILD, "bench", "kz-peak-run")
LARGE = os.environ.get("BENCH_LARGE") == "1"
SIZES = [(1000, 9), (10000, 7), (30000, 7), (100000, 7)]  # players, runs
LARGE_SIZES = [(300000, 5), (1000000, 3)]  # with BENCH_LARGE=1
SEASON_SIZES = [(10000, 2), (10000, 10), (100000, 2), (100000, 10)]  # players, weeks
SEASON_RUNS = 3
SYNC_KINDS = ["fsync", "fdatasync", "sync_file_range", "msync", "sync", "syncfs"]
WEEK = 9


class Counts:
    """The counts kz-sync-counter.so keeps in a mapped file."""

    def __init__(self, path):
        with open(path, "rb") as f:
            values = struct.unpack("10Q", f.read(80))
        self.syncs = dict(zip(SYNC_KINDS, values[:6]))
        self.writes, self.bytes, self.other_writes = values[6], values[7], values[8]
        # Writing started early (sync_file_range, SYNC_FILE_RANGE_WRITE
        # alone): nothing waits for it, the syncs still do.
        self.started = values[9]

    def total_syncs(self):
        return sum(self.syncs.values())


def counted_env(count_file, env=None):
    env = dict(env if env is not None else os.environ)
    env["LD_PRELOAD"] = COUNTER
    env["KZ_COUNT_FILE"] = count_file
    return env


def snapshot(d):
    files = {}
    for name in os.listdir(d):
        path = os.path.join(d, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                files[name] = f.read()
    return files


def new_contents(before, after):
    """Bytes of new contents: each file changed, whole, or what was appended."""
    total = 0
    for name, data in after.items():
        old = before.get(name)
        if old == data:
            continue
        if old is not None and data.startswith(old):
            total += len(data) - len(old)
        else:
            total += len(data)
    return total


def read_pairs(path):
    """The quoted records of a pool file as (name, text) pairs."""
    pairs = []
    if not os.path.exists(path):
        return pairs
    with open(path, "rb") as f:
        for line in f.read().split(b"\r\n"):
            if line:
                a, b = line.split(b'","')
                pairs.append((a[1:].decode("latin-1"), b[:-1].decode("latin-1")))
    return pairs


# ---------------------------------------------------------------- update

def kz_update(pool):
    """One update in `pool` (already written): ms, peak KiB, Counts."""
    count_file = os.path.join(pool, "..", os.path.basename(pool) + ".counts")
    out = subprocess.run([BENCH, "--update"], cwd=pool, env=counted_env(count_file),
                         capture_output=True, text=True, check=True).stdout
    m = re.search(r"ms=([\d.]+) peak_kib=(\d+)", out)
    counts = Counts(count_file)
    os.unlink(count_file)
    return float(m.group(1)), int(m.group(2)), counts


def sqlite_setup(pool, db_path):
    """The same pool in an SQLite database, before the timed update."""
    db = sqlite3.connect(db_path, isolation_level=None)
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("PRAGMA synchronous=FULL")
    db.executescript("""
        CREATE TABLE standings (pos INTEGER PRIMARY KEY, name TEXT, total INTEGER);
        CREATE INDEX standings_name ON standings (name);
        CREATE TABLE standings_out (pos INTEGER PRIMARY KEY, name TEXT, total INTEGER);
        CREATE TABLE picks (week INTEGER, pos INTEGER, name TEXT, picks TEXT);
        CREATE TABLE weekly (pos INTEGER PRIMARY KEY, name TEXT, score INTEGER);
        CREATE TABLE wins (name TEXT PRIMARY KEY, weeks INTEGER);
        CREATE TABLE wins_copy (name TEXT, weeks INTEGER);
        CREATE TABLE log (week INTEGER, text TEXT);
        CREATE TABLE pool_bak (week INTEGER, pos INTEGER, name TEXT, total INTEGER);
        CREATE TABLE week_bak (week INTEGER, pos INTEGER, name TEXT, picks TEXT);
        CREATE TABLE week_now (week INTEGER, status TEXT, day INTEGER);
    """)
    db.execute("BEGIN")
    db.executemany("INSERT INTO standings (name, total) VALUES (?, ?)",
                   [(n, int(t or 0)) for n, t in read_pairs(os.path.join(pool, "KZ-ZUZU.DAT"))])
    db.executemany("INSERT INTO picks VALUES (?, ?, ?, ?)",
                   [(WEEK, i, n, p) for i, (n, p)
                    in enumerate(read_pairs(os.path.join(pool, "WEEK%d.DAT" % WEEK)))])
    db.executemany("INSERT INTO weekly (name, score) VALUES (?, ?)",
                   [(n, int(t or 0)) for n, t in read_pairs(os.path.join(pool, "WEEKLY.DAT"))])
    db.executemany("INSERT INTO wins VALUES (?, ?)",
                   [(n, int(t)) for n, t in read_pairs(os.path.join(pool, "WEEKLY.WIN"))])
    db.execute("INSERT INTO week_now VALUES (?, 'NEED UPDATE', 9)", (WEEK,))
    db.execute("COMMIT")
    db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    return db


def sqlite_update(db, results, computer):
    """The update's work as set-based SQL in one transaction, the scores
    worked out by SQL: the log, the computer's picks, the backups, the
    scoring, the standings and the week written sorted, the weekly winners
    and the next week."""
    score = " + ".join("(substr(picks, %d, 1) = '%s')" % (i + 1, c)
                       for i, c in enumerate(results))
    script = """
        BEGIN;
        INSERT INTO log VALUES (%(week)d, 'SYSOP Updating Zuzu ... %(results)s');
        INSERT INTO picks SELECT %(week)d, COUNT(*), 'SYSOP''s Computer!', '%(computer)s'
          FROM picks WHERE week = %(week)d;
        INSERT INTO pool_bak SELECT %(week)d, pos, name, total FROM standings;
        INSERT INTO week_bak SELECT week, pos, name, picks FROM picks WHERE week = %(week)d;
        CREATE TEMP TABLE week AS
          SELECT pos, name, %(score)s AS score FROM picks WHERE week = %(week)d;
        UPDATE standings SET total = total + week.score FROM week
          WHERE week.name = standings.name;
        INSERT INTO standings (name, total) SELECT name, score FROM week
          WHERE name NOT IN (SELECT name FROM standings);
        DELETE FROM standings_out;
        INSERT INTO standings_out (name, total)
          SELECT name, total FROM standings ORDER BY total DESC, pos;
        DELETE FROM weekly;
        INSERT INTO weekly (name, score) SELECT name, score FROM week ORDER BY score DESC, pos;
        DELETE FROM wins_copy;
        INSERT INTO wins_copy SELECT name, weeks FROM wins;
        INSERT INTO wins SELECT name, 1 FROM week WHERE score = (SELECT max(score) FROM week)
          ON CONFLICT (name) DO UPDATE SET weeks = weeks + 1;
        DELETE FROM picks WHERE week = %(week)d;
        DROP TABLE temp.week;
        UPDATE week_now SET week = week + 1, status = 'USER UPDATED', day = 1;
        COMMIT;
    """ % {"week": WEEK, "results": results, "computer": computer, "score": score}
    start = time.perf_counter()
    db.executescript(script)
    return (time.perf_counter() - start) * 1000


def floor_update(pool):
    """The floor program in `pool`: ms."""
    out = subprocess.run([UPDATE_FLOOR, str(WEEK)], cwd=pool, capture_output=True, text=True,
                         check=True).stdout
    return float(re.search(r"ms=([\d.]+)", out).group(1))


def update_run(players, scratch, row, turn):
    """One run of the update, the floor and SQLite at `players`, into
    `row`, in an order that turns from run to run; the first run also
    counts syncs, bytes and the peak."""
    pool = tempfile.mkdtemp(prefix="pool-", dir=scratch)
    subprocess.run([BENCH, "--pool", str(players)], cwd=pool, check=True)
    first = not row["kz_ms"]
    if first:
        before = snapshot(pool)

    def sql():
        db = sqlite_setup(pool, os.path.join(scratch, "ref.db"))
        row["sql_ms"].append(sqlite_update(db, "1201" * 4, "1212" * 4))
        db.close()
        for f in os.listdir(scratch):
            if f.startswith("ref."):
                os.unlink(os.path.join(scratch, f))

    def floor():
        row["floor_ms"].append(floor_update(pool))

    def kz():
        ms, kib, c = kz_update(pool)
        row["kz_ms"].append(ms)
        if first:
            row["peak"], row["counts"] = kib, c
            row["output"] = new_contents(before, snapshot(pool))

    # The update changes the pool: it goes last; the other two take turns.
    # Each starts on a settled disk: what ran before it left nothing to
    # write, and no freed blocks (a disk mounted with discard trims them at
    # the next commit) for its first flush to wait on. SQLite's database,
    # deleted after its run, would otherwise be charged to whoever flushes
    # next.
    for step in ([floor, sql] if turn % 2 == 0 else [sql, floor]) + [kz]:
        os.sync()
        step()
    shutil.rmtree(pool)


def measure_updates(scratch):
    """Every size's runs, taken in rounds (one run of each size a round), so
    that a machine that slows down or speeds up meanwhile weighs on every
    size alike and the ratios between sizes stay fair."""
    sizes = SIZES + (LARGE_SIZES if LARGE else [])
    rows = {n: {"players": n, "kz_ms": [], "sql_ms": [], "floor_ms": []} for n, _ in sizes}
    for r in range(max(runs for _, runs in sizes)):
        for n, runs in sizes:
            if r < runs:
                update_run(n, scratch, rows[n], r)
    out = []
    for n, _ in sizes:
        row = rows[n]
        out.append({"players": n, "kz": statistics.median(row["kz_ms"]),
                    "sql": statistics.median(row["sql_ms"]),
                    "floor": statistics.median(row["floor_ms"]),
                    "syncs": row["counts"].total_syncs(), "started": row["counts"].started,
                    "written": row["counts"].bytes,
                    "output": row["output"], "peak": row["peak"]})
    return out


def growth_exponent(rows, low, high):
    """The slope of log(time) over log(players), a least-squares fit over
    every size from `low` to `high` players."""
    points = [(math.log(r["players"]), math.log(r["kz"])) for r in rows
              if low <= r["players"] <= high]
    mx = sum(x for x, _ in points) / len(points)
    my = sum(y for _, y in points) / len(points)
    return (sum((x - mx) * (y - my) for x, y in points)
            / sum((x - mx) ** 2 for x, _ in points))


# ---------------------------------------------------------------- season

def timed_run(argv, cwd):
    """Runs `argv` in `cwd` under kz-peak-run, its output dropped: (ms,
    peak resident KiB, exit status)."""
    out = subprocess.run([PEAK_RUN] + argv, cwd=cwd, capture_output=True, text=True,
                         check=True).stdout
    m = re.search(r"ms=([\d.]+) kib=(\d+) status=(\d+)", out)
    return float(m.group(1)), int(m.group(2)), int(m.group(3))


def measure_season():
    """kz-pool correct (week 1, its results changed each run) and kz-bull
    --html in pools of SEASON_SIZES, runs taken in rounds across them."""
    pools = {}
    try:
        for players, weeks in SEASON_SIZES:
            pool = run.make_pool()
            subprocess.run([BENCH, "--season", str(players), str(weeks)], cwd=pool, check=True)
            pools[(players, weeks)] = pool
        rows = {k: {"correct_ms": [], "correct_kib": [], "html_ms": [], "html_kib": [],
                    "page": 0, "status": 0} for k in pools}
        for r in range(SEASON_RUNS):
            for key, pool in pools.items():
                row = rows[key]
                results = ("1201", "2110")[r % 2] * 4
                ms, kib, status = timed_run([POOL, "POOL.CFG", "correct", "1", results], pool)
                row["correct_ms"].append(ms)
                row["correct_kib"].append(kib)
                row["status"] |= status
                ms, kib, status = timed_run([BULL, "--html", "page.html", "POOL.CFG"], pool)
                row["html_ms"].append(ms)
                row["html_kib"].append(kib)
                row["status"] |= status
                row["page"] = os.path.getsize(os.path.join(pool, "page.html"))
        return {k: {"correct_ms": statistics.median(v["correct_ms"]),
                    "correct_kib": max(v["correct_kib"]),
                    "html_ms": statistics.median(v["html_ms"]), "html_kib": max(v["html_kib"]),
                    "page": v["page"], "status": v["status"]} for k, v in rows.items()}
    finally:
        for pool in pools.values():
            shutil.rmtree(pool, ignore_errors=True)


# ---------------------------------------------------------------- door call

def quiet_tail(fd):
    """What the door sends until it waits for an answer (a pause in its output)."""
    got = b""
    while True:
        data = run.read_some(fd, 0.3 if got else 10)
        if data is None:
            raise EOFError("door ended: %r" % got[-300:])
        if not data:
            return got
        got += data


def results_entry_call(scratch):
    """A whole results-entry call of the real door in a due pool of 1k
    players: (Counts, bytes of new contents, exit status)."""
    pool = run.make_pool()
    try:
        subprocess.run([BENCH, "--pool", "1000"], cwd=pool, check=True)
        before = snapshot(pool)
        count_file = os.path.join(scratch, "call.counts")
        caller, door = socket.socketpair()
        env = counted_env(count_file, run.door_env(0))
        pid = os.fork()
        if pid == 0:
            os.setsid()
            os.chdir(pool)
            os.dup2(door.fileno(), 0)
            os.dup2(door.fileno(), 1)
            err = os.open("/dev/null", os.O_WRONLY)
            os.dup2(err, 2)
            os.execve(run.DOOR, [run.DOOR, "POOL.CFG"], env)
        door.close()
        fd = caller.fileno()
        typed = [0]

        answers = [0]

        def send(b):
            typed[0] += len(b)
            answers[0] += b.count(b"\r")
            caller.sendall(b)

        seen = run.until(fd, b"Hit Return")
        send(b"\r")
        seen += run.until(fd, b"Y/N ")
        send(b"Y\r")
        seen += run.until(fd, b"YES : ")
        send(b"YES\r")
        # A result for every game the door asks for, until it asks to confirm.
        while True:
            got = quiet_tail(fd)
            seen += got
            if b"[R]eenter" in got:
                break
            send(b"1\r")
        send(b"C\r")
        seen += run.until(fd, door_memory.MENU)
        send(b"E\r")
        while True:
            data = run.read_some(fd, 2)
            if not data:
                break
            seen += data
        status, _ = run.reap(pid)
        after = snapshot(pool)
        counts = Counts(count_file)
        os.unlink(count_file)
        if b"USER UPDATED" not in after.get("WEEK.NOW", b""):
            raise RuntimeError("the results-entry call did not update the pool")
        after.pop("stderr.out", None)
        # Each key typed is echoed by a write of its own; each answer
        # followed a prompt, a line without its end.
        return (counts, new_contents(before, after), status,
                seen.count(b"\r\n") + answers[0], typed[0])
    finally:
        shutil.rmtree(pool, ignore_errors=True)


# ---------------------------------------------------------------- door memory

def door_peak_mid_week(players):
    """VmHWM of the door after a menu tour in week 9, day 3, of a pool of
    `players` (standings, last week's list and this week's picks)."""
    pool = run.make_pool()
    try:
        subprocess.run([BENCH, "--pool", str(players)], cwd=pool, check=True)
        with open(os.path.join(pool, "WEEK.NOW"), "wb") as f:
            f.write(b" 9 \r\nCOMMENT\r\n 3 \r\n")
        pid, sock = run.spawn_remote(pool, pause_scale=0)
        peak = door_memory.tour(sock.fileno(), sock.sendall, pid)
        status, _ = run.reap(pid)
        return peak, status
    finally:
        shutil.rmtree(pool, ignore_errors=True)


# ---------------------------------------------------------------- start-up

def first_byte_ms(argv, pool):
    """Milliseconds from spawning `argv` in `pool` to the caller's first byte
    (posix_spawn: Python's own fork would dwarf what is measured)."""
    caller, door = socket.socketpair()
    null = os.open(os.devnull, os.O_WRONLY)
    here = os.getcwd()
    os.chdir(pool)
    try:
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, run.door_env(0), setsid=True, file_actions=[
            (os.POSIX_SPAWN_DUP2, door.fileno(), 0), (os.POSIX_SPAWN_DUP2, door.fileno(), 1),
            (os.POSIX_SPAWN_DUP2, null, 2)])
        got = run.read_some(caller.fileno(), 10)
        elapsed = (time.perf_counter() - start) * 1000
    finally:
        os.chdir(here)
        os.close(null)
        door.close()
    os.kill(pid, 15)
    run.reap(pid)
    caller.close()
    if not got:
        raise RuntimeError("%s sent nothing" % argv[0])
    return elapsed


def start_up(starts=120):
    pool = run.make_pool()
    try:
        door, floor = [], []
        for _ in range(starts):  # interleaved, so that both see the same machine
            door.append(first_byte_ms([run.DOOR, "POOL.CFG"], pool))
            floor.append(first_byte_ms([FLOOR, "POOL.CFG"], pool))
        return statistics.median(door), statistics.median(floor)
    finally:
        shutil.rmtree(pool, ignore_errors=True)


# ---------------------------------------------------------------- table

def verdict(ok):
    return "met" if ok else "MISSED"


def print_updates(rows):
    print("%9s %10s %10s %10s %8s %8s %8s %11s %11s %6s %9s %6s" % (
        "players", "update ms", "SQLite ms", "floor ms", "x SQLite", "x floor", "syncs+st",
        "written", "new bytes", "x new", "peak KiB", "x out"))
    for r in rows:
        print("%9d %10.2f %10.2f %10.2f %8.2f %8.2f %8s %11d %11d %6.2f %9d %6.2f" % (
            r["players"], r["kz"], r["sql"], r["floor"], r["kz"] / r["sql"],
            r["kz"] / r["floor"], "%d+%d" % (r["syncs"], r["started"]), r["written"], r["output"],
            r["written"] / r["output"], r["peak"], r["peak"] * 1024 / r["output"]))
    print("update per player (us): " + ", ".join(
        "%dk %.3f" % (r["players"] // 1000, r["kz"] * 1000 / r["players"]) for r in rows))
    top = max(r["players"] for r in rows)
    low = 100000 if top >= 1000000 else 10000
    exponent = growth_exponent(rows, low, top)
    print("growth exponent of the update, fit over %dk to %dk players: %.3f"
          % (low // 1000, top // 1000, exponent))
    return exponent, low


def print_season(season):
    print("%9s %6s %11s %12s %9s %11s %11s" % (
        "players", "weeks", "correct ms", "correct KiB", "html ms", "html KiB", "page bytes"))
    for (players, weeks), s in sorted(season.items()):
        print("%9d %6d %11.1f %12d %9.1f %11d %11d" % (
            players, weeks, s["correct_ms"], s["correct_kib"], s["html_ms"], s["html_kib"],
            s["page"]))
    if any(s["status"] for s in season.values()):
        print("  (a run of kz-pool or kz-bull failed)")


def season_targets(season, by):
    """Peaks independent of the number of weeks (10 weeks within 10%% of 2)
    and at most twice one update's peak at the same size."""
    targets = []
    for players in sorted({p for p, _ in season}):
        if players not in by:
            continue
        few, many = season[(players, 2)], season[(players, 10)]
        for what in ("correct", "html"):
            kib = what + "_kib"
            name = "kz-pool correct" if what == "correct" else "kz-bull --html"
            targets.append(("%s peak at %dk: 10 weeks within 1.1 x 2 weeks"
                            % (name, players // 1000), many[kib] <= 1.1 * few[kib]))
            targets.append(("%s peak at %dk at most 2 x the update's" % (name, players // 1000),
                            many[kib] <= 2 * by[players]["peak"]))
    targets.append(("every correct and --html run succeeded",
                    not any(s["status"] for s in season.values())))
    return targets


def main():
    for exe in (BENCH, COUNTER, FLOOR, UPDATE_FLOOR, PEAK_RUN, POOL, BULL, run.DOOR):
        if not os.path.exists(exe):
            sys.exit("build first (make): %s is missing" % exe)
    # BENCH_PARTS=update,season measures only those.
    parts = set(os.environ.get("BENCH_PARTS", "update,season,door").split(","))
    scratch = tempfile.mkdtemp(prefix="kz-table-", dir=run.BUILD)
    try:
        rows = measure_updates(scratch)
        season = measure_season() if "season" in parts else {}
        if "door" in parts:
            call, call_output, call_status, call_lines, call_typed = results_entry_call(scratch)
            door_peak, door_status = door_peak_mid_week(100000)
            start, floor = start_up()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    print("kz-table: the pool's figures on this machine (16 games a week%s)"
          % ("" if LARGE else "; BENCH_LARGE=1 adds 300k and 1M players"))
    print()
    exponent, low = print_updates(rows)
    by = {r["players"]: r for r in rows}
    top = max(by)
    print()
    targets = [
        ("update at 100k faster than SQLite", by[100000]["kz"] < by[100000]["sql"]),
        ("update at 1k at most SQLite's time", by[1000]["kz"] <= by[1000]["sql"]),
        ("update at 100k at most 4 x the floor", by[100000]["kz"] <= 4 * by[100000]["floor"]),
        ("growth exponent (%dk-%dk) at most 1.08" % (low // 1000, top // 1000), exponent <= 1.08),
        ("bytes written at most 1.3 x new contents",
         all(r["written"] <= 1.3 * r["output"] for r in rows)),
        ("update peak under 3 x its output",
         all(r["peak"] * 1024 < 3 * r["output"] for r in rows if r["players"] >= 50000)),
    ]
    if 1000000 in by:
        targets.append(("update at 1M at most 6 x the floor",
                        by[1000000]["kz"] <= 6 * by[1000000]["floor"]))
    if season:
        print_season(season)
        print()
        targets += season_targets(season, by)
    if "door" in parts:
        print("whole results-entry call (1k players): %d syncs (%s), %d bytes written for %d "
              "of new contents (x %.2f), exit status %d" % (
                  call.total_syncs(),
                  ", ".join("%s %d" % (k, v) for k, v in call.syncs.items() if v) or "none",
                  call.bytes, call_output, call.bytes / max(call_output, 1), call_status))
        print("  its writes to the caller: %d for %d lines and prompts, and %d keys echoed "
              "(%.2f a line)"
              % (call.other_writes, call_lines, call_typed,
                 (call.other_writes - call_typed) / max(call_lines, 1)))
        print("door peak resident, mid-week at 100k players: %d KiB (%.2f MB), exit status %d"
              % (door_peak, door_peak / 1024, door_status))
        print("start-up, fork to the caller's first byte: door %.2f ms, C floor %.2f ms (x %.2f)"
              % (start, floor, start / floor))
        print()
        targets += [
            ("syncs per results-entry call at most 10", call.total_syncs() <= 10),
            ("door peak under 8 MB at 100k", door_peak < 8 * 1024),
            ("at most one write to the caller a line",
             call.other_writes - call_typed <= call_lines),
            ("start-up at most 1.5 x the C floor", start <= 1.5 * floor),
        ]
    for name, ok in targets:
        print("  %-58s %s" % (name, verdict(ok)))


if __name__ == "__main__":
    main()
