#!/usr/bin/env bash
# Builds a ready demo pool in BUILD/demo: the 2024 season compiled by
# kz-sched, a configuration whose door days keep the pool open today at any
# hour (lock tomorrow 5PM, open again the day after at midnight), the intro
# files, weeks 1 and 2 already scored through the door's own results entry,
# and a few players' picks for week 3.
# Usage: demo/make-demo.sh BUILD [POOL]   (POOL defaults to BUILD/demo)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
pool=${2:-$build/demo}
for program in kz-zuzu kz-sched; do
  [ -x "$build/$program" ] || { echo "make-demo: $build/$program is missing (run make)" >&2; exit 1; }
done

rm -rf "$pool"
mkdir -p "$pool"
cd "$pool"

# The season, compiled; its warnings (one team name is 21 characters) kept aside.
"$build/kz-sched" "$here/../sched/testdata/season-2024.txt" NFL.TXT 2> kz-sched.log >/dev/null

crlf() { printf '%s\r\n' "$@"; }
day_name() { date -d "$1" +%A | tr a-z A-Z; }
lock=$(day_name tomorrow)
open=$(day_name '2 days')

# The configuration: FOSSIL for the set-up calls below (a LOCAL call opens no line).
crlf FOSSIL DOOR.SYS "Pat Sysop" "KZ Demo" KZBULL.ASC KZBULL.ANS 1 18 TRUST \
  "$open" "$lock" YES "Demo pool: play week 3" "Mean Gene" > DEMO.CFG
cp "$here/KZ.ANS" "$here/KZ.BBS" "$here/../docs/sample/KZ-ZUZU.INS" .

# A plain-text caller, the sysop Pat Sysop, for the set-up calls.
{
  crlf COM1: 57600 8 1 57600 Y Y Y Y "Pat Sysop" "Tucson, AZ"
  for n in $(seq 12 52); do
    case $n in 19) crlf 60 ;; 20) crlf NG ;; *) crlf "" ;; esac
  done
} > DOOR.SYS

# Games per week, from the compiled file as the door reads it.
declare -A games
week=0
while IFS= read -r line; do
  line=${line%$'\r'}
  if [[ $line =~ ^WEEK\ ([0-9]+)$ ]]; then week=${BASH_REMATCH[1]}; games[$week]=0
  elif [ -n "$line" ]; then games[$week]=$((games[$week] + 1)); fi
done < <("$build/kz-sched" -l NFL.TXT 2>/dev/null)

RANDOM=2024  # the same demo every time
picks() {  # picks N: N answers (mostly 1 or 2) into $made, in this shell
  local i
  made=""
  for ((i = 0; i < $1; i++)); do made+=$((RANDOM % 9 == 0 ? 0 : RANDOM % 2 + 1)); done
}
players=("Mary Ann Jones" "Li Wei Chen" "Joe Smith" "Jane Doe" "NightOwl")
store_picks() {  # store_picks WEEK COUNT: that many players' picks records
  local p
  for p in "${players[@]:0:$2}"; do
    picks "${games[$1]}"
    crlf "\"$p\",\"$made\""
  done > "WEEK$1.DAT"
}

# One call of the door over a pipe, answering as the sysop would.
door_call() {
  local answers=$1
  rm -f in.fifo && mkfifo in.fifo
  # The line stays open until the door has finished; an end of input would
  # count as the caller hanging up.
  (printf '%b' "$answers" && exec sleep 60) > in.fifo &
  local feeder=$!
  KZ_ZUZU_PAUSE_SCALE=0 timeout 30 "$build/kz-zuzu" DEMO.CFG < in.fifo >> setup.log 2>&1 || true
  kill "$feeder" 2>/dev/null || true
  wait "$feeder" 2>/dev/null || true
  rm -f in.fifo
}

# Weeks 1 and 2: players' picks, then the results entered and scored.
for week in 1 2; do
  crlf " $week " "NEED UPDATE" " 9 " > WEEK.NOW
  store_picks "$week" 5
  picks "${games[$week]}"
  door_call "\rY\rYES\r$(sed 's/./&\\r/g' <<< "$made")C\rE\r"
done
if ! grep -q '^ 3 ' WEEK.NOW; then
  echo "make-demo: scoring the demo weeks failed; see $pool/setup.log" >&2
  exit 1
fi

# Week 3 is on: four players have picked, the sysop has not.
store_picks 3 4
cp "$here/TELLUSER.BBS" .
rm -f setup.log KZ-ZUZU.LCK
echo "Demo pool ready in $pool (door locks $lock 5PM, opens $open 12AM)."
