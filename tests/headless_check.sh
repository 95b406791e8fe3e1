#!/usr/bin/env bash
# The headless runner's failures: each case must end with the stated status
# and say why. Runs on the current display. Usage: headless_check.sh HEADLESS
set -uo pipefail
tool=$1
failed=0
# expected status | what it must print | arguments
cases=(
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
