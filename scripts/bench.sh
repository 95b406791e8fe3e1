#!/usr/bin/env bash
# Every benchmark, each on a private Xvfb:
#   1. per-call drawing cost and heap allocations (bench_draw), chain update
#      against its length (bench_chain);
#   2. whole frames of the demo: the loop's floor, unpaced, paced at 300,
#      without the help box, with 4,000 segments (bench_frame, with heap
#      allocations per frame);
#   3. the demo's frame rate beside the peer programs in one run, when
#      ../shared/bench-peers is there (its run.sh; needs libsfml-dev);
#   4. pointer-to-screen latency (bench_latency) and time to first frame
#      against the SFML peer (scripts/bench-startup.sh).
# SECS sets the seconds measured per frame run (default 5), ROUNDS the
# peer rounds (default 5).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${BUILD_DIR:-$root/build}
"$root/scripts/deps.sh" bench
"$root/scripts/build.sh" "$dir"
secs=${SECS:-5}

echo "== drawing calls and chain update =="
"$root/scripts/with-xvfb.sh" "$dir/bench/bench_draw" --benchmark_min_time=0.5
"$dir/bench/bench_chain" --benchmark_min_time=0.5

echo "== whole frames =="
"$root/scripts/with-xvfb.sh" bash -c '
  set -e
  f=$1/bench/bench_frame secs=$2
  "$f" --scene clear --secs "$secs"
  "$f" --scene demo --secs "$secs"
  "$f" --scene demo --rate 300 --secs "$secs"
  "$f" --scene demo --help-box off --secs "$secs"
  "$f" --scene demo --segments 4000 --secs "$secs"
' _ "$dir" "$secs"

peers=$root/../shared/bench-peers
if [ -x "$peers/run.sh" ]; then
  echo "== beside the peers =="
  SECS=$secs OURS="$dir/bench/bench_frame --scene demo --secs $secs" bash "$peers/run.sh"
fi

echo "== latency and start-up =="
"$root/scripts/with-xvfb.sh" "$dir/bench/bench_latency" --scene demo
BUILD_DIR=$dir "$root/scripts/bench-startup.sh"
