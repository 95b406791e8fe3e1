#!/usr/bin/env bash
# The toolkit as a user meets it, from a clone of this repository, outside
# the tree:
#   1. the README's run command with no test libraries (GoogleTest and
#      Google Benchmark hidden from CMake) builds and shows the demo;
#   2. cmake --install to a temporary prefix installs the package;
#   3. a sketch from scripts/new-sketch.sh builds three ways, find_package
#      against the prefix, a plain compiler line from pkg-config, and
#      add_subdirectory of the clone (its run.sh, the one command), and each
#      runs headless: exit status 0 and a picture that is not blank;
#   4. an example builds alone against the prefix and runs;
#   5. the installed toolkit-headless (its own Xvfb, no DISPLAY) and the
#      template's toolkit_add_sketch_test through find_package, and run.sh
#      against the prefix;
#   6. scripts/record.sh records that sketch frame-exact without a display.
# Prints the seconds of each step and the size of the installed package.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
clone=$tmp/clone prefix=$tmp/prefix sketch=$tmp/sketches/mysketch
# A sketch keeps files (its panel's layout) beside the settings it names,
# relative to where it runs: here, not in the checkout that runs this.
cd "$tmp"
timings=()
step() { echo "== consumers: $*"; t0=$SECONDS; }
done_step() { timings+=("$(printf '%4ds  %s' $((SECONDS - t0)) "$1")"); }
fail() { echo "consumers: FAILED: $*" >&2; exit 1; }

step "clone, README run command without test libraries"
git clone -q "$root" "$clone"
env -u DISPLAY SCREENSHOT_DIR="$tmp/shots" \
  CMAKE_ARGS="-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON" \
  "$clone/scripts/run-demo.sh" >"$tmp/run-demo.log" 2>&1 || { cat "$tmp/run-demo.log"; fail "run-demo.sh"; }
