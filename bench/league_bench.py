#!/usr/bin/env python3
"""The league's merge at its measured size: a hub and 49 members (50 boards)
of 1,000 players each, 17 weeks of 16 games scored (kz-league-bench writes
the hub's pool and leaves the members' 833 week files in its inbound).

  first run   kz-league on the hub with every week file waiting: each one
              checked (HMAC, league, schedule, sequence) and taken in, the
              league merged (50,000 players, 17 weeks) and each member's
              standings made and attached
  rerun       kz-league again with nothing new: the merge worked out again
              from the held weeks, nothing written

Each the median of BENCH_LEAGUE_RUNS (3) fresh scratch pools under
$KZ_BUILD (BENCH_DIR=... for another disk), wall time and peak resident
memory from kz-peak-run. Run after `make`: python3 bench/league_bench.py
(make bench runs it)."""

import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

BUILD = os.path.abspath(os.environ.get("KZ_BUILD", "build"))
SCRATCH = os.path.abspath(os.environ.get("BENCH_DIR", BUILD))
GEN = os.path.join(BUILD, "bench", "kz-league-bench")
PEAK_RUN = os.path.join(BUILD, "bench", "kz-peak-run")
LEAGUE = os.path.join(BUILD, "kz-league")
BOARDS, PLAYERS, WEEKS = 50, 1000, 17
RUNS = int(os.environ.get("BENCH_LEAGUE_RUNS", "3"))


def timed(pool):
    out = subprocess.run([PEAK_RUN, LEAGUE, "NODE.CFG"], cwd=pool, capture_output=True,
                         text=True, check=True).stdout
    m = re.search(r"ms=([\d.]+) kib=(\d+) status=(\d+)", out)
    if int(m.group(3)) != 0:
        sys.exit("kz-league failed in " + pool)
    return float(m.group(1)), int(m.group(2))


def main():
    first, again = [], []
    for _ in range(RUNS):
        scratch = tempfile.mkdtemp(prefix="league-bench-", dir=SCRATCH)
        try:
            subprocess.run([GEN, scratch, str(BOARDS), str(PLAYERS), str(WEEKS)], check=True)
            pool = os.path.join(scratch, "pool")
            first.append(timed(pool))
            if os.listdir(os.path.join(scratch, "in")):
                sys.exit("the first run left week files in the inbound")
            with open(os.path.join(pool, "LEAGUE.DAT"), "rb") as f:
                players = f.read().count(b"\r\n")
            if players != BOARDS * PLAYERS:
                sys.exit("LEAGUE.DAT holds %d players, not %d" % (players, BOARDS * PLAYERS))
            again.append(timed(pool))
        finally:
            shutil.rmtree(scratch, ignore_errors=True)
    print("League merge, %d boards x %d players x %d weeks (median of %d)" %
          (BOARDS, PLAYERS, WEEKS, RUNS))
    print("  %-44s %10s %12s" % ("", "ms", "peak KiB"))
    for name, rows in (("first run (833 files taken in, merge, sends)", first),
                       ("rerun (nothing new: the merge again)", again)):
        print("  %-44s %10.0f %12d" % (name, statistics.median(r[0] for r in rows),
                                       statistics.median(r[1] for r in rows)))


if __name__ == "__main__":
    main()
