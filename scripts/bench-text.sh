#!/usr/bin/env bash
# TrueType text, 2000 glyphs a frame (40 lines of 50 characters at 16 px),
# ours (bench/bench_text.cpp) against SFML's sf::Text (bench/peers/sfml_text.cpp),
# on one private Xvfb, alternating, ROUNDS runs each (default 3) of SECS
# seconds (default 5), for the static scene (same text every frame) and the
# changing one (every line new every frame), and the empty frame of each
# (no text) whose time is subtracted to give the text's own. Prints the median frame rates,
# the ratio ours/SFML (for CPU per frame, SFML's over ours: above 1 is
# ours cheaper) and our shaping cost per line.
# Usage: scripts/bench-text.sh   (BUILD_DIR, ROUNDS, SECS from the environment)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${BUILD_DIR:-$root/build}
rounds=${ROUNDS:-3}
secs=${SECS:-5}
"$root/scripts/build.sh" "$dir" --target bench_text sfml_text >/dev/null
[ -x "$dir/bench/sfml_text" ] || { echo "bench-text: no SFML peer (libsfml-dev)" >&2; exit 1; }

out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$root/scripts/with-xvfb.sh" bash -c '
  set -e
  dir=$1 rounds=$2 secs=$3 out=$4
  for _ in $(seq "$rounds"); do
    for scene in static changing empty; do
      "$dir/bench/bench_text" --scene "$scene" --secs "$secs" | grep -E "^(RESULT|SHAPING)" >>"$out"
      "$dir/bench/sfml_text" "$scene" "$secs" | grep "^RESULT" >>"$out"
    done
  done
' _ "$dir" "$rounds" "$secs" "$out"

med() { sort -n | awk '{a[NR]=$1} END{if(!NR){print 0;exit} print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }
field() { grep "^RESULT name=$1 " "$out" | grep -o " $2=[0-9.]*" | cut -d= -f2 | med || true; }
# CPU per frame counts the renderer's threads too; it moves less than the
# frame rate when other work shares the machine.
printf '%-9s %9s %9s %7s %12s %12s %7s\n' scene ours_fps sfml_fps ratio ours_cpu_ms sfml_cpu_ms ratio
for scene in static changing empty; do
  o=$(field "ours_text_$scene" fps) s=$(field "sfml_text_$scene" fps)
  oc=$(field "ours_text_$scene" cpu_ms_per_frame) sc=$(field "sfml_text_$scene" cpu_ms_per_frame)
  awk -v n="$scene" -v o="$o" -v s="$s" -v oc="$oc" -v sc="$sc" \
    'BEGIN{printf "%-9s %9.1f %9.1f %7.3f %12.3f %12.3f %7.3f\n", n, o, s, (s>0)?o/s:0, oc, sc, (oc>0)?sc/oc:0}'
done
miss=$(grep '^SHAPING' "$out" | grep -o 'miss_us_per_line=[0-9.]*' | cut -d= -f2 | med)
hit=$(grep '^SHAPING' "$out" | grep -o 'hit_us_per_line=[0-9.]*' | cut -d= -f2 | med)
# The text alone: a frame's time less the empty frame's, per program.
awk -v os="$(field ours_text_static fps)" -v oc="$(field ours_text_changing fps)" \
    -v oe="$(field ours_text_empty fps)" -v ss="$(field sfml_text_static fps)" \
    -v sc="$(field sfml_text_changing fps)" -v se="$(field sfml_text_empty fps)" 'BEGIN{
  if (os <= 0 || oe <= 0 || ss <= 0 || se <= 0) exit
  printf "text alone, ms a frame (frame less empty frame): static ours %.3f sfml %.3f;", 1000/os - 1000/oe, 1000/ss - 1000/se
  printf " changing ours %.3f sfml %.3f\n", 1000/oc - 1000/oe, 1000/sc - 1000/se }'
echo "shaping a new 50-character line: ${miss} us; finding it shaped in the cache: ${hit} us"