# The install takes the shared library and the live host as well as what the demo built.
cmake --build "$clone/build" --target png_compare headless toolkit_shared toolkit_live >/dev/null
compare=$clone/build/png_compare
shots=("$tmp/shots"/*.png)
[ ${#shots[@]} -ge 2 ] && [ -f "${shots[0]}" ] || fail "run-demo.sh wrote no screenshots"
# The tentacle alone covers little of the window: any drawing at all counts.
for s in "${shots[@]}"; do "$compare" --not-blank --percent 0.1 "$s" >/dev/null || fail "blank screenshot $s"; done
[ ! -e "$clone/build/tests" ] || fail "tests configured although GoogleTest was hidden"
done_step "clone + scripts/run-demo.sh without GTest/benchmark"

step "install"
cmake --install "$clone/build" --prefix "$prefix" >/dev/null
for f in include/toolkit/ofMain.h include/toolkit/ofxVectorMath.h share/doc/toolkit/LICENSE \
  bin/toolkit-headless bin/toolkit-png-compare bin/toolkit-live; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ -z "$(find "$prefix" -name ofPlatform.h)" ] || fail "the platform header was installed"
[ -n "$(find "$prefix" -name libtoolkit.so.1)" ] || fail "no versioned libtoolkit.so.1"
config=$(find "$prefix" -name toolkitConfig.cmake)
[ -n "$config" ] && [ -f "$(dirname "$config")/toolkitConfigVersion.cmake" ] || fail "no package config"
pcdir=$(dirname "$(find "$prefix" -name toolkit.pc)")
done_step "cmake --install ($(du -sh "$prefix" | cut -f1) installed)"

# The sketches folder does not exist yet: new-sketch.sh makes it.
"$clone/scripts/new-sketch.sh" mysketch "$(dirname "$sketch")" >/dev/null
# Runs a sketch headless: exit status 0 after Esc, and something drawn (the
# template's text and circle cover about 1% of its window).
run() {
  "$clone/scripts/headless.sh" --seconds 2 --out "$tmp/$1.png" -- "$2" >/dev/null ||
    fail "$1: the sketch did not run cleanly"
  "$compare" --not-blank --percent 0.1 "$tmp/$1.png" >/dev/null || fail "$1: blank picture"
}

step "find_package(toolkit) against the prefix"
cmake -S "$sketch" -B "$tmp/b-find" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$tmp/b-find" >/dev/null
run find_package "$tmp/b-find/mysketch"
done_step "find_package: configure, build, run"

step "installed toolkit-headless and toolkit_add_sketch_test, no DISPLAY"
ctest_find() { env -u DISPLAY ctest --test-dir "$tmp/b-find" --output-on-failure >"$tmp/ctest.log" 2>&1; }
! ctest_find || fail "the picture test passed without a reference picture"
grep -q "no reference picture" "$tmp/ctest.log" || { cat "$tmp/ctest.log"; fail "no word on the missing reference"; }
env -u DISPLAY "$prefix/bin/toolkit-headless" --seconds 3 --out "$sketch/mysketch.png" \
  -- "$tmp/b-find/mysketch" >/dev/null || fail "toolkit-headless without DISPLAY"
ctest_find || { cat "$tmp/ctest.log"; fail "the picture test failed against its own reference"; }
cp "$clone/examples/shapes_and_colour/shapes_and_colour.png" "$sketch/mysketch.png"
! ctest_find || fail "the picture test passed against another sketch's picture"
rm "$sketch/mysketch.png"
done_step "toolkit-headless + toolkit_add_sketch_test: three ctest runs"

step "scripts/record.sh on the sketch, no DISPLAY"
env -u DISPLAY "$clone/scripts/record.sh" --fps 30 --seconds 1 --out "$tmp/rec/sketch.mp4" \
  -- "$tmp/b-find/mysketch" >"$tmp/record.log" 2>&1 || { cat "$tmp/record.log"; fail "record.sh"; }
frames=$(ffprobe -v error -count_frames -show_entries stream=nb_read_frames -of csv=p=0 "$tmp/rec/sketch.mp4")
[ "$frames" = 30 ] || fail "record.sh: $frames frames, not 30"
done_step "record.sh: 1 s at 30 fps, 30 frames"

step "an example alone against the prefix"
cmake -S "$clone/examples/vector_follow" -B "$tmp/b-example" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$tmp/b-example" >/dev/null
run example "$tmp/b-example/vector_follow"
done_step "examples/vector_follow alone: configure, build, run"

step "pkg-config and a plain compiler line"
mkdir -p "$tmp/b-pc"
# A user's strict warnings, as errors: the public headers must stay quiet.
# shellcheck disable=SC2046
c++ -std=c++17 -Wall -Wextra -Wpedantic -Woverloaded-virtual -Werror -o "$tmp/b-pc/mysketch" "$sketch"/src/*.cpp \
  $(PKG_CONFIG_PATH=$pcdir pkg-config --cflags --libs toolkit)
run pkg-config "$tmp/b-pc/mysketch"
done_step "pkg-config: compile, run"

step "add_subdirectory of the clone, through the sketch's run.sh"
(cd "$sketch" && env -u DISPLAY SECONDS_TO_RUN=2 ./run.sh >"$tmp/run.log" 2>&1) ||
  { cat "$tmp/run.log"; fail "run.sh"; }
"$compare" --not-blank --percent 0.1 "$sketch/build/mysketch.png" >/dev/null || fail "run.sh: blank picture"
# Only the two libraries and the sketch are built from the clone ("test" is
# CTest's own target, from the template's enable_testing).
built=$(cmake --build "$sketch/build" --target help | sed -n 's/^\.\.\. \([A-Za-z_]*\)$/\1/p' |
  grep -vxE 'all|clean|test|depend|edit_cache|rebuild_cache|install|install/local|install/strip|list_install_components' |
  sort | tr '\n' ' ')
# toolkit_shared is what the sketch links; toolkit_live is built only for run.sh --live.
[ "$built" = "mysketch ofxVectorMath toolkit toolkit_live toolkit_shared " ] ||
  fail "add_subdirectory builds more: $built"
done_step "add_subdirectory via run.sh: configure, build, run"

step "run.sh against the prefix, no DISPLAY"
rm -rf "$sketch/build"
(cd "$sketch" && env -u DISPLAY TOOLKIT_SOURCE_DIR= CMAKE_PREFIX_PATH="$prefix" SECONDS_TO_RUN=2 \
  ./run.sh >"$tmp/run-installed.log" 2>&1) || { cat "$tmp/run-installed.log"; fail "run.sh installed"; }
"$compare" --not-blank --percent 0.1 "$sketch/build/mysketch.png" >/dev/null || fail "run.sh installed: blank picture"
done_step "run.sh with the installed toolkit-headless: configure, build, run"

echo "== consumers: all passed"
printf '%s\n' "${timings[@]}"
