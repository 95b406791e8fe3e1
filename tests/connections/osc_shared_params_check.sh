#!/usr/bin/env bash
# Two copies of the shared-parameters example on loopback, each sending to the other's port;
# the leader sets its values after a second. Both windows must then show the leader's values
# (the committed picture): the follower took them over OSC.
# Usage: osc_shared_params_check.sh HEADLESS PNG_COMPARE PROGRAM EXPECTED.png OUT_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
headless=$1 compare=$2 program=$3 expected=$4 out=$5
mkdir -p "$out"
. "$root/tests/connections/free_port.sh"
a=$(free_port)
b=$(free_port)
[ "$a" != "$b" ] || b=$((a + 1))
# The follower first, so it listens before the leader's change goes out.
HEADLESS_TOOL=$headless "$root/scripts/headless.sh" --seconds 4 --out "$out/follower.png" -- \
  "$program" "$b" "$a" >"$out/follower.log" 2>&1 &
follower=$!
rc=0
HEADLESS_TOOL=$headless "$root/scripts/headless.sh" --seconds 3 --out "$out/leader.png" -- \
  "$program" "$a" "$b" --lead >"$out/leader.log" 2>&1 || rc=$?
wait "$follower" || rc=$?
cat "$out/follower.log" "$out/leader.log"
[ "$rc" -eq 0 ] || exit "$rc"
for who in leader follower; do
  "$compare" --not-blank "$out/$who.png"
  "$compare" --channel 40 --percent 1 "$out/$who.png" "$expected"
done
