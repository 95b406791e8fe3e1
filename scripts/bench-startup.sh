#!/usr/bin/env bash
# Time from launch to the first frame on screen: our demo against the SFML
# peer, on one private Xvfb, RUNS launches each (default 5) in alternation,
# medians side by side. Usage: scripts/bench-startup.sh   (BUILD_DIR, RUNS from the environment)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${BUILD_DIR:-$root/build}
runs=${RUNS:-5}
peers=$root/../shared/bench-peers
"$root/scripts/build.sh" "$dir" --target tentacle bench_startup

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
peer=""
if [ -f "$peers/sfml_peer.cpp" ]; then
  c++ -O2 -o "$tmp/sfml_peer" "$peers/sfml_peer.cpp" -lsfml-graphics -lsfml-window -lsfml-system
  peer=$tmp/sfml_peer
else
  echo "bench-startup: $peers is missing: measuring ours alone" >&2
fi

# Launches alternate between the programs, so a change in the machine's load
# falls on both. Probes: inside the help box of the demo's first frame; inside
# the peer's translucent box (20,20)-(680,320), below its text and away from
# its chain.
"$root/scripts/with-xvfb.sh" bash -c '
  set -e
  dir=$1 runs=$2 peer=$3 out=$4
  for _ in $(seq "$runs"); do
    "$dir/bench/bench_startup" --runs 1 --probe 700 450 -- "$dir/tentacle" | grep "name=startup " | tee -a "$out"
    if [ -n "$peer" ]; then
      "$dir/bench/bench_startup" --runs 1 --probe 400 300 -- "$peer" 600 | grep "name=startup " | tee -a "$out"
    fi
  done
' _ "$dir" "$runs" "$peer" "$tmp/results"

echo
printf '%-10s %5s %19s %10s %10s %14s\n' program runs first_frame_ms_med min_ms max_ms window_ms_med
stat() { # program key -> median min max n
  grep " program=$1 " "$tmp/results" | grep -o " $2=[0-9.]*" | cut -d= -f2 | sort -n |
    awk '{a[NR]=$1} END{if(!NR){print "- - - 0";exit} m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; print m, a[1], a[NR], NR}'
}
for p in tentacle sfml_peer; do
  read -r med min max n < <(stat $p first_frame_ms)
  [ "$n" = 0 ] && continue
  read -r wmed _ < <(stat $p window_ms)
  printf '%-10s %5s %19s %10s %10s %14s\n' "$p" "$n" "$med" "$min" "$max" "$wmed"
done
