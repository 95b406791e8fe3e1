#!/usr/bin/env bash
# The 3-D part of scripts/bench.sh, run on its display: each lit scene through
# the toolkit (bench_3d) and through the plain GLUT peer (glut_3d, the same
# triangles and shaders in raw OpenGL), alternating for ROUNDS rounds (default
# 3); medians and their ratio. Usage: lit3d.sh BUILD_DIR SECS
set -euo pipefail
dir=$1 secs=$2 rounds=${ROUNDS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
field() { grep '^RESULT' | tail -1 | grep -o "$1=[0-9.]*" | cut -d= -f2; }
median() { sort -n | awk '{a[NR]=$1} END{print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }

"$dir/bench/bench_3d" --write-model "$work/sphere.ply"
for _ in $(seq "$rounds"); do
  for s in instanced boxes model; do
    "$dir/bench/bench_3d" --scene "$s" --secs "$secs" --file "$work/sphere.ply" | field fps >>"$work/ours_$s"
    "$dir/bench/glut_3d" "$s" "$secs" "$work/sphere.ply" | field fps >>"$work/glut_$s"
  done
done
for s in instanced boxes model; do
  o=$(median <"$work/ours_$s") g=$(median <"$work/glut_$s")
  case $s in
    instanced) what="10,000 lit cubes, one drawInstanced" ;;
    boxes) what="1,000 lit ofBox calls" ;;
    model) what="1,002,528-triangle loaded model, lit" ;;
  esac
  awk -v w="$what" -v o="$o" -v g="$g" 'BEGIN{printf "%s: ours %.1f fps, plain GLUT %.1f fps, ratio %.2f\n", w, o, g, o/g}'
done
