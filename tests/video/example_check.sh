#!/usr/bin/env bash
# A video example, recorded frame-exact for 3 s at 30 fps (scripts/record.sh):
# its last frame, the movie at 3 s whatever the machine's speed, is compared
# with the committed picture, at most PERCENT of the pixels differing by more
# than 40 (1 for a movie, which is exact; more for the test source standing
# in for a camera, which runs in real time and whose counter moves).
# Usage: example_check.sh PNG_COMPARE PROGRAM EXPECTED.png OUT.png PERCENT
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
compare=$1 program=$2 expected=$3 out=$4 percent=$5
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# On a private display of its own (record.sh starts one), so it may run beside other tests.
env -u DISPLAY "$root/scripts/record.sh" --fps 30 --seconds 3 --out "$tmp/f/####.png" -- "$program" >"$tmp/log" 2>&1 ||
  { cat "$tmp/log"; echo "FAIL: record.sh failed"; exit 1; }
cat "$tmp/log"
last=$(ls "$tmp/f" | sort | tail -1)
[ "$last" = 0089.png ] || { echo "FAIL: the last frame is $last, not 0089.png"; exit 1; }
cp "$tmp/f/$last" "$out"
"$compare" --not-blank "$out" && "$compare" --channel 40 --percent "$percent" "$out" "$expected"
