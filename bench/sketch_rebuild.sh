#!/usr/bin/env bash
# How long a user waits after a one-line edit of the template's SketchApp.cpp:
# the toolkit installed to a temporary prefix, a sketch made from the template,
# its first build timed, then EDITS one-line edits (default 11) each rebuilt
# and timed. The same edits are timed on the template as it was before fast
# builds (static library, no precompiled header, the default linker, no
# ccache) and on the peer, an SFML program of the same size. Medians.
# Usage: sketch_rebuild.sh BUILD_DIR [EDITS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd) edits=${2:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The sketch's own choices are measured, not the caller's launcher.
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
median() { sort -n | awk '{a[NR]=$1} END{print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }
seconds() { local t0 t1; t0=$(date +%s.%N); "$@" >/dev/null; t1=$(date +%s.%N); echo "$t1 - $t0" | bc; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
"$root/scripts/new-sketch.sh" fast "$work" >/dev/null
cp -r "$work/fast" "$work/before"
# The template's CMakeLists.txt before fast builds, for the sketch called "before".
sed -i 's/^toolkit_sketch(fast)$/target_link_libraries(fast PRIVATE toolkit::toolkit)/' \
  "$work/before/CMakeLists.txt"
grep -q 'toolkit::toolkit)' "$work/before/CMakeLists.txt" || { echo "template changed: fix the script" >&2; exit 1; }

mkdir -p "$work/sfml/src"
cat >"$work/sfml/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.21)
project(sfml_sketch CXX)
find_package(SFML 2.5 COMPONENTS graphics REQUIRED)
add_executable(sfml_sketch src/main.cpp)
target_link_libraries(sfml_sketch PRIVATE sfml-graphics)
CM
cat >"$work/sfml/src/main.cpp" <<'CPP'
#include <SFML/Graphics.hpp>
#include <cmath>
int main() {
  sf::RenderWindow window(sf::VideoMode(800, 600), "sketch");
  window.setFramerateLimit(60);
  sf::Clock clock;
  while (window.isOpen()) {
    sf::Event e;
    while (window.pollEvent(e))
      if (e.type == sf::Event::Closed) window.close();
    const float radius = 40 + 10 * std::sin(clock.getElapsedTime().asSeconds() * 2);
    window.clear(sf::Color(20, 20, 30));
    sf::CircleShape disc(radius);
    disc.setPosition(400 - radius, 300 - radius);
    disc.setFillColor(sf::Color(64, 160, 255));
    window.draw(disc);
    window.display();
  }
}
CPP

# One line changed each time, to a value no earlier run built (ccache must miss).
stamp=$(date +%s%N)
run() {
  local name=$1 file=$2 first
  cmake -S "$work/$name" -B "$work/$name/build" -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/$name.configure"
  first=$(seconds cmake --build "$work/$name/build")
  echo "$first" >"$work/$name.first"
  for i in $(seq "$edits"); do
    sed -i -E "s/\+ [0-9.]+ \* std::sin/+ 10.$stamp$i * std::sin/" "$work/$name/$file"
    grep -q "10.$stamp$i" "$work/$name/$file" || { echo "$name: the edit did not apply" >&2; exit 1; }
    seconds cmake --build "$work/$name/build" >>"$work/$name.edits"
  done
}
run fast src/SketchApp.cpp
run before src/SketchApp.cpp
run sfml src/main.cpp
grep -q 'sketches link with' "$work/fast.configure" && grep 'sketches link with' "$work/fast.configure"
for name in fast before sfml; do
  printf '%-7s first build %6.2f s, one-line edit median %5.2f s (%d edits)\n' "$name" \
    "$(cat "$work/$name.first")" "$(median <"$work/$name.edits")" "$(wc -l <"$work/$name.edits")"
done
f=$(median <"$work/fast.edits") b=$(median <"$work/before.edits") s=$(median <"$work/sfml.edits")
awk -v f="$f" -v b="$b" -v s="$s" 'BEGIN{printf "edit rebuild: template %.2f s, before %.2f s (x%.2f faster), SFML peer %.2f s (ratio %.2f)\n", f, b, b/f, s, f/s}'
