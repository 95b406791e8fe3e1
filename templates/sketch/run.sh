#!/usr/bin/env bash
# Builds the sketch and runs it: in a window when there is a display;
# otherwise on a virtual one for a few seconds (SECONDS_TO_RUN, default 3),
# saving a picture of the window to build/@NAME@.png.
# TOOLKIT_SOURCE_DIR: the toolkit checkout to build with (by default the one
# this sketch was made from); set it empty to use an installed toolkit.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
toolkit=${TOOLKIT_SOURCE_DIR-@TOOLKIT_DIR@}
cmake -S "$here" -B "$here/build" -DTOOLKIT_SOURCE_DIR="$toolkit" >/dev/null
cmake --build "$here/build" -j "$(nproc)"
if [ -n "${DISPLAY:-}" ]; then
  exec "$here/build/@NAME@"
fi
if [ -z "$toolkit" ] || [ ! -x "$toolkit/scripts/headless.sh" ]; then
  echo "No display: set DISPLAY, or give TOOLKIT_SOURCE_DIR a toolkit checkout to run it headless." >&2
  exit 1
fi
echo "No display: running it on a virtual one."
exec "$toolkit/scripts/headless.sh" --seconds "${SECONDS_TO_RUN:-3}" \
  --out "$here/build/@NAME@.png" -- "$here/build/@NAME@"
