#!/usr/bin/env bash
# The demo season (demo/make-demo.sh, scored through the door's own results
# entry) replayed by kz-pool reproduces every file byte for byte: a
# correction with the results already in the log finds nothing to change,
# and a correction undone by a second leaves every file as it was but the
# log, which keeps the two records. Usage: admin/demo_replay_test.sh BUILD
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/kz-replay-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "demo_replay_test: $*" >&2; exit 1; }

"$here/../demo/make-demo.sh" "$build" "$work/pool" > /dev/null
cd "$work/pool"
cp -a . "$work/before"

# The results of week $1 as its first log block holds them.
results() {
  awk -v w="$1" '{ sub(/\r$/, "") }
    state == 0 && /\*WEEK\*/ && substr($0, length($0) - 1) + 0 == w { state = 1; next }
    state == 1 { state = 2; next }
    state == 2 && /\*END\*/ { exit }
    state == 2 { printf "%s", substr($0, length($0)) }' KZ-ZUZU.LOG
}
same() { diff -r -x KZ-ZUZU.LCK -x "$1" "$work/before" . > /dev/null; }

for week in 1 2; do
  r=$(results "$week")
  [ -n "$r" ] || fail "no results of week $week in the log"
  out=$("$build/kz-pool" DEMO.CFG correct "$week" "$r")
  [[ $out == "Nothing to change: week $week's results are $r and every file agrees" ]] ||
    fail "week $week replayed differently: $out"
  same NONE || fail "replaying week $week changed a file"
done

r=$(results 1)
other=$(tr 012 120 <<< "$r")
"$build/kz-pool" DEMO.CFG correct 1 "$other" > /dev/null
! same KZ-ZUZU.LOG || fail "the correction changed nothing"
"$build/kz-pool" DEMO.CFG correct 1 "$r" > /dev/null
same KZ-ZUZU.LOG || fail "the correction undone left other files changed"
[ "$(head -c "$(stat -c %s "$work/before/KZ-ZUZU.LOG")" KZ-ZUZU.LOG | cmp - "$work/before/KZ-ZUZU.LOG" && echo same)" = same ] ||
  fail "the log before the records changed"
[ "$(grep -c 'Correcting Zuzu' KZ-ZUZU.LOG)" = 2 ] || fail "the log lacks the two records"
echo "demo season replayed byte for byte"
