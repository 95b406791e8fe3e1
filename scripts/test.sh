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
# user-side check run, and the fuzz targets' clang build while the sanitized
# suite runs: the suites spend much of their time waiting on the X server, on
# frames and on their own programs, and these builds were the largest serial
# steps of the run.
bg_pid=""
bg_log=$(mktemp)
trap 'rm -f "$bg_log"; [ -z "$bg_pid" ] || kill "$bg_pid" 2>/dev/null || true' EXIT
in_background() {
  ( renice -n 15 -p "$BASHPID" >/dev/null; "$@" ) >"$bg_log" 2>&1 &
  bg_pid=$!
}
finish_background() {
  [ -n "$bg_pid" ] || return 0
  wait "$bg_pid" || { cat "$bg_log"; echo "test.sh: a background build failed" >&2; exit 1; }
  bg_pid=""
}
if [ "${SANITIZERS:-1}" != 0 ]; then
  in_background env CMAKE_ARGS="-DTOOLKIT_SANITIZE=ON -DTOOLKIT_BUILD_BENCH=OFF" \
    "$root/scripts/build.sh" "$asan_dir"
fi

(cd "$dir" && "$root/scripts/with-xvfb.sh" ctest -j 2 --output-on-failure --timeout 900 "$@")

if [ "${CONSUMERS:-1}" != 0 ]; then
  echo "== as a user: clone, install, sketches =="
  "$root/tests/consumers.sh"
fi

finish_background
if [ "${FUZZ_SECONDS:-30}" != 0 ]; then in_background "$root/scripts/fuzz.sh" --build-only; fi

if [ "${SANITIZERS:-1}" != 0 ]; then
  echo "== under sanitizers =="
  # Any report fails the test that caused it. Leaks are suppressed only
  # inside system libraries (see the file). Memory use under the sanitizer's
  # quarantine says nothing about ours, so the storm runs in the normal pass;
  # valgrind cannot run sanitized programs, so memcheck does too.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
  (cd "$asan_dir" && "$root/scripts/with-xvfb.sh" ctest -j 2 --output-on-failure --timeout 900 -E '^(storm|memcheck)$' "$@")
fi

finish_background
if [ "${FUZZ_SECONDS:-30}" != 0 ]; then
  echo "== fuzzing =="
  "$root/scripts/fuzz.sh"
fi
