#!/usr/bin/env bash
# Builds the sketch and runs it: in a window when there is a display;
# otherwise on a virtual one for a few seconds (SECONDS_TO_RUN, default 3),
# saving a picture of the window to build/@NAME@.png.
# run.sh --live: runs it live in a window instead; each save of a file in src/
# rebuilds it and the new code takes over the window, values and camera kept.
# TOOLKIT_SOURCE_DIR: the toolkit checkout to build with (by default the one
# this sketch was made from); set it empty to use an installed toolkit
# (found under CMAKE_PREFIX_PATH, or /usr and /usr/local).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
toolkit=${TOOLKIT_SOURCE_DIR-@TOOLKIT_DIR@}
cmake -S "$here" -B "$here/build" -DTOOLKIT_SOURCE_DIR="$toolkit" >/dev/null
if [ "${1:-}" = "--live" ]; then
  [ -n "${DISPLAY:-}" ] || { echo "run.sh --live needs a display (DISPLAY)." >&2; exit 1; }
  if [ -n "$toolkit" ]; then
    cmake --build "$here/build" -j "$(nproc)" --target toolkit_live
    exec "$here/build/toolkit/toolkit-live" "$here"
  fi
  live=""
  IFS=: read -r -a prefixes <<<"${CMAKE_PREFIX_PATH:-}"
  for p in "${prefixes[@]}" /usr/local /usr; do
    [ -n "$p" ] && [ -x "$p/bin/toolkit-live" ] && { live=$p/bin/toolkit-live; break; }
  done
  [ -n "$live" ] || { echo "No toolkit-live found: install the toolkit or set TOOLKIT_SOURCE_DIR." >&2; exit 1; }
  exec "$live" "$here"
fi
cmake --build "$here/build" -j "$(nproc)"
if [ -n "${DISPLAY:-}" ]; then
  exec "$here/build/@NAME@"
fi
# The checkout's runner, or the one installed with the toolkit.
runner=""
if [ -n "$toolkit" ] && [ -x "$toolkit/scripts/headless.sh" ]; then
  runner=$toolkit/scripts/headless.sh
else
  IFS=: read -r -a prefixes <<<"${CMAKE_PREFIX_PATH:-}"
  for p in "${prefixes[@]}" /usr/local /usr; do
    [ -n "$p" ] && [ -x "$p/bin/toolkit-headless" ] && { runner=$p/bin/toolkit-headless; break; }
  done
  [ -n "$runner" ] || runner=$(command -v toolkit-headless || true)
fi
if [ -z "$runner" ]; then
  echo "No display, and no toolkit-headless found: set DISPLAY, install the toolkit, or give TOOLKIT_SOURCE_DIR a toolkit checkout." >&2
  exit 1
fi
echo "No display: running it on a virtual one."
exec "$runner" --seconds "${SECONDS_TO_RUN:-3}" --out "$here/build/@NAME@.png" -- "$here/build/@NAME@"
