#!/usr/bin/env bash
# Benchmarks, each on a private Xvfb. Usage: scripts/bench.sh [PART...]
# with PART one of (all of them, in this order, when none is given):
#   draw     per-call drawing cost and heap allocations (bench_draw), chain
#            update against its length (bench_chain);
#   frames   whole frames: the loop's floor, the demo unpaced, paced at 300,
#            without the help box, with 4,000 segments, and the many-shapes
#            sketch at 500 (bench_frame: CPU user/kernel, page faults and
#            heap allocations per frame, frame-interval median/p99/max);
#   peers    the demo's frame rate beside the peer programs in one run
#            (their run.sh);
#   shapes   the many-shapes sketch against the SFML peer at 100, 500, 2000
#            and 8000 shapes, alternating in one run (their shapes.sh);
#   latency  pointer-to-screen latency (bench_latency) and time to first
#            frame against the SFML peer (scripts/bench-startup.sh);
#   images   1000 tinted 64x64 sprites a frame against sf::Sprite, loading a
#            4000x3000 JPEG and PNG (made by gen_picture) against SFML's
#            loadFromFile, and the persistent 1024x768 canvas's cost a frame
#            beside one textured quad (bench_images; peers in bench/peers);
#   text     TrueType text, 2000 glyphs a frame, against SFML's sf::Text, and
#            the cost of shaping (scripts/bench-text.sh; needs libsfml-dev);
#   mesh     the many-shapes scene through one ofMesh a frame (bench_frame
#            --scene mesh) against our SFML peer bench/peers/sfml_shapes.cpp
#            drawing the same triangles through one sf::VertexArray, and
#            per shape with sf::CircleShape; alternating in one run, at
#            MESH_COUNTS shapes (default 8000 32000 128000), ROUNDS times
#            (default 3), medians and ratios. Needs libsfml-dev only;
#   shaders  1000 rectangles a frame each with its own setUniform4f, and one
#            full-window shader, against a plain GLUT program with cached
#            uniform locations and against sf::Shader; and the time from
#            saving a shader file to the first frame drawn with it, median
#            of 10 edits (bench_shader, bench/shaders.sh). Asked for by name;
#   vbo      a static 100,000-triangle ofVboMesh beside a plain GLUT program
#            drawing the same triangles from one buffer and beside
#            sf::VertexBuffer, alternating ROUNDS times (default 5), medians
#            and ratios (bench/vbo.sh; VBO_COUNT triangles);
#   3d       lit 3-D scenes (10,000 instanced cubes, 1,000 ofBox calls, a
#            1,000,000-triangle loaded model) against a plain GLUT program
#            drawing the same triangles with the same shaders
#            (bench/peers/glut_3d.cpp); alternating, ROUNDS times, medians;
#   record   recording the demo scene at 1280x720 to H.264 and PNG frames
#            against the same run unrecorded and against ofSaveScreen each
#            frame plus ffmpeg (bench_record; FRAMES per phase, default 300);
#   sound    loading 3-minute FLAC and Ogg files against SFML's
#            sf::SoundBuffer::loadFromFile, 64 voices under the demo on the
#            null device (SOUND_SECS, default 60: underruns, audio CPU), and
#            key-to-note latency through the synthesiser (bench/sound.sh);
#   vector   100,000 segments written as PDF and SVG recordings beside
#            Cairo alone writing the same PDF (bench/peers/cairo_pdf.cpp):
#            times, the recording's share, the SVG's size (bench/vector.sh;
#            ROUNDS, default 5; VECTOR_COUNT segments);
#   gui      the demo's frame with a 20-parameter panel drawn every frame
#            against the same frame without it, and hidden (drawn, not
#            shown), alternating, ROUNDS times (default 5): medians of the
#            CPU time a frame, the ratio, and heap allocations a frame
#            (bench_gui; no SFML peer: SFML has no GUI of its own);
#   paths    a 10,000-vertex polyline changed every frame, stroked 8 px wide
#            with round joins, beside the same line as a 1 px line strip, ours
#            and a plain GLUT program's (bench/strokes.sh; STROKE_COUNT
#            vertices, ROUNDS times), and resampling, smoothing, simplifying,
#            the closest point and stroking against 10k, 100k and 1M vertices
#            (bench_paths).
#   osc      receiving 100,000 three-float messages against liblo's own server
#            thread (bench/peers/liblo_receive.cpp), message latency in frames
#            at 60 fps, 1,000 parameters synced at 60 Hz (bench/osc.sh).
# peers and shapes need the peer programs: PEERS names their folder
# (default ../shared/bench-peers beside the checkout; a full run leaves
# both out without it) and libsfml-dev.
# SECS sets the seconds measured per run (default 5); ROUNDS and COUNTS
# pass through to the peers' scripts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${BUILD_DIR:-$root/build}
peers=${PEERS:-$root/../shared/bench-peers}
secs=${SECS:-5}
parts=("$@")
explicit=$#
[ "$explicit" -gt 0 ] || parts=(draw frames peers shapes latency images text mesh record)
[ "$explicit" -gt 0 ] || parts+=(vbo)
[ "$explicit" -gt 0 ] || parts+=(3d)
[ "$explicit" -gt 0 ] || parts+=(sound)
[ "$explicit" -gt 0 ] || parts+=(gui)
[ "$explicit" -gt 0 ] || parts+=(paths)
[ "$explicit" -gt 0 ] || parts+=(vector)
[ "$explicit" -gt 0 ] || parts+=(osc)
for p in "${parts[@]}"; do
  case $p in
    draw | frames | peers | shapes | latency | images | text | mesh | record) ;;
    shaders) ;;
    vbo) ;;
    3d) ;;
    sound) ;;
    gui) ;;
    paths) ;;
    vector) ;;
    osc) ;;
    video) ;;
    *) echo "bench.sh: unknown part '$p' (draw frames peers shapes latency images text mesh shaders vbo 3d sound gui paths vector osc record video)" >&2; exit 2 ;;
  esac
