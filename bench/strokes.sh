#!/usr/bin/env bash
# The paths part of scripts/bench.sh, run on its display: an N-vertex
# polyline changed every frame, stroked 8 px wide with round joins
# (bench_stroke stroke), beside the same polyline as a 1 px line strip from
# the toolkit (bench_stroke strip) and from a plain GLUT program
# (glut_line_strip, with the toolkit's heap thresholds set by environment as
# vbo.sh explains), alternating for ROUNDS rounds (default 5); frames a
# second as frames / wall seconds, medians, ratios.
# Usage: strokes.sh BUILD_DIR SECS [N=10000]
set -euo pipefail
dir=$1 secs=$2 n=${3:-10000} rounds=${ROUNDS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
field() { grep -o "$1=[0-9.]*" | cut -d= -f2; }
median() { sort -n | awk '{a[NR]=$1} END{print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }

echo "runs (program, frames a second, CPU ms a frame), in order:"
for r in $(seq "$rounds"); do
  for p in stroke strip glut; do
    if [ "$p" = glut ]; then
      line=$(MALLOC_TRIM_THRESHOLD_=134217728 MALLOC_MMAP_THRESHOLD_=33554432 \
        "$dir/bench/glut_line_strip" "$n" "$secs" 2>/dev/null | grep '^RESULT' | tail -1)
    else
      line=$("$dir/bench/bench_stroke" "$p" "$n" "$secs" 2>/dev/null | grep '^RESULT' | tail -1)
    fi
    fps=$(awk -v f="$(echo "$line" | field frames)" -v w="$(echo "$line" | field wall_s)" \
      'BEGIN{printf "%.3f", f / w}')
    echo "$fps" >>"$work/$p"
    echo "  round $r $p $fps $(echo "$line" | field cpu_ms_per_frame)"
  done
done
s=$(median <"$work/stroke") t=$(median <"$work/strip") g=$(median <"$work/glut")
awk -v n="$n" -v s="$s" -v t="$t" -v g="$g" 'BEGIN{printf "%d vertices changed every frame: stroked 8 px round joins %.1f fps; 1 px strip, ours %.1f fps, plain GLUT %.1f fps; stroke / our strip %.3f, stroke / plain strip %.3f\n", n, s, t, g, s / t, s / g}'
