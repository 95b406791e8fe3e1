#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a
# bounded time from the committed seeds. Fails on any crash, sanitizer report
# or GL state check. FUZZ_SECONDS sets the time per target (default 30);
# FUZZ_JOBS how many run at once (default: the number of cores);
# BUILD_DIR the build directory. --build-only stops after the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-30}

"$root/scripts/deps.sh" headless fuzz
CC=clang CXX=clang++ \
  CMAKE_ARGS="-DTOOLKIT_FUZZ=ON -DTOOLKIT_BUILD_TESTS=OFF -DTOOLKIT_BUILD_BENCH=OFF" \
  "$root/scripts/build.sh" "$dir" --target fuzz_text fuzz_chain fuzz_image fuzz_font fuzz_shader \
    fuzz_mesh fuzz_model fuzz_sound fuzz_settings fuzz_svg fuzz_osc fuzz_video
[ "${1:-}" != --build-only ] || exit 0

# The seeds are copied so that what the fuzzer adds stays out of the tree.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Mesa is pinned until exit (the text target links the sanitizer build's
# hook), so its leaks are named and excused by library, never ours.
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0

# Runs one target; its log and exit status go to its folder.
run_target() {
  local target=$1 rc=0
  mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
  cp "$root/tests/fuzz/corpus/$target/"* "$work/$target/corpus/"
  # -timeout catches an input that hangs; the outer timeout a hang in set-up or exit.
  local cmd=(timeout -k 10 $((seconds + 120)) "$dir/fuzz_$target" -max_total_time="$seconds"
       -timeout=20 -print_final_stats=1 -artifact_prefix="$work/$target/artifacts/"
       "$work/$target/corpus")
  if [ "$target" = text ] || [ "$target" = font ] || [ "$target" = shader ] || [ "$target" = mesh ]; then
    cmd=("$root/scripts/with-xvfb.sh" "${cmd[@]}")
  fi
  "${cmd[@]}" >"$work/$target/log" 2>&1 || rc=$?
  echo "$rc" >"$work/$target/rc"
}

# As many targets at a time as there are cores: each still has a core for its
# whole time, and the run takes a fraction of the wall time.
targets=(text chain image font shader)
targets+=(mesh)
targets+=(model)
targets+=(sound)
targets+=(settings)
targets+=(svg)
targets+=(osc)
targets+=(video)
jobs=${FUZZ_JOBS:-$(nproc)}
for ((i = 0; i < ${#targets[@]}; i += jobs)); do
  for target in "${targets[@]:i:jobs}"; do
    echo "== fuzz_$target: ${seconds}s"
    run_target "$target" &
  done
  wait
done

status=0
for target in "${targets[@]}"; do
  rc=$(cat "$work/$target/rc")
  sed -n "s/^Done \([0-9]*\) runs in \([0-9]*\) second.*/fuzz_$target: \1 executions in \2 s/p" \
    "$work/$target/log"
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$work/$target/log" || true
  if [ "$rc" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' \
       "$work/$target/log"; then
    echo "fuzz_$target FAILED (exit $rc); log and reproducer:" >&2
    tail -n 60 "$work/$target/log" >&2
    for a in "$work/$target/artifacts/"*; do
      [ -e "$a" ] || continue
      mkdir -p "$dir/artifacts"
      cp "$a" "$dir/artifacts/"
      echo "  reproducer: $dir/artifacts/$(basename "$a")" >&2
    done
    status=1
  fi
done
exit $status
