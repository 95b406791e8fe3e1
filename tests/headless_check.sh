#!/usr/bin/env bash
# The headless runner's outcomes: each case must end with the stated status
# and say why. Runs on the current display.
# Usage: headless_check.sh HEADLESS PROBE (PROBE: a sketch that ends itself,
# tests/recording/record_probe.cpp)
set -uo pipefail
tool=$1
probe=$2
failed=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# expected status | what it must print | arguments
cases=(
  "0|ended by itself before 60 s (status 0)|--seconds 60 -- env PROBE_FRAMES=30 $probe"
  "3|ended by itself before 60 s (status 3)|--seconds 60 -- env PROBE_FRAMES=30 PROBE_END=3 $probe"
  "134|(status 134)|--seconds 60 -- env PROBE_FRAMES=30 PROBE_END=abort $probe"
  "124|no picture $tmp/early.png|--seconds 60 --out $tmp/early.png -- env PROBE_FRAMES=30 $probe"
  "0|ended (status 0) before it opened a window|-- true"
  "124|no picture $tmp/none.png: the program opened no window|--out $tmp/none.png -- true"
  "2|usage|--seconds"
  "124|opened no window|--timeout 2 -- sleep 30"
  "1|ended (status 1) before it opened a window|-- false"
  "124|did not end on Esc|--seconds 0.5 --timeout 2 -- xev"
  "124|could not write|--seconds 0.5 --timeout 2 --out /nonexistent/dir/p.png -- xev"
)
for c in "${cases[@]}"; do
  IFS='|' read -r want text args <<<"$c"
  # shellcheck disable=SC2086
  out=$("$tool" $args 2>&1 >/dev/null)
  got=$?
  if [ "$got" != "$want" ] || [[ $out != *"$text"* ]]; then
    echo "FAIL: headless $args: status $got (want $want), said: $out"
    failed=1
  else
    echo "ok: headless $args -> $got"
  fi
done
# A sketch's own render job: it records 45 frames, stops, and ends itself at 60.
out=$("$tool" --seconds 60 -- env PROBE_START="$tmp/job.mp4" PROBE_STOP_AT=45 PROBE_FRAMES=60 \
  "$probe" 2>&1 >/dev/null)
got=$?
frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
  -of csv=p=0 "$tmp/job.mp4" 2>/dev/null)
[ "$got" = 0 ] && [ "$frames" = 45 ] && echo "ok: recording job ends itself -> 0, 45 frames" ||
  { echo "FAIL: recording job: status $got, $frames frames, said: $out"; failed=1; }
# Without DISPLAY it starts its own Xvfb: xev opens its window there (and
# ignores Esc); with no Xvfb to start, it says which package to install.
out=$(env -u DISPLAY "$tool" --seconds 0.5 --timeout 3 -- xev 2>&1 >/dev/null)
got=$?
[ "$got" = 124 ] && [[ $out == *"did not end on Esc"* ]] && echo "ok: no DISPLAY: own Xvfb" ||
  { echo "FAIL: no DISPLAY: status $got, said: $out"; failed=1; }
out=$(env -u DISPLAY PATH=/nonexistent "$tool" -- /bin/true 2>&1 >/dev/null)
got=$?
[ "$got" = 124 ] && [[ $out == *"package xvfb"* ]] && echo "ok: no DISPLAY, no Xvfb" ||
  { echo "FAIL: no DISPLAY, no Xvfb: status $got, said: $out"; failed=1; }
exit $failed
