"""A small network of boards on one machine, each with its own binkd: its
own configuration, BSO outbound, secure inbound and listening port on the
loopback address, and a password per link. Boards meet only through their
mailers, as boards on a real network do.

    with Network(root) as net:
        hub = net.node("hub", "2:5020/1")
        board = net.node("board", "2:5020/2")
        net.link(hub, board, "SECRET")
        net.start()
        board.attach(hub, "/path/WEEK1.TXT")   # ^path in the hub's .flo
        board.poll(hub)                          # binkd -p -P 2:5020/1
"""
import os
import re
import shutil
import signal
import socket
import subprocess
import time

BINKD_HOME = "/usr/sbin/binkd"  # Debian puts it outside a user's PATH


def find_binkd():
    """The binkd program, or None when it is not installed."""
    found = shutil.which("binkd")
    if found:
        return found
    return BINKD_HOME if os.access(BINKD_HOME, os.X_OK) else None


def parse_address(text):
    """(zone, net, node, point) of zone:net/node[.point]."""
    m = re.fullmatch(r"(\d+):(\d+)/(\d+)(?:\.(\d+))?", text)
    if not m:
        raise ValueError("not an FTN address: " + text)
    return tuple(int(g or 0) for g in m.groups())


def free_port():
    """A loopback port nothing listens on just now."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Node:
    """One board: its folders, its binkd configuration and its mailer."""

    def __init__(self, net, name, address):
        self.net = net
        self.name = name
        self.address = address
        self.zone = parse_address(address)[0]
        self.root = os.path.join(net.root, name)
        self.outbase = os.path.join(self.root, "outbound")
        self.inbound = os.path.join(self.root, "inbound")
        self.inbound_nonsecure = os.path.join(self.root, "inbound-nonsecure")
        self.spool = os.path.join(self.root, "spool")
        self.config = os.path.join(self.root, "binkd.cfg")
        self.log = os.path.join(self.root, "binkd.log")
        self.port = free_port()
        self.links = {}  # address -> (node, password, send rate or None)
        self.block_size = None  # binkd's oblksize: small blocks slow a small file's send
        self.server = None
        for d in (self.outbase, self.inbound, self.inbound_nonsecure, self.spool):
            os.makedirs(d, exist_ok=True)

    def outbound(self, zone=None):
        """The BSO outbound folder of a zone (this node's own zone: the base)."""
        zone = self.zone if zone is None else zone
        return self.outbase if zone == self.zone else "%s.%03x" % (self.outbase, zone)

    def flow_file(self, to, flavour="f"):
        """The BSO flow file of files for `to` (flavour f normal, c crash, h hold)."""
        zone, net, node, point = parse_address(to.address)
        base = os.path.join(self.outbound(zone), "%04x%04x" % (net, node))
        if point:
            return os.path.join(base + ".pnt", "%08x.%slo" % (point, flavour))
        return base + ".%slo" % flavour

    def attach(self, to, path):
        """Puts `path` in the flow file for `to`, to be sent once and deleted."""
        flo = self.flow_file(to)
        os.makedirs(os.path.dirname(flo), exist_ok=True)
        with open(flo, "a") as f:
            f.write("^" + os.path.abspath(path) + "\n")

    def write_config(self):
        """This node's binkd.cfg, from its links as they stand."""
        lines = [
            "domain fidonet %s %d" % (self.outbase, self.zone),
            "address %s@fidonet" % self.address,
            'sysname "%s"' % self.name,
            'sysop "league test"',
            'location "loopback"',
            "nodeinfo 115200,TCP,BINKP",
            "listen 127.0.0.1:%d" % self.port,
            "log %s" % self.log,
            "loglevel 4",
            "conlog 0",
            "pid-file %s" % os.path.join(self.root, "binkd.pid"),
            "inbound %s" % self.inbound,
            "inbound-nonsecure %s" % self.inbound_nonsecure,
            "connect-timeout 5s",
            "timeout 10s",
            # A mailer killed mid-session leaves its busy flags; a live one
            # renews them, so an old one is a dead session's.
            "kill-old-bsy %ds" % self.net.stale_busy_seconds,
        ]
        if self.block_size:
            lines.append("oblksize %d" % self.block_size)
        for address, (node, password, rate) in sorted(self.links.items()):
            flags = " -bw %s" % rate if rate else ""
            lines.append("node %s@fidonet%s 127.0.0.1:%d %s" % (address, flags, node.port, password))
        with open(self.config, "w") as f:
            f.write("\n".join(lines) + "\n")

    def start(self):
        """Starts this node's binkd server; picks another port if its own is taken."""
        for _ in range(8):
            self.net.write_configs()
            mark = os.path.getsize(self.log) if os.path.exists(self.log) else 0
            server = subprocess.Popen([self.net.binkd, "-q", "-s", self.config],
                                      stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL, start_new_session=True)
            end = time.monotonic() + 5
            while time.monotonic() < end:
                said = self.log_since(mark)
                if "listen on 127.0.0.1:%d" % self.port in said:
                    self.server = server
                    return
                if server.poll() is not None or "bind()" in said:
                    break
                time.sleep(0.02)
            kill_group(server)
            self.port = free_port()
        raise RuntimeError("%s: binkd would not listen (see %s)" % (self.name, self.log))

    def stop(self, sig=signal.SIGTERM):
        """Ends this node's binkd server and every session it runs."""
        if self.server is not None:
            kill_group(self.server, sig)
            self.server = None

    def poll(self, other, timeout=20):
        """Calls `other` once (binkd -p -P): sends what waits for it, takes what waits here."""
        run = self.start_poll(other)
        try:
            run.wait(timeout)
        finally:
            kill_group(run)
        return run.returncode

    def start_poll(self, other):
        """A poll of `other` left running (its own process group), for a test to kill."""
        return subprocess.Popen([self.net.binkd, "-q", "-p", "-P", other.address + "@fidonet",
                                 self.config], stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True)

    def log_since(self, mark=0):
        """What binkd logged here from byte `mark` on."""
        try:
            with open(self.log, errors="replace") as f:
                f.seek(mark)
                return f.read()
        except FileNotFoundError:
            return ""

    def received(self):
        """The names in the secure inbound."""
        return sorted(os.listdir(self.inbound))


def kill_group(process, sig=signal.SIGKILL):
    """Ends a process started in its own group, with every child binkd forked."""
    if process.poll() is None:
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            pass
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
    # The group's other members (forked sessions) may outlive its leader.
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def end_by_itself(process, seconds=10):
    """Waits for a binkd to end on its own (a session whose line dropped),
    so that it takes its busy flags away; killed only if it will not."""
    try:
        process.wait(seconds)
    finally:
        kill_group(process)


class Network:
    """The boards of one test under `root`; leaving it stops every binkd."""

    def __init__(self, root, binkd=None, stale_busy_seconds=1):
        self.root = root
        self.binkd = binkd or find_binkd()
        self.stale_busy_seconds = stale_busy_seconds
        self.nodes = []

    def node(self, name, address):
        """A new board with its folders."""
        n = Node(self, name, address)
        self.nodes.append(n)
        return n

    def link(self, a, b, password, rate_a_to_b=None):
        """A password-protected link both ways (rate: binkd's send limit from a, say 32k)."""
        a.links[b.address] = (b, password, rate_a_to_b)
        b.links[a.address] = (a, password, None)

    def write_configs(self):
        for n in self.nodes:
            n.write_config()

    def start(self):
        """Every node's binkd server, listening on its loopback port."""
        for n in self.nodes:
            n.start()

    def stop(self):
        for n in self.nodes:
            n.stop()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
