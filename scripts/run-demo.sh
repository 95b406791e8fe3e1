#!/usr/bin/env bash
# Runs the demo in a window. Without a display it runs it on a virtual one
# instead, moves the pointer along a path, presses a few keys and writes
# screenshots (PNG) to a folder it prints.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${BUILD_DIR:-$root/build}

if [ -n "${DISPLAY:-}" ]; then
  "$root/scripts/deps.sh" run
  "$root/scripts/build.sh" "$dir" --target tentacle
  exec "$dir/tentacle"
fi

"$root/scripts/deps.sh" headless
"$root/scripts/build.sh" "$dir" --target tentacle demo_tour
out=${SCREENSHOT_DIR:-$root/screenshots}
mkdir -p "$out"
echo "No display: running the demo on a virtual one."
"$root/scripts/with-xvfb.sh" "$dir/demo_tour" "$dir/tentacle" "$out"
echo "Screenshots written to: $out"
