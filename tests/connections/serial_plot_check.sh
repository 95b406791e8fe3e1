#!/usr/bin/env bash
# The serial plot example reading a pseudo-terminal that socat links to another, into which
# 300 samples of three channels are written: the plot of all of them, as in the committed
# picture.
# Usage: serial_plot_check.sh HEADLESS PNG_COMPARE PROGRAM EXPECTED.png OUT.png
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
headless=$1 compare=$2 program=$3 expected=$4 out=$5
work=$(mktemp -d)
trap 'kill "$socat" 2>/dev/null || true; rm -rf "$work"' EXIT
socat pty,raw,echo=0,link="$work/sensor" pty,raw,echo=0,link="$work/feed" &
socat=$!
for _ in $(seq 200); do [ -e "$work/sensor" ] && [ -e "$work/feed" ] && break; sleep 0.05; done
# A sine, a ramp and a square, 0-1023 as analogRead gives them; the pseudo-terminal holds
# them until the sketch reads.
awk 'BEGIN{for(i=0;i<300;i++) printf "%d,%d,%d\r\n", 512+400*sin(i/15), (i*7)%1024, (int(i/50)%2)?900:100}' \
  >"$work/feed" &
rc=0
HEADLESS_TOOL=$headless "$root/scripts/headless.sh" --seconds 3 --out "$out" -- "$program" \
  "$work/sensor" || rc=$?
[ "$rc" -eq 0 ] || exit "$rc"
"$compare" --not-blank "$out"
"$compare" --channel 40 --percent 1 "$out" "$expected"
