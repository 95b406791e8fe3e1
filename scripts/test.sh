#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test on a private Xvfb.
# Extra arguments go to ctest (for example -R unit).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${BUILD_DIR:-$root/build}
"$root/scripts/deps.sh" test
"$root/scripts/build.sh" "$dir"
cd "$dir"
"$root/scripts/with-xvfb.sh" ctest --output-on-failure --timeout 900 "$@"
