#!/usr/bin/env python3
"""The Debian package as `make package` builds it passes lintian with no
error and no warning (information tags may stay).

Usage: docs/lintian_test.py BUILD   (exit 77: lintian, cpack or dpkg-deb missing)
"""
import os
import shutil
import subprocess
import sys
import tempfile


def main():
    build = sys.argv[1]
    missing = [t for t in ("lintian", "cpack", "dpkg-deb") if shutil.which(t) is None]
    if missing:
        print("lintian_test: %s missing; the package is not checked" % " ".join(missing))
        sys.exit(77)
    work = tempfile.mkdtemp(prefix="kz-lintian-")
    try:
        subprocess.run(["cpack", "-G", "DEB", "-B", work], cwd=build, check=True,
                       stdout=subprocess.DEVNULL)
        debs = [os.path.join(work, n) for n in os.listdir(work) if n.endswith(".deb")]
        if len(debs) != 1:
            print("lintian_test: cpack made %r" % debs, file=sys.stderr)
            sys.exit(1)
        run = subprocess.run(["lintian", "--no-tag-display-limit", debs[0]],
                             capture_output=True, text=True)
        bad = [line for line in run.stdout.splitlines() if line[:2] in ("E:", "W:")]
        if bad or run.returncode not in (0, 1) or (run.returncode == 1 and not bad):
            print("\n".join(bad) or run.stdout + run.stderr, file=sys.stderr)
            sys.exit(1)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
