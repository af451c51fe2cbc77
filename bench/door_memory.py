#!/usr/bin/env python3
"""Peak resident memory of kz-zuzu in whole calls (limit: 8 MB).

A remote call and a local call each go through the intro, the games of the
week, the scoreboard and the instructions and leave with E; the door's peak
resident set (VmHWM, read just before E) is reported for each. Exit
status 1 when a call goes over the limit or does not end cleanly.
Run after `make`: python3 bench/door_memory.py"""

import os
import shutil
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import door_run as run

LIMIT_KIB = 8 * 1024
MENU = b"Your Choice : "


def menu_tour(fd, send, pid, menu):
    """From the menu: the games, the scoreboard and the instructions, then E.
    The peak resident set just before E."""
    for choice in (b"V\r", b"S\r", b"I\r"):
        send(choice)
        # Whatever the screen asks, Return goes on until the menu is back.
        for _ in range(20):
            try:
                run.until(fd, menu, timeout=1)
                break
            except TimeoutError:
                send(b"\r")
    peak = run.peak_resident_kib(pid)
    send(b"E\r")
    run.drain(fd)
    return peak


def tour(fd, send, pid):
    run.until(fd, b"Hit Return")
    send(b"\r")
    run.until(fd, MENU)
    return menu_tour(fd, send, pid, MENU)


def local_tour(master, pid):
    send = lambda b: os.write(master, b)
    run.until(master, b"Hit Return")
    send(b"\r")
    run.until(master, b"CONFIG FILE NAME")
    send(b"POOL.CFG\r")
    run.until(master, b"Your Choice :")
    return menu_tour(master, send, pid, b"Your Choice :")


def main():
    if not os.path.exists(run.DOOR):
        sys.exit("build kz-zuzu first (make)")
    results = []
    for kind in ("remote", "local"):
        pool = run.make_pool()
        try:
            if kind == "remote":
                pid, sock = run.spawn_remote(pool, pause_scale=0)
                peak = tour(sock.fileno(), sock.sendall, pid)
            else:
                pid, master = run.spawn_local(pool, pause_scale=0)
                peak = local_tour(master, pid)
            status, _ = run.reap(pid)
        finally:
            shutil.rmtree(pool, ignore_errors=True)
        results.append((kind, status, peak))
    ok = True
    for kind, status, peak in results:
        verdict = "ok" if status == 0 and peak < LIMIT_KIB else "OVER" if peak >= LIMIT_KIB else "FAILED"
        ok = ok and verdict == "ok"
        print("%-6s call: peak resident %5d KiB (%.2f MB), exit status %d  %s"
              % (kind, peak, peak / 1024, status, verdict))
    print("limit: %d KiB" % LIMIT_KIB)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
