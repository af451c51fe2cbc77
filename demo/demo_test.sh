#!/usr/bin/env bash
# The demo pool is built and a call in it reaches the menu of week 3 with
# the door open, today and on the other days of a week (when libfaketime
# is there). Usage: demo/demo_test.sh BUILD
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/kz-demo-XXXXXX)
feeder=""
# libfaketime, preloaded into a shell that starts programs, shares its clock
# with them through a semaphore and a shared memory file named by the
# shell's process id, and leaves both behind. Those that appeared during
# this test and whose process is gone are removed, so that no later
# faketime finds its name taken.
shm_before=" $(ls /dev/shm 2>/dev/null | tr '\n' ' ') "
clean_shm() {
  local f pid
  for f in /dev/shm/sem.faketime_sem_* /dev/shm/faketime_shm_*; do
    [ -e "$f" ] || continue
    case "$shm_before" in *" ${f##*/} "*) continue ;; esac
    pid=${f##*_}
    kill -0 "$pid" 2>/dev/null || rm -f "$f"
  done
}
trap 'kill $feeder 2>/dev/null || true; rm -rf "$work"; clean_shm' EXIT

fail() { echo "demo_test: $*" >&2; exit 1; }

# One call as the demo's player Pat Sysop: Return at the intro, E at the menu.
menu_call() {
  rm -f "$work/f" && mkfifo "$work/f"
  (printf '\r\rE\r' && exec sleep 30) > "$work/f" &
  feeder=$!
  (cd "$work/pool" && KZ_ZUZU_PAUSE_SCALE=0 timeout 20 "$@" "$build/kz-zuzu" DEMO.CFG) \
    < "$work/f" > "$work/call.txt" 2>&1 || true
  kill "$feeder" 2>/dev/null || true
}

check_pool() {  # check_pool [COMMAND PREFIX that sets the clock]
  rm -rf "$work/pool"
  "$@" "$here/make-demo.sh" "$build" "$work/pool" > /dev/null || fail "set-up failed $*"
  cd "$work/pool"
  [ "$(head -1 WEEK.NOW)" = $' 3 \r' ] || fail "WEEK.NOW is not week 3 $*"
  [ "$(wc -l < WEEK3.DAT)" = 4 ] || fail "WEEK3.DAT does not hold four players $*"
  [ "$(wc -l < KZ-ZUZU.DAT)" = 6 ] || fail "the standings do not hold six players $*"
  for f in NFL.TXT KZ.ANS KZ.BBS TELLUSER.BBS KZ-ZUZU.INS WEEK1.BAK WEEK2.BAK KZ-ZUZU.LOG; do
    [ -f "$f" ] || fail "$f is missing $*"
  done
  # KZ.ANS reaches an ANSI caller (demo-telnet) byte for byte: a centring
  # mark at the start of a line would show as a stray x.
  ! grep -q '^x' KZ.ANS || fail "KZ.ANS has lines that only a plain caller sees centred $*"
  cd - > /dev/null
  menu_call "$@"
  grep -q 'THE DE DUVI   Week: 3' "$work/call.txt" || fail "no menu of week 3 $*"
  grep -q 'Please Select:' "$work/call.txt" || fail "the door is not open $*"
}

check_pool
# libfaketime is preloaded directly: the faketime wrapper refuses to start
# when a killed wrapper left its semaphore behind under the same process id.
lib=""
for l in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
  [ -f "$l" ] && lib=$l
done
if [ -n "$lib" ]; then
  for t in '2026-12-27 23:59:30' '2026-12-28 00:00:05' '2026-12-26 17:00:00' '2027-01-01 16:59:59'; do
    check_pool env LD_PRELOAD="$lib" FAKETIME="@$t"
  done
fi
echo "demo_test: ok"
