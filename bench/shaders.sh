#!/usr/bin/env bash
# The shaders part of scripts/bench.sh, run on its display: ours, the plain
# GLUT program (as it is and with the toolkit's heap thresholds) and SFML alternate for ROUNDS rounds (default 3); medians and
# ratios. Then the reload latency (median of 10 edits).
# Usage: shaders.sh BUILD_DIR SECS
set -euo pipefail
dir=$1 secs=$2 rounds=${ROUNDS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
field() { grep '^RESULT' | tail -1 | grep -o "$1=[0-9.]*" | cut -d= -f2; }
median() { sort -n | awk '{a[NR]=$1} END{print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }

for _ in $(seq "$rounds"); do
  for s in uniforms fullwindow; do
    "$dir/bench/bench_shader" --scene "$s" --secs "$secs" | field fps >>"$work/ours_$s"
    "$dir/bench/glut_shader" "$s" "$secs" | field fps >>"$work/glut_$s"
    # The plain program with the heap thresholds the toolkit sets on itself
    # (ofPlatformTuneAllocator): without them it page-faults in Mesa.
    MALLOC_TRIM_THRESHOLD_=134217728 MALLOC_MMAP_THRESHOLD_=33554432 \
      "$dir/bench/glut_shader" "$s" "$secs" | field fps >>"$work/tuned_$s"
    if [ -x "$dir/bench/sfml_shader" ]; then
      "$dir/bench/sfml_shader" "$s" "$secs" 2>/dev/null | field fps >>"$work/sfml_$s"
    fi
  done
done
for s in uniforms fullwindow; do
  o=$(median <"$work/ours_$s") g=$(median <"$work/glut_$s") t=$(median <"$work/tuned_$s")
  f=$( [ -s "$work/sfml_$s" ] && median <"$work/sfml_$s" || echo 0)
  awk -v s="$s" -v o="$o" -v g="$g" -v t="$t" -v f="$f" 'BEGIN{
    printf "%s: ours %.1f fps, plain GLUT %.1f fps (ratio %.2f), with our heap thresholds %.1f fps (ratio %.2f)", s, o, g, o/g, t, o/t
    if (f > 0) printf ", sf::Shader %.1f fps (ratio %.2f)", f, o/f
    printf "\n"}'
done
"$dir/bench/bench_shader" --scene reload --edits 10 |
  awk '/^RESULT/{for(i=1;i<=NF;i++){split($i,kv,"="); v[kv[1]]=kv[2]}
    printf "reload, save to first frame drawn with the new program (60 fps sketch): median %s ms, min %s, max %s over %s edits\n", v["ms_median"], v["ms_min"], v["ms_max"], v["edits"]}'