done
"$root/scripts/deps.sh" bench
"$root/scripts/build.sh" "$dir"

# Without the peer programs, a full run leaves their parts out; asking for
# one of those parts by name is an error.
need_peers() {
  [ -f "$peers/$1" ] && return 0
  echo "bench.sh: no $peers/$1 (PEERS names the peer programs' folder)" >&2
  [ "$explicit" -eq 0 ] || exit 1
  return 1
}

for p in "${parts[@]}"; do
  case $p in
    draw)
      echo "== drawing calls and chain update =="
      "$root/scripts/with-xvfb.sh" "$dir/bench/bench_draw" --benchmark_min_time=0.5
      "$dir/bench/bench_chain" --benchmark_min_time=0.5
      ;;
    frames)
      echo "== whole frames =="
      "$root/scripts/with-xvfb.sh" bash -c '
        set -e
        f=$1/bench/bench_frame secs=$2
        "$f" --scene clear --secs "$secs"
        "$f" --scene demo --secs "$secs"
        "$f" --scene demo --rate 300 --secs "$secs"
        "$f" --scene demo --help-box off --secs "$secs"
        "$f" --scene demo --segments 4000 --secs "$secs"
        "$f" --scene shapes --count 500 --secs "$secs"
      ' _ "$dir" "$secs"
      ;;
    peers)
      echo "== beside the peers =="
      need_peers run.sh || continue
      SECS=$secs OURS="$dir/bench/bench_frame --scene demo --secs $secs" bash "$peers/run.sh"
      ;;
    shapes)
      echo "== many shapes beside SFML =="
      need_peers shapes.sh || continue
      # shapes.sh appends the shape count to the command.
      SECS=$secs OURS="$dir/bench/bench_frame --scene shapes --secs $secs --count" \
        bash "$peers/shapes.sh"
      ;;
    paths)
      echo "== thick strokes beside a line strip, and the line operations =="
      "$root/scripts/with-xvfb.sh" bash "$root/bench/strokes.sh" "$dir" "$secs" "${STROKE_COUNT:-10000}"
      "$dir/bench/bench_paths" --benchmark_min_time=0.2
      ;;
    vbo)
      echo "== a static mesh in buffers beside plain GL and SFML =="
      "$root/scripts/with-xvfb.sh" bash "$root/bench/vbo.sh" "$dir" "$secs" "${VBO_COUNT:-100000}"
      ;;
    vector)
      echo "== vector recordings beside Cairo alone =="
      "$root/scripts/with-xvfb.sh" bash "$root/bench/vector.sh" "$dir" "${VECTOR_COUNT:-100000}"
      ;;
    record)
      echo "== recording =="
      "$root/scripts/with-xvfb.sh" "$dir/bench/bench_record" --frames "${FRAMES:-300}"
      ;;
    latency)
      echo "== latency and start-up =="
      "$root/scripts/with-xvfb.sh" "$dir/bench/bench_latency" --scene demo
      BUILD_DIR=$dir "$root/scripts/bench-startup.sh"
      ;;
    osc)
      echo "== OSC beside liblo's own receiving =="
      "$root/scripts/with-xvfb.sh" bash "$root/bench/osc.sh" "$dir"
      ;;
    3d)
      echo "== lit 3-D scenes beside plain GLUT =="
      ROUNDS=${ROUNDS:-3} "$root/scripts/with-xvfb.sh" bash "$root/bench/lit3d.sh" "$dir" "$secs"
    sound)
      echo "== sound: loading beside SFML, 64 voices, key-to-note =="
      if [ ! -x "$dir/bench/sfml_sound_load" ]; then
        echo "bench.sh: the SFML peer was not built (libsfml-dev)" >&2
        [ "$explicit" -eq 0 ] && continue
        exit 1
      fi
      ROUNDS=${ROUNDS:-3} "$root/scripts/with-xvfb.sh" bash "$root/bench/sound.sh" "$dir"
      ;;
    images)
      echo "== pictures and canvases beside SFML =="
      if [ ! -x "$dir/bench/sfml_sprites" ]; then
        echo "bench.sh: the SFML peers were not built (libsfml-dev)" >&2
        [ "$explicit" -eq 0 ] && continue
        exit 1
      fi
      ROUNDS=${ROUNDS:-3} "$root/scripts/with-xvfb.sh" bash "$root/bench/images.sh" "$dir" "$secs"
      ;;
    shaders)
      echo "== shaders beside a plain GLUT program and SFML =="
      ROUNDS=${ROUNDS:-3} "$root/scripts/with-xvfb.sh" bash "$root/bench/shaders.sh" "$dir" "$secs"
      ;;
    text)
      echo "== TrueType text beside SFML =="
      if [ ! -x "$dir/bench/sfml_text" ]; then
        echo "bench.sh: the SFML peer was not built (libsfml-dev)" >&2
        [ "$explicit" -eq 0 ] && continue
        exit 1
      fi
      BUILD_DIR=$dir SECS=$secs "$root/scripts/bench-text.sh"
      ;;
    mesh)
      echo "== one mesh a frame beside SFML =="
      if [ ! -x "$dir/bench/sfml_shapes" ]; then
        echo "bench.sh: no $dir/bench/sfml_shapes (libsfml-dev missing at configure?)" >&2
        [ "$explicit" -eq 0 ] || exit 1
        continue
      fi
      "$root/scripts/with-xvfb.sh" bash -c '
        set -euo pipefail
        b=$1/bench secs=$2 rounds=$3 counts=$4
        out=$(mktemp)
        trap "rm -f $out" EXIT
        one() { # label count command...
          local label=$1 n=$2 f
          shift 2
          # Frames over seconds: the fps field has one decimal, too few at a
          # frame a second.
          f=$(timeout $((secs + 120)) "$@" 2>/dev/null | grep "^RESULT" | tail -1 |
              awk "{for (i = 1; i <= NF; i++) {split(\$i, kv, \"=\"); v[kv[1]] = kv[2]}
                    if (v[\"wall_s\"] > 0) printf \"%.3f\", v[\"frames\"] / v[\"wall_s\"]}" ||
              true)
          [ -n "$f" ] && echo "$label $n $f" >>"$out" || echo "$label $n: no RESULT line" >&2
        }
        for r in $(seq "$rounds"); do
          for n in $counts; do
            one mesh "$n" "$b/bench_frame" --scene mesh --count "$n" --secs "$secs"
            one array "$n" "$b/sfml_shapes" array "$n" "$secs"
            one circles "$n" "$b/sfml_shapes" shapes "$n" "$secs"
          done
        done
        med() {
          grep "^$1 $2 " "$out" | awk "{print \$3}" | sort -n |
            awk "{a[NR]=\$1} END {if (!NR) {print 0; exit} print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}"
        }
        echo "runs (program, shapes, frames a second), in order:"
        sed "s/^/  /" "$out"
        printf "%7s %9s %11s %13s %10s %12s\n" shapes mesh_fps sfml_array sfml_circles \
          mesh/array mesh/circles
        for n in $counts; do
          m=$(med mesh "$n") a=$(med array "$n") c=$(med circles "$n")
          awk -v n="$n" -v m="$m" -v a="$a" -v c="$c" "BEGIN {printf \"%7d %9.2f %11.2f %13.2f %10.3f %12.3f\\n\", n, m, a, c, (a > 0) ? m / a : 0, (c > 0) ? m / c : 0}"
        done
      ' _ "$dir" "$secs" "${ROUNDS:-3}" "${MESH_COUNTS:-8000 32000 128000}"
      ;;
    video)
      echo "== video beside the ffmpeg program =="
      ROUNDS=${ROUNDS:-3} "$root/scripts/with-xvfb.sh" bash "$root/bench/video.sh" "$dir"
      ;;
    gui)
      echo "== a 20-parameter panel over the demo's frame =="
      "$root/scripts/with-xvfb.sh" bash -c '
        set -euo pipefail
        b=$1/bench secs=$2 rounds=$3
        out=$(mktemp)
        trap "rm -f $out" EXIT
        for r in $(seq "$rounds"); do
          for mode in on off hidden; do
            timeout $((secs + 60)) "$b/bench_gui" --panel "$mode" --secs "$secs" 2>/dev/null |
              grep "^RESULT" | tail -1 |
              awk -v m="$mode" "{for (i = 1; i <= NF; i++) {split(\$i, kv, \"=\"); v[kv[1]] = kv[2]}
                print m, v[\"cpu_ms_per_frame\"], v[\"fps\"], v[\"allocs_per_frame\"]}" >>"$out"
          done
        done
        med() {
          grep "^$1 " "$out" | awk -v c="$2" "{print \$c}" | sort -n |
            awk "{a[NR]=\$1} END {if (!NR) {print 0; exit} print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}"
        }
        echo "runs (panel, CPU ms a frame, frames a second, allocations a frame), in order:"
        sed "s/^/  /" "$out"
        on=$(med on 2) off=$(med off 2) hid=$(med hidden 2)
        printf "%-8s %12s %8s %16s\n" panel cpu_ms_frame fps allocs_per_frame
        for m in off on hidden; do
          printf "%-8s %12.3f %8.1f %16.3f\n" "$m" "$(med $m 2)" "$(med $m 3)" "$(med $m 4)"
        done
        awk -v a="$on" -v b="$off" -v h="$hid" "BEGIN {printf \"panel/without %.3f  hidden/without %.3f\n\", a / b, h / b}"
      ' _ "$dir" "$secs" "${ROUNDS:-5}"
      ;;
  esac
done
