#!/usr/bin/env bash
# Starts a sketch of your own from templates/sketch.
#
#   scripts/new-sketch.sh NAME [DIR]
#
# writes DIR/NAME (DIR defaults to the current folder and is made when
# missing): CMakeLists.txt, src/main.cpp, src/SketchApp.{h,cpp}, README.md
# and run.sh, which builds and runs it in one command with this checkout. NAME becomes the program's
# name: a letter, then letters, digits or _.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: scripts/new-sketch.sh NAME [DIR]" >&2
  exit 2
fi
name=$1
parent=${2:-.}

if ! [[ $name =~ ^[A-Za-z][A-Za-z0-9_]{0,63}$ ]]; then
  echo "new-sketch: '$name' is not a usable name: start with a letter, then letters, digits or _ (at most 64)" >&2
  exit 2
fi
# Names CMake keeps for itself, and the toolkit's own targets.
case "$name" in
  all | clean | help | install | package | test | toolkit | ofxVectorMath)
    echo "new-sketch: '$name' is taken by CMake or the toolkit: choose another name" >&2
    exit 2 ;;
esac
# Made when missing, as git clone and cargo new do; kept even if a later step fails.
if ! mkdir -p -- "$parent" 2>/dev/null || [ ! -d "$parent" ]; then
  echo "new-sketch: cannot make the folder '$parent'" >&2
  exit 2
fi
dest=$(cd "$parent" && pwd)/$name
if [ -e "$dest" ]; then
  echo "new-sketch: '$dest' already exists: not touching it" >&2
  exit 1
fi

# Copy beside the destination and move into place, so a failure leaves nothing half-made.
tmp=$(mktemp -d "$(dirname "$dest")/.new-sketch.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
cp -r "$root/templates/sketch/." "$tmp/"
# The checkout path is used as a sed replacement: escape what sed would read.
toolkit_dir=$(printf '%s' "$root" | sed 's/[&|\\]/\\&/g')
find "$tmp" -type f -exec sed -i "s|@NAME@|$name|g; s|@TOOLKIT_DIR@|$toolkit_dir|g" {} +
chmod "$(umask -S)" "$tmp"
mv "$tmp" "$dest"
trap - EXIT

echo "Sketch written to $dest"
echo "Build and run it:  $dest/run.sh"
