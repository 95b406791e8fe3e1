#!/usr/bin/env bash
# The recording_loop example through scripts/record.sh: one cycle and one
# frame more at 60 fps (4 s + 1/60 s: 241 frames, exactly) as PNG frames. The
# frame after the cycle must be the first one again, byte for byte, while
# the frames in between move; and the first frame is the example's picture.
# Usage: loop_check.sh RECORDING_LOOP PNG_COMPARE
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=$1 compare=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

"$root/scripts/record.sh" --fps 60 --seconds 4.0167 --out "$tmp/loop/####.png" -- "$program" \
  >"$tmp/log" 2>&1 || { cat "$tmp/log"; fail "record.sh failed"; }
n=$(ls "$tmp/loop" | wc -l)
[ "$n" = 241 ] && [ -f "$tmp/loop/0240.png" ] || fail "$n files, not 0000.png to 0240.png"
cmp -s "$tmp/loop/0000.png" "$tmp/loop/0240.png" || fail "frame 240 is not frame 0: no perfect loop"
cmp -s "$tmp/loop/0000.png" "$tmp/loop/0239.png" && fail "frame 239 is frame 0: nothing moves"
"$compare" "$tmp/loop/0000.png" "$tmp/loop/0120.png" >/dev/null && fail "half a cycle on, the picture is the same"
"$compare" "$tmp/loop/0000.png" "$root/examples/recording_loop/recording_loop.png" ||
  fail "frame 0 is not examples/recording_loop/recording_loop.png"
[ $failed = 0 ] && echo "loop: 241 frames, frame 240 = frame 0"
exit $failed
