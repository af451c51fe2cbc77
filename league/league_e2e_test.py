#!/usr/bin/env python3
"""A league of four boards on one machine, each its own pool and its own
binkd on a loopback port: the hub 2:5020/1 (which plays too) and the boards
2:5020/2, /3 and /4. A season of four weeks is played through real door
calls and `kz-pool enter`; kz-league runs in every pool and the mailers
carry its files. Along the way: the hub's binkd killed in the middle of a
transfer, a board that misses a week and sends it later, its weeks
arriving out of order, a board whose results differ and its correction,
a file delivered twice, and a forged, a damaged and a stranger's file.

Usage: league/league_e2e_test.py BUILD SOURCE   (exit 77: binkd is missing)
"""
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import binkd_net  # noqa: E402
import board_pool  # noqa: E402

BUILD = SOURCE = None

HUB, B2, B3, B4 = "2:5020/1", "2:5020/2", "2:5020/3", "2:5020/4"

SCHEDULE = [
    [("Miami", "Buffalo"), ("Chicago", "Detroit"), ("Denver", "Seattle")],
    [("Dallas", "Houston"), ("Atlanta", "Tampa Bay"), ("Oakland", "San Diego")],
    [("Green Bay", "Minnesota"), ("Boston", "New York"), ("Cleveland", "Cincinnati")],
    [("Arizona", "Los Angeles"), ("Carolina", "New Orleans"), ("Baltimore", "Pittsburgh")],
]

# The hub's results, one a week: 1 the visitor won, 2 the home team, 0 a tie.
RESULTS = ["121", "212", "110", "221"]

# Each player's picks a week, chosen for the correct picks noted beside
# them (against RESULTS): a name plays on its board; ANN plays on two.
PICKS = {
    (HUB, "ANN"): ["121", "212", "221", "221"],  # 3 3 0 3 = 9
    (HUB, "BOB"): ["122", "211", "121", "112"],  # 2 2 1 0 = 5
    (B2, "CAROL"): ["122", "212", "111", "212"],  # 2 3 2 1 = 8
    (B2, "DAN"): ["122", "211", "111", "212"],  # 2 2 2 1 = 7
    (B3, "ANN"): ["122", "221", "110", "112"],  # 2 1 3 0 = 6
    (B3, "EVE"): ["121", "211", "111", "221"],  # 3 2 2 3 = 10
    (B4, "FRED"): ["112", "221", "221", "212"],  # 1 1 0 1 = 3
    (B4, "GINA"): ["112", "121", "110", "112"],  # 1 0 3 0 = 4
}

# The league after the four weeks, worked out from the notes above.
FINAL_STANDINGS = [
    ("EVE", B3, " 10"), ("ANN", HUB, " 9"), ("CAROL", B2, " 8"), ("DAN", B2, " 7"),
    ("ANN", B3, " 6"), ("BOB", HUB, " 5"), ("GINA", B4, " 4"), ("FRED", B4, " 3"),
]
# The best of each week (3 correct picks): week 1 EVE and ANN of the hub,
# week 2 ANN of the hub and CAROL, week 3 ANN of 2:5020/3 and GINA, week 4
# EVE and ANN of the hub.
FINAL_WINS = {("ANN", HUB): 3, ("EVE", B3): 2, ("CAROL", B2): 1, ("ANN", B3): 1, ("GINA", B4): 1}

def guide_samples(first):
    """The guide's (docs/boards.md) sample blocks whose first line starts
    with `first`, each as its lines."""
    with open(os.path.join(SOURCE, "docs", "boards.md")) as f:
        guide = f.read()
    blocks = re.findall(r"(?:^    .*\n|^\n)+", guide, re.M)
    return [[line[4:] for line in b.strip("\n").split("\n")] for b in blocks
            if b.lstrip("\n").startswith("    " + first)]


RECORD = re.compile(r'"([^"]*)","([^"]*)","([^"]*)"\r\n')


def records(text):
    return [m.groups() for m in RECORD.finditer(text or "")]


