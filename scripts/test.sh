#!/usr/bin/env bash
# Installs what is missing, checks the format and the API reference (an
# undocumented public name fails), builds, and runs every test on a private Xvfb:
# the normal build; then the toolkit as a user takes it (tests/consumers.sh:
# a clone without test libraries, install, a sketch built three ways;
# CONSUMERS=0 skips it); then the whole suite again under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer.
# Then the fuzz targets run for a bounded time (FUZZ_SECONDS each, 30 by
# default; 0 skips them).
# Extra arguments go to ctest (for example -R unit). SANITIZERS=0 skips the
# sanitizer pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${BUILD_DIR:-$root/build}
asan_dir=${ASAN_BUILD_DIR:-$root/build-asan}

"$root/scripts/deps.sh" test
"$root/scripts/format.sh" --check
"$root/scripts/docs.sh" "$dir/docs" >/dev/null
"$root/scripts/build.sh" "$dir"

# The sanitizer build compiles, at low priority, while the normal suite and the
# user-side check run: they spend much of their time waiting on the X server,
# on frames and on their own builds, and this build was the largest serial
# step of the run.
asan_pid=""
asan_log=$(mktemp)
trap 'rm -f "$asan_log"; [ -z "$asan_pid" ] || kill "$asan_pid" 2>/dev/null || true' EXIT
# The fuzz targets' clang build follows it the same way.
if [ "${SANITIZERS:-1}" != 0 ] || [ "${FUZZ_SECONDS:-30}" != 0 ]; then
  (
    renice -n 15 -p "$BASHPID" >/dev/null
    if [ "${SANITIZERS:-1}" != 0 ]; then
      CMAKE_ARGS="-DTOOLKIT_SANITIZE=ON -DTOOLKIT_BUILD_BENCH=OFF" "$root/scripts/build.sh" "$asan_dir"
    fi
    if [ "${FUZZ_SECONDS:-30}" != 0 ]; then "$root/scripts/fuzz.sh" --build-only; fi
  ) >"$asan_log" 2>&1 &
  asan_pid=$!
fi

(cd "$dir" && "$root/scripts/with-xvfb.sh" ctest --output-on-failure --timeout 900 "$@")

if [ "${CONSUMERS:-1}" != 0 ]; then
  echo "== as a user: clone, install, sketches =="
  "$root/tests/consumers.sh"
fi

if [ -n "$asan_pid" ]; then
  wait "$asan_pid" || { cat "$asan_log"; echo "test.sh: the sanitizer or fuzz build failed" >&2; exit 1; }
  asan_pid=""
fi

if [ "${SANITIZERS:-1}" != 0 ]; then
  echo "== under sanitizers =="
  # Any report fails the test that caused it. Leaks are suppressed only
  # inside system libraries (see the file). Memory use under the sanitizer's
  # quarantine says nothing about ours, so the storm runs in the normal pass;
  # valgrind cannot run sanitized programs, so memcheck does too.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
  (cd "$asan_dir" && "$root/scripts/with-xvfb.sh" ctest --output-on-failure --timeout 900 -E '^(storm|memcheck)$' "$@")
fi

if [ "${FUZZ_SECONDS:-30}" != 0 ]; then
  echo "== fuzzing =="
  "$root/scripts/fuzz.sh"
fi
