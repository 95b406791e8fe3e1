#!/usr/bin/env bash
# Checks the toolkit's include graph against its layers: a file may include
# headers of its own layer and of the layers listed before it, never after, and
# no chain of includes comes back to where it started (a header and its source
# file counting as one). What one file calls in another's insides is declared in
# its layer's internal/ header, never by hand in the caller.
# Usage: tests/layers.sh [TOOLKIT_DIR]   (default: libs/toolkit)
set -euo pipefail
dir=${1:-$(cd "$(dirname "$0")/.." && pwd)/libs/toolkit}

# Lowest first, one folder a layer; a new layer is one more line in its place.
# docs/internals.md describes each.
layers=(
  platform     # clock, sleep, GLX, allocator, file watching
  events       # ofEvent and the core events
  utils        # types, colours, maths, log, time
  params       # parameters and settings files
  graphics     # the render target, style, primitives, meshes, bitmap text
  gl           # textures and shaders
  image        # pictures and canvases
  type         # TrueType text
  3d           # vectors, matrices, cameras, lights, solids
  paths        # polylines, paths, strokes, SVG, vector output
  sound        # players, the stream, the mixer, FFT
  video        # video players and grabbers
  recording    # frame-exact recording
  app          # the runner, the window, ofBaseApp
  gui          # the panel
  connections  # OSC, MIDI, serial
  live         # the live-reload host
)

declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
top=${#layers[@]}  # ofMain.h, above every layer

fail=0
declare -A where   # file name -> path under $dir
declare -A layerOf # path -> layer
while IFS= read -r path; do
  rel=${path#"$dir"/}
  case "$rel" in
    */*) layer=${rel%%/*} ;;
    *) layer=TOP ;;
  esac
  if [ "$layer" != TOP ] && [ -z "${rank[$layer]+x}" ]; then
    echo "layers: $rel is in libs/toolkit/$layer/, which is no layer: add $layer to the list in tests/layers.sh" >&2
    fail=1
    continue
  fi
  name=${rel##*/}
  if [ -n "${where[$name]+x}" ]; then
    echo "layers: $name is both ${where[$name]} and $rel; includes name files, so names are unique" >&2
    fail=1
  fi
  where[$name]=$rel
  layerOf[$rel]=$layer
done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) | sort)

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
for rel in "${!layerOf[@]}"; do
  from=${layerOf[$rel]}
  fromRank=$([ "$from" = TOP ] && echo "$top" || echo "${rank[$from]}")
  while IFS= read -r inc; do
    [ -n "${where[$inc]+x}" ] || continue  # a system or library header
    target=${where[$inc]}
    to=${layerOf[$target]}
    if [ "$to" = TOP ]; then
      echo "layers: $rel includes $inc; nothing in the toolkit includes ofMain.h" >&2
      fail=1
    elif [ "${rank[$to]}" -gt "$fromRank" ]; then
      echo "layers: $rel ($from) includes $target ($to), a layer above it" >&2
      fail=1
    fi
    # A header and its source are one unit: a circle through either is a circle.
    [ "${rel%.*}" = "${target%.*}" ] || echo "${rel%.*} ${target%.*}" >>"$edges"
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$dir/$rel" | sed 's|.*/||')
done

# Depth-first search; a file met again while still on the path closes a circle.
circles=$(sort -u "$edges" | awk '
  { out[$1] = out[$1] " " $2; nodes[$1] = 1; nodes[$2] = 1 }
  function visit(n,   k, parts, i, c) {
    state[n] = 1; path[++depth] = n
    k = split(out[n], parts, " ")
    for (i = 1; i <= k; i++) {
      if (state[parts[i]] == 1) {
        c = parts[i]
        for (j = depth; path[j] != parts[i]; j--) c = path[j] " -> " c
        print parts[i] " -> " c
      } else if (!state[parts[i]]) visit(parts[i])
    }
    depth--; state[n] = 2
  }
  END { for (n in nodes) if (!state[n]) visit(n) }')
if [ -n "$circles" ]; then
  echo "layers: includes that come back to where they started:" >&2
  echo "$circles" | sed 's/^/  /' >&2
  fail=1
fi

# A declaration (a line ending in ");") in an of...Detail namespace of a source
# file is a copy that can drift from the definition it stands for.
for rel in "${!layerOf[@]}"; do
  case "$rel" in *.cpp) ;; *) continue ;; esac
  awk -v rel="$rel" '
    /^namespace of[A-Za-z]*Detail \{/ { inside = 1; next }
    inside && /^}($| )/ { inside = 0 }
    inside && /^[A-Za-z].*\);( *\/\/.*)?$/ {
      print "layers: " rel ":" FNR " declares by hand: " $0 "; include its internal/ header"
      bad = 1
    }
    END { exit bad }' "$dir/$rel" >&2 || fail=1
done

[ "$fail" -eq 0 ] && echo "layers: $(sort -u "$edges" | wc -l) includes among ${#layerOf[@]} files follow the ${#layers[@]} layers"
exit "$fail"
