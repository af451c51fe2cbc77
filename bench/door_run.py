"""Runs the real kz-zuzu for the benchmarks: a pool made on the fly, a
remote caller on a socket pair as standard input and output, a local call
on a pseudo-terminal, a scripted caller, and the door's resource use."""

import datetime
import os
import pty
import select
import socket
import subprocess
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(os.environ.get("KZ_BUILD", os.path.join(ROOT, "build")))
DOOR = os.path.join(BUILD, "kz-zuzu")
SCHED = os.path.join(BUILD, "kz-sched")
SEASON = "/work/shared/data/season-2024.txt"
DAYS = ["MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"]


def make_pool(line1="FOSSIL", com1=None):
    """A fresh pool directory, open for picks today; returns its path."""
    d = tempfile.mkdtemp(prefix="kz-bench-")
    today = datetime.date.today().weekday()  # 0 Monday, as the door counts
    lock, opens = DAYS[(today + 1) % 7], DAYS[(today + 2) % 7]
    cfg = [line1, "DOOR.SYS", "Fred C Smith", "The Den", "B.TXT", "B.ANS", "1", "17",
           "TRUST", opens, lock, "NO", "COMMENT"]
    with open(os.path.join(d, "POOL.CFG"), "wb") as f:
        f.write(("\r\n".join(cfg) + "\r\n").encode())
    drop = ["0"] * 52
    drop[0], drop[4], drop[9], drop[18], drop[19] = "COM1:", "38400", "JOHN SMITH", "45", "GR"
    with open(os.path.join(d, "DOOR.SYS"), "wb") as f:
        f.write(("\r\n".join(drop) + "\r\n").encode())
    with open(os.path.join(d, "KZ.ANS"), "wb") as f:
        f.write(b"\x1b[1;33m" + b"\xdb" * 78 + b"\r\n" + b"xWELCOME TO THE POOL\r\n" * 20)
    with open(os.path.join(d, "KZ-ZUZU.INS"), "wb") as f:
        f.write(b"Pick the winner of every game.\r\n" * 30)
    if os.path.exists(SCHED) and os.path.exists(SEASON):
        subprocess.run([SCHED, SEASON, os.path.join(d, "NFL.TXT")], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if com1:
        os.symlink(com1, os.path.join(d, "COM1"))
    return d


def door_env(pause_scale=None):
    env = dict(os.environ)
    if pause_scale is not None:
        env["KZ_ZUZU_PAUSE_SCALE"] = str(pause_scale)
    return env


def spawn_remote(pool, pause_scale=None):
    """The door with a caller's socket as stdin and stdout; (pid, socket)."""
    caller, door = socket.socketpair()
    env = door_env(pause_scale)
    pid = os.fork()
    if pid == 0:
        os.setsid()  # no controlling terminal, as under a BBS
        os.chdir(pool)
        os.dup2(door.fileno(), 0)
        os.dup2(door.fileno(), 1)
        err = os.open("stderr.out", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
        os.dup2(err, 2)
        os.execve(DOOR, [DOOR, "POOL.CFG"], env)
    door.close()
    return pid, caller


def spawn_local(pool, pause_scale=None):
    """A local call on a pseudo-terminal; (pid, master descriptor)."""
    env = door_env(pause_scale)
    env.setdefault("TERM", "xterm")
    pid, master = pty.fork()
    if pid == 0:
        os.chdir(pool)
        os.execve(DOOR, [DOOR, "LOCAL"], env)
    return pid, master


def read_some(fd, timeout):
    r, _, _ = select.select([fd], [], [], timeout)
    if not r:
        return b""
    try:
        data = os.read(fd, 65536)
    except OSError:
        return None
    return data if data else None


def until(fd, text, timeout=30):
    """Reads until `text` shows; all that was read (None at the end)."""
    got = b""
    end = time.monotonic() + timeout
    while text not in got:
        left = end - time.monotonic()
        if left <= 0:
            raise TimeoutError("no %r in %r" % (text, got[-300:]))
        data = read_some(fd, left)
        if data is None:
            raise EOFError("door ended before %r: %r" % (text, got[-300:]))
        got += data
    return got


def drain(fd, timeout=10):
    """Reads to the end of the door's output."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if read_some(fd, 0.2) is None:
            return


def reap(pid):
    """Waits for the door; (exit status, peak resident KiB)."""
    _, status, usage = os.wait4(pid, 0)
    return os.waitstatus_to_exitcode(status), usage.ru_maxrss


def peak_resident_kib(pid):
    """VmHWM of the running door: its own peak, not its parent's before exec
    (wait4's ru_maxrss would count that too)."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return -1


def cpu_seconds(pid):
    """User plus system CPU time the process has used so far."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
