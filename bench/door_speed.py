#!/usr/bin/env python3
"""The door's three speed figures, on the real kz-zuzu:

  idle    CPU the door uses while a caller sits silent at a prompt
          (limit: under 1% of one core; a busy wait costs 100%)
  echo    time from a byte sent by the caller to its echo, median over
          1,000 bytes on a socket pair (limit: 1 ms)
  start   time from exec to the first byte the caller receives, median of
          20 starts (limit: 20 ms): a direct-UART call (a pseudo-terminal
          linked as COM1), and a FOSSIL call with its pauses scaled away
          (a real FOSSIL start-up waits 2 s on purpose after "Fossil
          Successfully Found")

Run after `make`: python3 bench/door_speed.py [idle seconds, default 60]"""

import os
import pty
import shutil
import statistics
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import door_run as run

MENU = b"Your Choice : "


def at_menu(sock):
    fd = sock.fileno()
    run.until(fd, b"Hit Return")
    sock.sendall(b"\r")
    run.until(fd, MENU)


def idle_and_echo(idle_seconds):
    pool = run.make_pool()
    try:
        pid, sock = run.spawn_remote(pool, pause_scale=0)
        at_menu(sock)
        before = run.cpu_seconds(pid)
        time.sleep(idle_seconds)
        idle = (run.cpu_seconds(pid) - before) / idle_seconds
        fd = sock.fileno()
        delays = []
        for i in range(1000):
            start = time.perf_counter()
            sock.sendall(b"a")
            got = run.read_some(fd, 5)
            delays.append(time.perf_counter() - start)
            if got != b"a":
                raise RuntimeError("echo %d: %r" % (i, got))
        sock.sendall(b"\r")
        run.until(fd, MENU)
        sock.sendall(b"E\r")
        run.drain(fd)
        status, _ = run.reap(pid)
    finally:
        shutil.rmtree(pool, ignore_errors=True)
    return idle, delays, status


def first_byte(kind):
    """Seconds from exec to the caller's first byte, one start."""
    master = slave = None
    if kind == "uart":
        master, slave = pty.openpty()
        pool = run.make_pool(line1="0", com1=os.ttyname(slave))
    else:
        pool = run.make_pool()
    try:
        start = time.perf_counter()
        if kind == "uart":
            pid = os.fork()
            if pid == 0:
                os.setsid()
                os.chdir(pool)
                null = os.open("/dev/null", os.O_RDWR)
                for n in (0, 1, 2):
                    os.dup2(null, n)
                # No pause comes before the first byte of a UART call; the
                # scale only spares the lost-carrier pause at the end.
                os.execve(run.DOOR, [run.DOOR, "POOL.CFG"], run.door_env(0))
            fd = master
        else:
            pid, sock = run.spawn_remote(pool, pause_scale=0)
            fd = sock.fileno()
        got = run.read_some(fd, 10)
        elapsed = time.perf_counter() - start
        if not got:
            raise RuntimeError("%s call sent nothing" % kind)
        os.kill(pid, 15)
        run.reap(pid)
        return elapsed
    finally:
        if slave is not None:
            os.close(slave)
            os.close(master)
        shutil.rmtree(pool, ignore_errors=True)


def main():
    if not os.path.exists(run.DOOR):
        sys.exit("build kz-zuzu first (make)")
    idle_seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 60
    idle, delays, status = idle_and_echo(idle_seconds)
    ms = sorted(d * 1000 for d in delays)
    print("idle : %.3f%% of one core over %g s at a prompt" % (idle * 100, idle_seconds))
    print("echo : median %.3f ms, 99th percentile %.3f ms, max %.3f ms over %d bytes"
          % (statistics.median(ms), ms[int(len(ms) * 0.99)], ms[-1], len(ms)))
    ok = idle < 0.01 and statistics.median(ms) < 1 and status == 0
    for kind in ("uart", "fossil"):
        starts = [first_byte(kind) * 1000 for _ in range(20)]
        median = statistics.median(starts)
        ok = ok and median < 20
        print("start: %-6s median %.2f ms, max %.2f ms over %d starts"
              % (kind, median, max(starts), len(starts)))
    print("all within limits" if ok else "OVER A LIMIT")
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
