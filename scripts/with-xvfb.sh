#!/usr/bin/env bash
# Runs a command on a private Xvfb display and stops the server by its PID
# afterwards, whatever the command's outcome. Usage: scripts/with-xvfb.sh CMD...
set -euo pipefail
disp=""
for d in $(seq 90 250); do
  if [ ! -e "/tmp/.X$d-lock" ] && [ ! -e "/tmp/.X11-unix/X$d" ]; then disp=$d; break; fi
done
[ -n "$disp" ] || { echo "with-xvfb: no free display number" >&2; exit 1; }

Xvfb ":$disp" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xpid=$!
cleanup() {
  kill "$xpid" 2>/dev/null || true
  wait "$xpid" 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export DISPLAY=":$disp" XVFB_PID=$xpid
for _ in $(seq 100); do
  xdpyinfo >/dev/null 2>&1 && break
  kill -0 "$xpid" 2>/dev/null || { echo "with-xvfb: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
"$@"
