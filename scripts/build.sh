#!/usr/bin/env bash
# Configures (when the build folder is new or incomplete) and builds.
# Usage: scripts/build.sh [BUILD_DIR] [cmake --build args...]
# BUILD_DIR defaults to build/; CMAKE_ARGS adds configure options.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
shift || true
# A configure that failed half-way leaves a cache without build files.
if [ ! -f "$dir/CMakeCache.txt" ] || { [ ! -f "$dir/Makefile" ] && [ ! -f "$dir/build.ninja" ]; }; then
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-} >/dev/null
fi
cmake --build "$dir" -j "$(nproc)" "$@"