def standings_after(weeks, boards=(HUB, B2, B3, B4)):
    """The league standings worked out from PICKS and RESULTS for the weeks
    given per board ({board: [week, ...]}, or the same weeks for all)."""
    totals = []
    for (board, name), picks in PICKS.items():
        if board not in boards:
            continue
        played = weeks[board] if isinstance(weeks, dict) else weeks
        score = sum(sum(p == r for p, r in zip(picks[w - 1], RESULTS[w - 1])) for w in played)
        totals.append((name, board, score))
    totals.sort(key=lambda t: -t[2])
    return totals


class Board:
    """A board of the league: its pool, its mailer and its LEAGUE.CFG."""

    def __init__(self, net, work, name, address, schedule):
        self.address = address
        self.node = net.node(name, address)
        self.pool = board_pool.Pool(BUILD, SOURCE, os.path.join(self.node.root, "pool"),
                                    name.upper(), schedule)

    def configure(self, hub, members=None, key=None):
        """LEAGUE.CFG as the guide's sample for a board (or for the hub
        with `members`) has it, with this board's values."""
        board_sample, hub_sample = guide_samples("league = ")
        values = {"address": self.address, "hub": hub, "outbound": self.node.outbound(),
                  "inbound": self.node.inbound, "key": key, "ascii_bulletin": "LEAGUE.ASC",
                  "ansi_bulletin": "LEAGUE.ANS"}
        lines = []
        for line in hub_sample if members else board_sample:
            name, _, value = line.partition(" = ")
            if name == "member":
                continue
            lines.append("%s = %s" % (name, values.get(name) or value))
        for address, member_key in (members or {}).items():
            lines.append("member = %s %s" % (address, member_key))
        self.pool.write("LEAGUE.CFG", "".join(line + "\n" for line in lines), mode=0o600)

    def play(self, week, results=None):
        """Every player's door call for `week`, then the results entered."""
        for (board, name), picks in PICKS.items():
            if board == self.address:
                self.pool.call(name, picks[week - 1])
        self.pool.enter(results or RESULTS[week - 1])

    def standings(self):
        return records(self.pool.read("LEAGUE.DAT"))


class Guide(unittest.TestCase):
    def test_binkd_reads_the_guides_sample_configurations(self):
        samples = guide_samples("domain fidonet ")
        self.assertEqual(len(samples), 2)  # a board's and the hub's
        work = tempfile.mkdtemp(prefix="kz-guide-")
        try:
            for sub in ("outb", "inb", "insecure"):
                os.makedirs(os.path.join(work, "spool", sub))
            for n, lines in enumerate(samples):
                text = "\n".join(lines).replace("/var/spool/ftn", os.path.join(work, "spool"))
                config = os.path.join(work, "binkd%d.cfg" % n)
                with open(config, "w") as f:
                    f.write(text.replace("/var/log/binkd", work) + "\n")
                dump = subprocess.run([binkd_net.find_binkd(), "-d", config],
                                      capture_output=True, text=True, timeout=10)
                self.assertEqual(dump.returncode, 0, dump.stdout + dump.stderr)
        finally:
            shutil.rmtree(work, ignore_errors=True)


