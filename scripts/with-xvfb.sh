#!/usr/bin/env bash
# Runs a command on a private Xvfb display and stops the server by its PID
# afterwards, whatever the command's outcome; interrupted, it stops the
# command too, so nothing is left behind. Usage: scripts/with-xvfb.sh CMD...
set -euo pipefail
# Xvfb picks a free display number itself and writes it to the pipe once it
# accepts connections.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
xpid=$!
cpid=""
cleanup() {
  [ -n "$cpid" ] && kill "$cpid" 2>/dev/null || true
  kill "$xpid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -f "$fifo"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

disp=""
read -r -t 30 disp <"$fifo" || true
[ -n "$disp" ] || { echo "with-xvfb: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$disp" XVFB_PID=$xpid
# In the background, so a signal reaches this script at once rather than
# after the command ends.
"$@" &
cpid=$!
rc=0
wait "$cpid" || rc=$?
cpid=""
exit "$rc"
