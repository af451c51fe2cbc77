#!/usr/bin/env python3
"""The example systemd units load: each template, given a pool directory as
its instance, passes `systemd-analyze verify` (the programs themselves need
not be installed here).

Usage: docs/units_test.py UNIT-DIR   (exit 77: no systemd-analyze)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

INSTANCE = r"var-lib-kz\x2dzuzu"  # systemd-escape --path /var/lib/kz-zuzu
NOT_INSTALLED = re.compile(r"Command kz-[a-z]+ is not executable")


def main():
    unit_dir = sys.argv[1]
    if shutil.which("systemd-analyze") is None:
        print("units_test: no systemd-analyze; the units are not checked")
        sys.exit(77)
    work = tempfile.mkdtemp(prefix="kz-units-")
    try:
        units = []
        for name in sorted(os.listdir(unit_dir)):
            instance = name.replace("@.", "@" + INSTANCE + ".")
            shutil.copy(os.path.join(unit_dir, name), os.path.join(work, instance))
            units.append("./" + instance)
        if len([u for u in units if u.endswith(".timer")]) < 2:
            print("units_test: the timers for kz-maint and kz-bull are missing", file=sys.stderr)
            sys.exit(1)
        run = subprocess.run(["systemd-analyze", "verify", "--man=no"] + units, cwd=work,
                             capture_output=True, text=True)
        said = [l for l in (run.stdout + run.stderr).splitlines()
                if l.strip() and not NOT_INSTALLED.search(l)]
        if said:
            print("\n".join(said), file=sys.stderr)
            sys.exit(1)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
