#!/usr/bin/env bash
# The vector part of scripts/bench.sh, run on its display: N segments
# (default 100,000) written as PDF and SVG by the toolkit (bench_vector)
# beside Cairo alone writing the same segments to a PDF (cairo_pdf),
# alternating for ROUNDS rounds (default 5); medians and ratios. The
# toolkit's figures include drawing the segments in the window; "extra" is
# what the recording adds to that, the part Cairo alone is compared with.
# Usage: vector.sh BUILD_DIR [N=100000]
set -euo pipefail
dir=$1 n=${2:-100000} rounds=${ROUNDS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
field() { grep -o "$1=[0-9.]*" | cut -d= -f2; }
median() { sort -n | awk '{a[NR]=$1} END{print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }
echo "runs, in order:"
for r in $(seq "$rounds"); do
  ours=$("$dir/bench/bench_vector" "$n" 3 2>/dev/null | grep '^RESULT' | tail -1)
  peer=$("$dir/bench/cairo_pdf" "$n" 3 | grep '^RESULT' | tail -1)
  echo "  round $r: $ours | $peer"
  for f in window_ms pdf_ms pdf_extra_ms svg_ms svg_extra_ms svg_bytes; do
    echo "$ours" | field "$f" >>"$work/$f"
  done
  echo "$peer" | field cairo_ms >>"$work/cairo_ms"
done
w=$(median <"$work/window_ms") p=$(median <"$work/pdf_ms") pe=$(median <"$work/pdf_extra_ms")
s=$(median <"$work/svg_ms") se=$(median <"$work/svg_extra_ms") b=$(median <"$work/svg_bytes")
c=$(median <"$work/cairo_ms")
awk -v n="$n" -v w="$w" -v p="$p" -v pe="$pe" -v c="$c" -v s="$s" -v se="$se" -v b="$b" 'BEGIN{
  printf "%d segments: window alone %.1f ms; with a PDF recording %.1f ms (the recording %.1f ms)\n", n, w, p, pe
  printf "  Cairo alone %.1f ms: recording / Cairo %.3f (window and recording / Cairo %.3f)\n", c, pe / c, p / c
  printf "  with an SVG recording %.1f ms (the recording %.1f ms), file %.2f MB (%.1f bytes a segment)\n", s, se, b / 1e6, b / n
}'
