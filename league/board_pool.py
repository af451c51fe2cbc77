"""A board's pool for the end-to-end tests, run with the real programs: a
pool set up as docs/boards.md says, callers' picks through real door calls
(a stdio call on pipes, as a board runs a stdio door), the results entered
with kz-pool, and kz-league and kz-bull run in the pool."""
import datetime
import os
import select
import shutil
import subprocess
import time

DAYS = ["MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"]


def compile_schedule(build, weeks, path):
    """NFL.TXT of `weeks` (a list of [(visitor, home), ...]) at `path`."""
    text = path + ".txt"
    with open(text, "w") as f:
        for n, games in enumerate(weeks, 1):
            f.write("WEEK %d\n" % n)
            for visitor, home in games:
                f.write("%s at %s\n" % (visitor, home))
    subprocess.run([os.path.join(build, "kz-sched"), text, path], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class Pool:
    """One board's pool directory and its programs."""

    def __init__(self, build, source, root, bbs, schedule):
        self.build = build
        self.dir = root
        os.makedirs(root, exist_ok=True)
        sample = os.path.join(source, "docs", "sample")
        for name in ("KZ.ANS", "KZ.BBS", "KZ-ZUZU.INS"):
            shutil.copy(os.path.join(sample, name), root)
        shutil.copy(schedule, os.path.join(root, "NFL.TXT"))
        # Door days that keep the pool open today: it opens the day after
        # tomorrow and locks tomorrow at 17:00.
        today = datetime.date.today().weekday()
        cfg = ["FOSSIL", os.path.join(root, "DOOR.SYS"), "THE SYSOP", bbs, "KZBULL.ASC",
               "KZBULL.ANS", "1", "4", "TRUST", DAYS[(today + 2) % 7], DAYS[(today + 1) % 7],
               "NO", "COMMENT"]
        self.write("NODE1.CFG", "".join(line + "\r\n" for line in cfg))

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, text, mode=None):
        with open(self.path(name), "w", newline="") as f:
            f.write(text)
        if mode is not None:
            os.chmod(self.path(name), mode)

    def read(self, name, default=None):
        try:
            with open(self.path(name), "rb") as f:
                return f.read().decode("cp437")
        except FileNotFoundError:
            return default

    def run(self, program, *args, check=True):
        """A program of the build run in the pool: (status, stdout, stderr)."""
        env = dict(os.environ, KZ_ZUZU_PAUSE_SCALE="0", KZ_MAINT_PAUSE_SCALE="0")
        done = subprocess.run([os.path.join(self.build, program)] + list(args), cwd=self.dir,
                              stdin=subprocess.DEVNULL, capture_output=True, env=env, timeout=60)
        out, err = done.stdout.decode("cp437"), done.stderr.decode("cp437")
        if check and done.returncode != 0:
            raise AssertionError("%s %s in %s: status %d\n%s%s" % (
                program, " ".join(args), self.dir, done.returncode, out, err))
        return done.returncode, out, err

    def league(self, check=True):
        """kz-league NODE1.CFG: (status, stdout, stderr)."""
        return self.run("kz-league", "NODE1.CFG", check=check)

    def due(self):
        """The week's results due, as kz-maint leaves it on the ninth day."""
        week = self.read("WEEK.NOW").split("\r\n")[0]
        self.write("WEEK.NOW", "%s\r\nNEED UPDATE\r\n 9 \r\n" % week)

    def enter(self, results):
        """kz-pool enter RESULTS once the week is due."""
        self.due()
        self.run("kz-pool", "NODE1.CFG", "enter", results)

    def drop_file(self, caller):
        drop = {1: "COM1:", 5: "38400", 10: caller, 19: "60", 20: "GR"}
        self.write("DOOR.SYS", "".join(drop.get(n, "0") + "\r\n" for n in range(1, 53)))

    def to_menu(self, caller):
        """A call of `caller` begun and past the intro, at the menu's prompt."""
        self.drop_file(caller)
        call = DoorCall(self)
        try:
            call.expect(b"Hit Return")
            call.send(b"\r")
            call.expect(b"Your Choice : ")
        except BaseException:
            call.kill()
            raise
        return call

    def league_call(self, caller):
        """A caller's door call to the menu's [L]eague: what the door sent."""
        call = self.to_menu(caller)
        try:
            call.send(b"L\r")
            call.expect(b"Hit Return")
            call.send(b"\r")
            call.expect(b"Your Choice : ")
            call.send(b"E\r")
            call.end()
        finally:
            call.kill()
        return call.got.decode("cp437")

    def call(self, caller, picks):
        """A caller's door call: the intro, T, a pick for each game, C, E."""
        logged = self.error_log()
        call = self.to_menu(caller)
        try:
            call.send(b"T\r")
            call.expect(b"Enter Your Winner.")
            for pick in picks:
                call.expect(b"  : ")
                call.send(pick.encode() + b"\r")
            call.expect(b"[C]orrect or [R]eenter  :")
            call.send(b"C\r")
            call.expect(b"Already Selected Your Team Choices")
            call.expect(b"Your Choice : ")
            call.send(b"E\r")
            call.end()
        finally:
            call.kill()
        if self.error_log() != logged:
            raise AssertionError("%s's call logged an error: %s" % (
                caller, self.error_log()[len(logged):]))

    def error_log(self):
        """The pool's error log (whatever the case of its name), empty when none."""
        return self.read("KZ-ZUZU.ERR") or self.read("KZ-ZUZU.err") or ""


class DoorCall:
    """The door on pipes (configuration line 1 FOSSIL), read as it writes."""

    def __init__(self, pool):
        env = dict(os.environ, KZ_ZUZU_PAUSE_SCALE="0")
        self.door = subprocess.Popen([os.path.join(pool.build, "kz-zuzu"), "NODE1.CFG"],
                                     cwd=pool.dir, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, env=env, start_new_session=True)
        self.got = b""
        self.mark = 0  # what expect has matched so far

    def expect(self, text, seconds=10):
        """Waits until the door sends `text` after what the last expect matched."""
        end = time.monotonic() + seconds
        while self.got.find(text, self.mark) < 0:
            left = end - time.monotonic()
            if left <= 0 or not select.select([self.door.stdout], [], [], left)[0]:
                raise AssertionError("the door never sent %r: %r" % (text, self.got[-600:]))
            chunk = os.read(self.door.stdout.fileno(), 65536)
            if not chunk:
                raise AssertionError("the door ended before %r: %r" % (text, self.got[-600:]))
            self.got += chunk
        self.mark = self.got.find(text, self.mark) + len(text)

    def send(self, data):
        self.door.stdin.write(data)
        self.door.stdin.flush()

    def end(self):
        """The call ends by itself, with status 0."""
        self.door.stdin.close()
        while os.read(self.door.stdout.fileno(), 65536):
            pass
        if self.door.wait(10) != 0:
            raise AssertionError("the door ended with status %d" % self.door.returncode)

    def kill(self):
        if self.door.poll() is None:
            self.door.kill()
            self.door.wait()
        for pipe in (self.door.stdin, self.door.stdout):
            if not pipe.closed:
                pipe.close()
