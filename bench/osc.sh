#!/usr/bin/env bash
# The OSC part of scripts/bench.sh, run on its display:
#  - receiving 100,000 messages of three floats through ofOscReceiver against liblo's own
#    server thread (bench/peers/liblo_receive), the same sender for both, alternating for
#    ROUNDS rounds (default 5), medians compared, messages lost counted;
#  - the frames from a message sent during frame n to its handler at 60 fps (must be 0 or 1:
#    before frame n + 2's update);
#  - 1,000 parameters synchronised at 60 changes a second each: the rate kept, and how many
#    parameters the other side does not hold the last value of.
# Usage: osc.sh BUILD_DIR
set -euo pipefail
dir=$1 rounds=${ROUNDS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
field() { grep '^RESULT' | tail -1 | grep -o "$1=[0-9.]*" | cut -d= -f2; }
median() { sort -n | awk '{a[NR]=$1} END{print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }
lost=0
for _ in $(seq "$rounds"); do
  "$dir/bench/bench_osc" rate 100000 >"$work/o"
  "$dir/bench/liblo_receive" 100000 >"$work/p"
  field rate <"$work/o" >>"$work/ours"
  field rate <"$work/p" >>"$work/peer"
  lost=$((lost + $(field lost <"$work/o")))
done
o=$(median <"$work/ours") p=$(median <"$work/peer")
awk -v o="$o" -v p="$p" -v l="$lost" -v r="$rounds" 'BEGIN{printf "osc receive, 100,000 x 3 floats: ours %.0f msg/s, liblo server thread %.0f msg/s, ratio %.2fx; lost %d in %d rounds\n", o, p, o/p, l, r}'
"$dir/bench/bench_osc" latency 300 | grep '^RESULT' | sed 's/^RESULT/osc latency at 60 fps (frames after the one it was sent in):/'
"$dir/bench/bench_osc" sync 600 | grep '^RESULT' | sed 's/^RESULT/osc sync, 1,000 parameters x 60 changes a second:/'