class League(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="kz-league-")
        schedule = os.path.join(self.work, "NFL.TXT")
        board_pool.compile_schedule(BUILD, SCHEDULE, schedule)
        self.net = binkd_net.Network(os.path.join(self.work, "net"))
        self.keys = {B2: "key-of-board-two-0001", B3: "key-of-board-three-01",
                     B4: "key-of-board-four-001"}
        self.hub = Board(self.net, self.work, "hub", HUB, schedule)
        self.boards = {a: Board(self.net, self.work, "board%s" % a[-1], a, schedule)
                       for a in (B2, B3, B4)}
        self.hub.configure(HUB, members=self.keys)
        for address, board in self.boards.items():
            board.configure(HUB, key=self.keys[address])
            self.net.link(board.node, self.hub.node, "pw-" + address[-1])
        self.net.start()

    def tearDown(self):
        self.net.stop()
        if not os.environ.get("KZ_KEEP_LEAGUE_TEST"):
            shutil.rmtree(self.work, ignore_errors=True)
        else:
            print("kept", self.work)

    # The steps of a week as the boards' cron runs them.

    def send(self, *boards):
        """Each board's kz-league (its weeks into the outbound), then its poll of the hub."""
        for b in boards:
            b.pool.league()
            self.assertEqual(b.node.poll(self.hub.node), 0)

    def merge(self):
        """The hub's kz-league: what came in taken in, the league merged, standings sent."""
        return self.hub.pool.league()

    def take(self, *boards):
        """Each board's poll of the hub (its standings in), then its kz-league."""
        for b in boards:
            self.assertEqual(b.node.poll(self.hub.node), 0)
            b.pool.league()

    def assertStandings(self, board, expected):
        """LEAGUE.DAT of `board` is `expected`, highest first; players of
        equal totals in any order (the merge keeps its own)."""
        got = board.standings()
        self.assertEqual(sorted(got), sorted(expected), "LEAGUE.DAT of " + board.address)
        self.assertEqual([int(t) for _, _, t in got], [int(t) for _, _, t in expected],
                         "LEAGUE.DAT of " + board.address)

    def assertEveryBoardHas(self, expected):
        for b in [self.hub] + list(self.boards.values()):
            self.assertStandings(b, expected)

    def refused(self):
        """What the hub moved aside."""
        return sorted(os.listdir(self.hub.pool.path("LEAGUE.BAD"))) \
            if os.path.isdir(self.hub.pool.path("LEAGUE.BAD")) else []

    def test_a_season_of_four_weeks(self):
        b2, b3, b4 = self.boards[B2], self.boards[B3], self.boards[B4]
        everyone = (b2, b3, b4)

        # Week 1. Board 3 plays but its mailer does not call this week. The
        # hub's binkd is killed while board 2's week is half across.
        for b in (self.hub,) + everyone:
            b.play(1)
        b2.pool.league()
        self.kill_hub_midway(b2)
        # The partial is in the hub's inbound; kz-league leaves it alone.
        partial = [n for n in self.hub.node.received() if re.fullmatch(r"[0-9a-f]{8}\.(dt|hr)", n)]
        self.assertTrue(partial, self.hub.node.received())
        self.merge()
        self.assertEqual(sorted(partial), sorted(
            n for n in self.hub.node.received() if re.fullmatch(r"[0-9a-f]{8}\.(dt|hr)", n)))
        self.assertEqual(self.refused(), [])
        self.assertStandings(self.hub, self.table(standings_after([1], (HUB,))))
        # The hub calls board 2 once its binkd is back: the week arrives whole.
        time.sleep(self.net.stale_busy_seconds + 1.1)
        self.assertEqual(self.hub.node.poll(b2.node), 0)
        self.assertEqual(len([n for n in self.hub.node.received()
                              if re.fullmatch(r"kzl-2\.5020\.2\.0-w1-s\d+\.lwk", n)]), 1,
                         self.hub.node.log_since())
        self.send(b4)
        b3.pool.league()  # its week waits in its outbound
        self.merge()
        self.take(b2, b4)
        week1 = self.table(standings_after([1], (HUB, B2, B4)))
        self.assertStandings(self.hub, week1)
        self.assertStandings(b2, week1)
        self.assertStandings(b4, week1)

        # Week 2. Board 4 enters a wrong result for its third game. Board
        # 3's mailer sends week 2 first, week 1 only after the hub merged.
        for b in (self.hub, b2, b3):
            b.play(2)
        b4.play(2, results="211")
        self.send(b2, b4)
        b3.pool.league()
        flo = b3.node.flow_file(self.hub.node)
        held = self.hold_back(flo, "-w1-")
        self.assertEqual(b3.node.poll(self.hub.node), 0)
        self.merge()
        self.assertStandings(self.hub, self.table(standings_after(
            {HUB: [1, 2], B2: [1, 2], B3: [2], B4: [1, 2]})))
        self.assertRegex(self.hub.pool.read("LEAGUE.RPT"), r"week 2\b.*2:5020/4.*differ")
        with open(flo, "a") as f:
            f.write(held)
        self.send(b3)
        self.merge()
        self.take(*everyone)
        self.assertEveryBoardHas(self.table(standings_after([1, 2])))
        self.assertRegex(self.hub.pool.read("LEAGUE.RPT"), r"week 2\b.*2:5020/4.*differ")

        # Week 3. Board 4 corrects week 2; its week is sent again and
        # replaces the one the hub held. Board 2's week is damaged on the
        # way and comes beside a forged week and a stranger's: all three
        # are refused. Then it comes whole, and once more.
        for b in (self.hub,) + everyone:
            b.play(3)
        b4.pool.run("kz-pool", "NODE1.CFG", "correct", "2", RESULTS[1])
        self.send(b3, b4)
        b2.pool.league()
        sent = self.outgoing(b2, "-w3-")
        forged = self.forge(b2, "forger", B2, "not-the-key-of-board-2")
        stranger = self.forge(b2, "stranger", "2:5020/99", "key-of-board-ninety-nine")
        self.assertEqual(b2.node.poll(self.hub.node), 0)
        arrived = os.path.join(self.hub.node.inbound, os.path.basename(sent))
        with open(arrived, "rb") as f:
            data = f.read()
        self.assertIn(b"CAROL", data)
        with open(arrived, "wb") as f:
            f.write(data.replace(b"CAROL", b"KAROL"))
        for path in (forged, stranger):
            shutil.copy(path, self.hub.node.inbound)
        self.merge()
        self.assertEqual(len(self.refused()), 3, self.refused())
        log = self.hub.pool.read("KZ-ZUZU.ERR")
        self.assertEqual(log.count("refused"), 3, log)
        self.assertNotIn(self.keys[B2], log)
        self.assertStandings(self.hub, self.table(standings_after(
            {HUB: [1, 2, 3], B2: [1, 2], B3: [1, 2, 3], B4: [1, 2, 3]})))
        self.assertNotIn(B4, self.hub.pool.read("LEAGUE.RPT"))
        shutil.copy(sent, self.hub.node.inbound)
        self.merge()
        merged = self.hub.pool.read("LEAGUE.DAT")
        self.assertStandings(self.hub, self.table(standings_after([1, 2, 3])))
        shutil.copy(sent, self.hub.node.inbound)  # the same file again
        self.merge()
        self.assertEqual(self.hub.pool.read("LEAGUE.DAT"), merged)
        self.assertEqual(len(self.refused()), 3)
        self.take(*everyone)
        self.assertEveryBoardHas(self.table(standings_after([1, 2, 3])))

        # Week 4, as every week should go.
        for b in (self.hub,) + everyone:
            b.play(4)
        self.send(*everyone)
        self.merge()
        self.take(*everyone)
        self.assertEveryBoardHas(self.table(FINAL_STANDINGS))
        for b in [self.hub] + list(everyone):
            wins = {(n, a): int(w) for n, a, w in records(b.pool.read("LEAGUE.WIN"))}
            self.assertEqual(wins, FINAL_WINS, "LEAGUE.WIN of " + b.address)
        self.assertEqual(len(self.refused()), 3)
        for path in glob.glob(os.path.join(self.hub.node.inbound, "kzl-*")):
            self.fail("left in the inbound: " + path)

        # kz-league is safe at any time: a run with nothing new changes no
        # pool file and sends nothing.
        for b in [self.hub] + list(everyone):
            before = self.snapshot(b)
            b.pool.league()
            self.assertEqual(self.snapshot(b), before, "a second run on " + b.address)

        # A caller of board 3 sees the league in the door: first place.
        shown = b3.pool.league_call("EVE")
        self.assertIn("You Are in Place 1 of 8 on 2:5020/3 With 10 Correct Picks", shown)
        self.assertIn("[L]eague Standings", shown)
        # The league bulletins of a board show the league's leader.
        b3.pool.run("kz-bull", "NODE1.CFG")
        self.assertIn("1. EVE", b3.pool.read("LEAGUE.ASC"))

    def snapshot(self, board):
        """Every file of a board's pool and outbound with its bytes."""
        files = {}
        for root in (board.pool.dir, board.node.outbase):
            for d, _, names in os.walk(root):
                for n in names:
                    if n not in ("KZ-ZUZU.LCK",):
                        with open(os.path.join(d, n), "rb") as f:
                            files[os.path.join(d, n)] = f.read()
        return files

    def table(self, rows):
        return [(name, board, text if isinstance(text, str) else " %d" % text)
                for name, board, text in rows]

    def kill_hub_midway(self, board):
        """The board's poll slowed to a crawl and the hub's binkd killed
        outright once part of the board's week has arrived."""
        saved = board.node.links[HUB]
        board.node.links[HUB] = (saved[0], saved[1], "150")
        board.node.block_size = 128
        board.node.write_config()
        poll = board.node.start_poll(self.hub.node)
        end = time.monotonic() + 15
        while time.monotonic() < end:
            parts = glob.glob(os.path.join(self.hub.node.inbound, "*.dt"))
            if parts and os.path.getsize(parts[0]) > 0:
                break
            time.sleep(0.02)
        else:
            self.fail("no partial file came: %s" % self.hub.node.received())
        self.hub.node.stop(signal.SIGKILL)
        # The board's binkd sees the line drop and ends its session itself.
        binkd_net.end_by_itself(poll)
        board.node.links[HUB] = saved
        board.node.block_size = None
        self.hub.node.start()

    def hold_back(self, flo, marker):
        """Takes the lines naming `marker` out of a flow file; returns them."""
        with open(flo) as f:
            lines = f.readlines()
        held = [line for line in lines if marker in line]
        self.assertTrue(held, lines)
        with open(flo, "w") as f:
            f.writelines(line for line in lines if marker not in line)
        return "".join(held)

    def outgoing(self, board, marker):
        """A copy of the board's week file named in its flow file, as the mailer sends it."""
        with open(board.node.flow_file(self.hub.node)) as f:
            paths = [line[1:].strip() for line in f if marker in line]
        self.assertEqual(len(paths), 1, paths)
        copy = os.path.join(self.work, os.path.basename(paths[0]))
        shutil.copy(paths[0], copy)
        return copy

    def forge(self, board, name, address, key):
        """A week 3 file made under a wrong key or a stranger's address: a
        copy of the board's pool, the picks of its week 3 changed."""
        root = os.path.join(self.work, name)
        shutil.copytree(board.pool.dir, os.path.join(root, "pool"), symlinks=True)
        rogue = board_pool.Pool.__new__(board_pool.Pool)
        rogue.build, rogue.dir = BUILD, os.path.join(root, "pool")
        cfg = rogue.read("LEAGUE.CFG")
        for d in ("outbound", "inbound"):
            os.makedirs(os.path.join(root, d))
            cfg = re.sub(r"(?m)^%s = .*$" % d, "%s = %s" % (d, os.path.join(root, d)), cfg)
        cfg = re.sub(r"(?m)^address = .*$", "address = " + address, cfg)
        cfg = re.sub(r"(?m)^key = .*$", "key = " + key, cfg)
        rogue.write("LEAGUE.CFG", cfg, mode=0o600)
        shutil.rmtree(rogue.path("LEAGUE.OUT"), ignore_errors=True)
        rogue.write("WEEK3.BAK", re.sub(r'","\d+"', '","110"', rogue.read("WEEK3.BAK")))
        rogue.league()
        made = glob.glob(os.path.join(rogue.dir, "LEAGUE.OUT",
                                      "kzl-%s.0-w3-*" % address.replace(":", ".").replace("/", ".")))
        self.assertEqual(len(made), 1, os.listdir(os.path.join(rogue.dir, "LEAGUE.OUT")))
        return made[0]


if __name__ == "__main__":
    if binkd_net.find_binkd() is None:
        print("league_e2e_test: binkd is not installed (tools/test-deps installs it as root); "
              "skipped")
        sys.exit(77)
    BUILD, SOURCE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1] + sys.argv[3:])
