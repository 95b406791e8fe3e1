#!/usr/bin/env bash
# Runs a command on a private Xvfb display and stops the server by its PID
# afterwards, whatever the command's outcome; interrupted, it stops the
# command too, so nothing is left behind. Usage: scripts/with-xvfb.sh CMD...
set -euo pipefail
disp=""
for d in $(seq 90 250); do
  if [ ! -e "/tmp/.X$d-lock" ] && [ ! -e "/tmp/.X11-unix/X$d" ]; then disp=$d; break; fi
done
[ -n "$disp" ] || { echo "with-xvfb: no free display number" >&2; exit 1; }

Xvfb ":$disp" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xpid=$!
cpid=""
cleanup() {
  [ -n "$cpid" ] && kill "$cpid" 2>/dev/null || true
  kill "$xpid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

export DISPLAY=":$disp" XVFB_PID=$xpid
for _ in $(seq 100); do
  xdpyinfo >/dev/null 2>&1 && break
  kill -0 "$xpid" 2>/dev/null || { echo "with-xvfb: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
# In the background, so a signal reaches this script at once rather than
# after the command ends.
"$@" &
cpid=$!
rc=0
wait "$cpid" || rc=$?
cpid=""
exit "$rc"
