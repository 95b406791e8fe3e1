#!/usr/bin/env bash
# Renders one example headless and compares the picture with the committed
# one. Tolerance: at most 1% of the pixels may differ by more than 40 (of
# 255) in any channel; the picture must also not be blank (more than 1% of
# it off the background colour). Text that shows a time or a measured rate
# and a moving hand stay well inside the 1%; a frame that stops drawing, or
# draws in the wrong place, does not. Either picture with a black edge (a
# window grabbed half off the screen) fails as well.
# Usage: check_example.sh HEADLESS PNG_COMPARE PROGRAM EXPECTED.png OUT.png
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
headless=$1 compare=$2 program=$3 expected=$4 out=$5

# LeakSanitizer's own thread-stopping tracer can crash when it stops the
# process's threads at the exit leak check ("Tracer caught signal 11"; seen in
# about one sanitized run of the busiest example in twenty, on a loaded
# machine). That says nothing about the program, so such a run is taken once
# more; any other failure stands.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for attempt in 1 2; do
  rc=0
  HEADLESS_TOOL=$headless "$root/scripts/headless.sh" --seconds 3 --out "$out" -- "$program" \
    >"$log" 2>&1 || rc=$?
  cat "$log"
  if [ "$rc" -ne 0 ] && [ "$attempt" -eq 1 ] && grep -q '^Tracer caught signal' "$log"; then
    echo "check_example: LeakSanitizer's tracer crashed at exit; running once more"
    continue
  fi
  [ "$rc" -eq 0 ] || exit "$rc"
  break
done
"$compare" --not-blank "$out"
"$compare" --channel 40 --percent 1 "$out" "$expected"
