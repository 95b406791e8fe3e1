#!/usr/bin/env bash
# Runs any program in a window on a private virtual display (Xvfb), lets it
# run, saves a picture of its window and ends it with Esc.
#
#   scripts/headless.sh [--seconds S] [--out PIC.png] [--timeout T] -- PROGRAM [ARGS...]
#
# S: seconds the program runs after its window appears (default 2). PIC: where
# the PNG of the window goes (none without --out). T: seconds allowed for the
# window to appear and for the program to end on Esc (default 30); after that
# it gets SIGTERM, then SIGKILL, and the run fails.
# Exit status: the program's (0 after a clean Esc, or when it ended itself
# before the time); 124 when it opened no window, did not end on Esc, or ended
# before the picture asked for could be taken; 128+N when signal N ended it.
# HEADLESS_TOOL names a built runner; otherwise it is built in BUILD_DIR
# (default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=${HEADLESS_TOOL:-}
if [ -z "$tool" ]; then
  dir=${BUILD_DIR:-$root/build}
  "$root/scripts/deps.sh" headless
  "$root/scripts/build.sh" "$dir" --target headless >/dev/null
  tool=$dir/headless
fi
exec "$root/scripts/with-xvfb.sh" "$tool" "$@"
