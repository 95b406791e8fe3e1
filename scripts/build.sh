#!/usr/bin/env bash
# Configures (once) and builds. Usage: scripts/build.sh [BUILD_DIR] [cmake --build args...]
# BUILD_DIR defaults to build/; CMAKE_ARGS adds configure options.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
shift || true
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-} >/dev/null
fi
cmake --build "$dir" -j "$(nproc)" "$@"
