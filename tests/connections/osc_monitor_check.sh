#!/usr/bin/env bash
# The OSC monitor example on a free port, fed by liblo's oscsend until its picture is taken:
# every address listed with its tags and latest arguments, as in the committed picture.
# Usage: osc_monitor_check.sh HEADLESS PNG_COMPARE PROGRAM EXPECTED.png OUT.png
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
headless=$1 compare=$2 program=$3 expected=$4 out=$5
log=$(mktemp)
trap 'rm -f "$log"; kill "$pid" 2>/dev/null || true' EXIT
. "$root/tests/connections/free_port.sh"
port=$(free_port)
HEADLESS_TOOL=$headless "$root/scripts/headless.sh" --seconds 3 --out "$out" -- "$program" \
  "$port" >"$log" 2>&1 &
pid=$!
# Sent until the picture is taken: the monitor shows the latest of each, so repeats change
# nothing.
while kill -0 "$pid" 2>/dev/null; do
  oscsend 127.0.0.1 "$port" /synth/cutoff f 0.25
  oscsend 127.0.0.1 "$port" /synth/note iif 60 100 0.5
  oscsend 127.0.0.1 "$port" /hello s world
  oscsend 127.0.0.1 "$port" /lights/on T
  sleep 0.1
done
rc=0
wait "$pid" || rc=$?
cat "$log"
[ "$rc" -eq 0 ] || exit "$rc"
"$compare" --not-blank "$out"
"$compare" --channel 40 --percent 1 "$out" "$expected"
