#!/usr/bin/env bash
# The vbo part of scripts/bench.sh, run on its display: a static ofVboMesh of
# N triangles (bench_vbo) beside the plain GLUT program drawing the same
# triangles from one buffer (glut_vbo) and beside sf::VertexBuffer
# (sfml_vbo, when built), alternating for ROUNDS rounds (default 5);
# frames a second as frames / wall seconds, medians, ratios. The plain
# program runs twice a round: as it is, and with glibc's heap thresholds
# set by environment to what the toolkit's window sets at start-up
# (ofPlatformTuneAllocator), so that the second ratio shows what the
# toolkit adds to the draw itself, not what the allocator saves. Beside
# frames a second, the CPU time a frame (the whole process, Mesa's threads
# included) is compared: on a loaded machine it still says how much work
# each program does for a frame when the frame rate mostly says how much of
# the machine it got.
# Usage: vbo.sh BUILD_DIR SECS [N=100000]
set -euo pipefail
dir=$1 secs=$2 n=${3:-100000} rounds=${ROUNDS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
field() { grep -o "$1=[0-9.]*" | cut -d= -f2; }
median() { sort -n | awk '{a[NR]=$1} END{print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }
programs=(bench_vbo glut_vbo glut_vbo_tuned)
[ -x "$dir/bench/sfml_vbo" ] && programs+=(sfml_vbo)

echo "runs (program, frames a second, uploads), in order:"
for r in $(seq "$rounds"); do
  for p in "${programs[@]}"; do
    if [ "$p" = glut_vbo_tuned ]; then
      line=$(MALLOC_TRIM_THRESHOLD_=134217728 MALLOC_MMAP_THRESHOLD_=33554432 \
        "$dir/bench/glut_vbo" "$n" "$secs" 2>/dev/null | grep '^RESULT' | tail -1)
    else
      line=$("$dir/bench/$p" "$n" "$secs" 2>/dev/null | grep '^RESULT' | tail -1)
    fi
    fps=$(awk -v f="$(echo "$line" | field frames)" -v w="$(echo "$line" | field wall_s)" \
      'BEGIN{printf "%.3f", f / w}')
    echo "$fps" >>"$work/$p"
    echo "$line" | field cpu_ms_per_frame >>"$work/$p.cpu"
    echo "  round $r $p $fps $(echo "$line" | grep -oE '(cpu_ms_per_frame|faults_per_frame|uploads)=[0-9.]*' | tr '\n' ' ')"
  done
done
o=$(median <"$work/bench_vbo") g=$(median <"$work/glut_vbo")
t=$(median <"$work/glut_vbo_tuned")
awk -v n="$n" -v o="$o" -v g="$g" -v t="$t" 'BEGIN{printf "%d static triangles: ofVboMesh %.2f fps, plain GLUT buffer %.2f fps (ratio %.3f), plain GLUT with our heap thresholds %.2f fps (ratio %.3f)\n", n, o, g, o / g, t, o / t}'
if [ -f "$work/sfml_vbo" ]; then
  s=$(median <"$work/sfml_vbo")
  awk -v o="$o" -v s="$s" 'BEGIN{printf "  sf::VertexBuffer %.2f fps, ofVboMesh / sf::VertexBuffer %.3f\n", s, o / s}'
fi
oc=$(median <"$work/bench_vbo.cpu") gc=$(median <"$work/glut_vbo.cpu") tc=$(median <"$work/glut_vbo_tuned.cpu")
awk -v o="$oc" -v g="$gc" -v t="$tc" 'BEGIN{printf "  CPU a frame: ofVboMesh %.1f ms, plain GLUT %.1f ms (plain / ours %.3f), plain GLUT with our heap thresholds %.1f ms (plain / ours %.3f)\n", o, g, g / o, t, t / o}'
