#!/usr/bin/env bash
# Runs the benchmarks on a private Xvfb: per-call drawing costs with heap
# allocation counts, then whole frames of the demo, paced at 300 and unpaced.
# SECS sets the seconds measured per frame run (default 5).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${BUILD_DIR:-$root/build}
"$root/scripts/deps.sh" bench
"$root/scripts/build.sh" "$dir"
secs=${SECS:-5}
"$root/scripts/with-xvfb.sh" bash -c '
  set -e
  dir=$1 secs=$2
  for b in "$dir"/bench/bench_*; do
    case "$b" in *bench_frame) continue ;; esac
    [ -x "$b" ] && "$b" --benchmark_min_time=0.2
  done
  "$dir/bench/bench_frame" --scene clear --secs "$secs"
  "$dir/bench/bench_frame" --scene demo --secs "$secs"
  "$dir/bench/bench_frame" --scene demo --rate 300 --secs "$secs"
' _ "$dir" "$secs"
