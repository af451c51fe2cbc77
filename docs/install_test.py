#!/usr/bin/env python3
"""A fresh install into a scratch prefix, a pool set up as docs/boards.md
says (its copy command taken from the guide itself), and a first call that
reaches the menu; then the Debian package, unpacked, holds the same files
and no script that would enable or start anything.

Usage: docs/install_test.py BUILD SOURCE   (exit 77: skipped)
"""
import datetime
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

DAYS = ["MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"]


def fail(message):
    print("install_test: " + message, file=sys.stderr)
    sys.exit(1)


def guide_copy(source):
    """The files the guide copies into a new pool, and from where."""
    guide = open(os.path.join(source, "docs", "boards.md")).read()
    m = re.search(r"^    cd /usr/local/share/kz-zuzu\n"
                  r"    sudo -u bbs cp ((?:\S+ )+)/var/lib/kz-zuzu/$", guide, re.M)
    if not m:
        fail("boards.md has no copy command for a new pool")
    return m.group(1).split()


def files_under(root):
    found = set()
    for d, _, names in os.walk(root):
        for n in names:
            found.add(os.path.relpath(os.path.join(d, n), root))
    return found


def first_call(prefix, pool):
    """A stdio call (line 1 FOSSIL) on pipes: Return at the intro, E at the menu."""
    env = dict(os.environ, KZ_ZUZU_PAUSE_SCALE="0.01")
    door = subprocess.Popen([os.path.join(prefix, "bin", "kz-zuzu"), "NODE1.CFG"], cwd=pool,
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, env=env, start_new_session=True)
    got = b""

    def until(text, seconds=10):
        nonlocal got
        end = time.monotonic() + seconds
        while text not in got:
            left = end - time.monotonic()
            if left <= 0 or not select.select([door.stdout], [], [], left)[0]:
                return False
            chunk = os.read(door.stdout.fileno(), 4096)
            if not chunk:
                return text in got
            got += chunk
        return True

    try:
        if not until(b"Hit Return"):
            fail("no intro: %r" % got[-400:])
        door.stdin.write(b"\r")
        door.stdin.flush()
        if not until(b"Your Choice : "):
            fail("no menu: %r" % got[-400:])
        door.stdin.write(b"E\r")
        door.stdin.flush()
        until(b"the SYSOP ...")
        if door.wait(10) != 0:
            fail("the door ended with status %d" % door.returncode)
    finally:
        if door.poll() is None:
            door.kill()
    if b"Playing on YOUR BOARD BBS" not in got:
        fail("the menu does not show the board: %r" % got[-800:])
    if os.path.exists(os.path.join(pool, "KZ-ZUZU.err")):
        fail("the first call logged an error: " + open(os.path.join(pool, "KZ-ZUZU.err")).read())


def man_finds(man_root, program):
    """`man PROGRAM` finds the page under `man_root`, as it does once the
    files are installed there (skipped where man is missing)."""
    if shutil.which("man") is None:
        return
    run = subprocess.run(["man", "-M", man_root, program], capture_output=True, text=True,
                         env=dict(os.environ, MANPAGER="cat", PAGER="cat", MANWIDTH="80"))
    if run.returncode != 0 or not run.stdout.startswith(program.upper() + "(1)"):
        fail("man %s finds no page in %s: %s" % (program, man_root, run.stderr.strip()))


PROGRAMS = ["kz-zuzu", "kz-maint", "kz-bull", "kz-sched", "kz-spy", "kz-pool", "kz-league"]


def main():
    build, source = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="kz-install-")
    try:
        prefix = os.path.join(work, "prefix")
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        share = os.path.join(prefix, "share", "kz-zuzu")
        for program in PROGRAMS:
            man_finds(os.path.join(prefix, "share", "man"), program)
        pool = os.path.join(work, "pool")
        os.mkdir(pool)
        for name in guide_copy(source):
            shutil.copy(os.path.join(share, name), pool)
        # The node's settings, as the guide's table asks: the drop file's
        # full path, and door days that keep the pool open today.
        cfg = open(os.path.join(pool, "NODE1.CFG"), "rb").read().split(b"\r\n")
        today = datetime.date.today().weekday()
        cfg[1] = os.path.join(pool, "DOOR.SYS").encode()
        cfg[9] = DAYS[(today + 2) % 7].encode()  # opens the day after tomorrow
        cfg[10] = DAYS[(today + 1) % 7].encode()  # locks tomorrow at 17:00
        open(os.path.join(pool, "NODE1.CFG"), "wb").write(b"\r\n".join(cfg))
        drop = {1: "COM1:", 5: "38400", 10: "ANN LEE", 19: "60", 20: "GR"}
        with open(os.path.join(pool, "DOOR.SYS"), "w", newline="") as f:
            for n in range(1, 53):
                f.write(drop.get(n, "0") + "\r\n")
        first_call(prefix, pool)
        if "WEEK.NOW" not in os.listdir(pool):
            fail("the first call did not start the pool")

        if shutil.which("dpkg-deb") is None or shutil.which("cpack") is None:
            print("install_test: dpkg-deb or cpack missing; the package is not checked")
            sys.exit(77)
        packages = os.path.join(work, "packages")
        subprocess.run(["cpack", "-G", "DEB", "-B", packages], cwd=build, check=True,
                       stdout=subprocess.DEVNULL)
        debs = [n for n in os.listdir(packages) if n.endswith(".deb")]
        if len(debs) != 1:
            fail("cpack made %r" % debs)
        deb = os.path.join(packages, debs[0])
        unpacked = os.path.join(work, "unpacked")
        subprocess.run(["dpkg-deb", "-x", deb, unpacked], check=True)
        installed = files_under(prefix)
        packed = files_under(os.path.join(unpacked, "usr"))
        if installed != packed:
            fail("the package differs from the install: only installed %r, only packed %r"
                 % (sorted(installed - packed), sorted(packed - installed)))
        control = os.path.join(work, "control")
        subprocess.run(["dpkg-deb", "-e", deb, control], check=True)
        scripts = {"preinst", "postinst", "prerm", "postrm"} & set(os.listdir(control))
        if scripts:
            fail("the package runs %r when installed" % sorted(scripts))
        # The systemd units are examples only: nowhere systemd would load them.
        units = sorted(n for n in packed if n.endswith((".service", ".timer")))
        if not units or any(not u.startswith("share/doc/kz-zuzu/examples/") for u in units):
            fail("the package's systemd units are not examples only: %r" % units)
        for program in PROGRAMS:
            man_finds(os.path.join(unpacked, "usr", "share", "man"), program)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
