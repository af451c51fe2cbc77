#!/usr/bin/env python3
"""The mailer the league rides on, as the league's boards run it: a hub and
two boards, each with its own binkd on a loopback port, a password per link.
A file attach (a .flo with a ^path line) goes from a board to the hub and
back; a link whose password differs carries nothing; a binkd killed in the
middle of a transfer leaves only its partial names in the inbound, and the
file arrives whole at the next poll.

Usage: league/mailer_test.py   (exit 77: binkd is not installed)
"""
import hashlib
import os
import re
import shutil
import signal
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import binkd_net  # noqa: E402


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def write_file(path, size):
    with open(path, "wb") as f:
        f.write(os.urandom(size))
    return digest(path)


def wait_for(predicate, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = predicate()
        if found:
            return found
        time.sleep(0.02)
    return None


class Mailer(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="kz-mailer-")
        self.net = binkd_net.Network(self.work)
        self.hub = self.net.node("hub", "2:5020/1")
        self.board = self.net.node("board", "2:5020/2")
        self.point = self.net.node("point", "2:5020/3.7")

    def tearDown(self):
        self.net.stop()
        shutil.rmtree(self.work, ignore_errors=True)

    def test_a_file_attach_goes_to_the_hub_and_back(self):
        self.net.link(self.hub, self.board, "BOARDPW")
        self.net.link(self.hub, self.point, "POINTPW")
        self.net.start()
        week = os.path.join(self.board.spool, "WEEK1.TXT")
        sent = write_file(week, 3000)
        self.board.attach(self.hub, week)
        self.assertTrue(self.board.flow_file(self.hub).endswith("/outbound/139c0001.flo"))

        self.assertEqual(self.board.poll(self.hub), 0)
        self.assertEqual(self.hub.received(), ["WEEK1.TXT"])
        self.assertEqual(digest(os.path.join(self.hub.inbound, "WEEK1.TXT")), sent)
        # ^ sends the file once: the file and its flow file are gone.
        self.assertFalse(os.path.exists(week))
        self.assertEqual(os.listdir(self.board.outbound()), [])

        # The hub's answer waits in its outbound until the board calls.
        reply = os.path.join(self.hub.spool, "LEAGUE.TXT")
        answer = write_file(reply, 2000)
        self.hub.attach(self.board, reply)
        self.assertEqual(self.board.received(), [])
        self.assertEqual(self.board.poll(self.hub), 0)
        self.assertEqual(self.board.received(), ["LEAGUE.TXT"])
        self.assertEqual(digest(os.path.join(self.board.inbound, "LEAGUE.TXT")), answer)

        # The hub may also call a board itself; a point's flow file lies
        # under its node's .pnt folder.
        to_point = os.path.join(self.hub.spool, "POINT.TXT")
        answer = write_file(to_point, 500)
        self.hub.attach(self.point, to_point)
        self.assertTrue(
            self.hub.flow_file(self.point).endswith("/outbound/139c0003.pnt/00000007.flo"))
        self.assertEqual(self.hub.poll(self.point), 0)
        self.assertEqual(self.point.received(), ["POINT.TXT"])
        self.assertEqual(digest(os.path.join(self.point.inbound, "POINT.TXT")), answer)

    def test_a_link_whose_password_differs_carries_nothing(self):
        self.net.link(self.hub, self.board, "BOARDPW")
        self.net.start()
        # The board's idea of the password is wrong.
        self.board.links[self.hub.address] = (self.hub, "GUESSED", None)
        self.board.write_config()
        week = os.path.join(self.board.spool, "WEEK1.TXT")
        write_file(week, 1000)
        self.board.attach(self.hub, week)
        self.board.poll(self.hub)
        self.assertEqual(self.hub.received(), [])
        self.assertEqual(os.listdir(self.hub.inbound_nonsecure), [])
        self.assertTrue(os.path.exists(week))
        self.assertTrue(os.path.exists(self.board.flow_file(self.hub)))
        self.assertRegex(self.hub.log_since(), r"(?i)bad pwd|password")

    def test_a_sender_killed_midway_sends_the_file_whole_at_the_next_poll(self):
        self.kill_midway("sender")

    def test_a_receiver_killed_midway_gets_the_file_whole_at_the_next_poll(self):
        self.kill_midway("receiver")

    def kill_midway(self, killed):
        """One side's binkd killed outright (no chance to tidy up) while the
        file is half across; the send is slowed so that it is."""
        hub, board = self.hub, self.board
        self.net.link(board, hub, "BOARDPW", rate_a_to_b="48k")
        self.net.start()
        week = os.path.join(board.spool, "WEEK1.TXT")
        size = 48 * 1024
        sent = write_file(week, size)
        board.attach(hub, week)

        poll = board.start_poll(hub)

        def partial():
            for name in os.listdir(hub.inbound):
                path = os.path.join(hub.inbound, name)
                if name.endswith(".dt") and 0 < os.path.getsize(path) < size:
                    return name
            return None

        self.assertIsNotNone(wait_for(partial), "no partial file in %s" % hub.received())
        if killed == "sender":
            binkd_net.kill_group(poll, signal.SIGKILL)
        else:
            hub.stop(signal.SIGKILL)
            # The board's binkd sees the line drop and ends its session itself.
        binkd_net.end_by_itself(poll)
        # The inbound holds only the mailer's partial names now: nothing
        # under the file's own name.
        names = hub.received()
        self.assertNotIn("WEEK1.TXT", names)
        self.assertTrue(names and all(re.fullmatch(r"[0-9a-f]{8}\.(dt|hr)", n)
                                      for n in names), names)
        self.assertTrue(os.path.exists(week))

        if hub.server is None:
            hub.start()
        # A killed binkd leaves its busy flag behind; binkd takes it as
        # stale once it is more than kill-old-bsy whole seconds old, but
        # only when it calls out. So the side whose binkd was killed calls
        # the other, as its client manager would.
        time.sleep(self.net.stale_busy_seconds + 1.1)
        if killed == "sender":
            self.assertEqual(board.poll(hub), 0)
        else:
            self.assertEqual(hub.poll(board), 0)
        self.assertEqual(hub.received(), ["WEEK1.TXT"])
        self.assertEqual(digest(os.path.join(hub.inbound, "WEEK1.TXT")), sent)
        self.assertFalse(os.path.exists(week))


if __name__ == "__main__":
    if binkd_net.find_binkd() is None:
        print("mailer_test: binkd is not installed (tools/test-deps installs it as root); "
              "skipped")
        sys.exit(77)
    unittest.main()
