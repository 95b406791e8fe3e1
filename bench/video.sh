#!/usr/bin/env bash
# Video beside the ffmpeg program, in one run, medians of ROUNDS (default 3):
# decoding a 1080p H.264 movie (every frame converted, uploaded and drawn)
# against `ffmpeg -i FILE -f null -` with the same (default) thread count;
# setFrame to 20 random frames of a 1080p movie with a 250-frame keyframe
# interval against `ffmpeg -ss T -i FILE -frames:v 1 -f null -` reaching the
# same frames exactly (its time includes starting the program and opening the
# file; ours does not); and how long a 640x480 30 fps test-source camera frame
# waits before a 60 Hz loop sees it. The movies are made once in BUILD/movies.
# Usage: video.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1 rounds=${ROUNDS:-3}
bench=$dir/bench/bench_video
movies=$dir/movies
mkdir -p "$movies"
[ -f "$movies/bench_decode.mp4" ] ||
  bash "$root/tools/gen_movies.sh" "$movies" 1920x1080 10 30 bench_decode.mp4
[ -f "$movies/bench_seek.mp4" ] ||
  bash "$root/tools/gen_movies.sh" "$movies" 1920x1080 60 250 bench_seek.mp4
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ours=() peer=()
frames=$(ffprobe -v error -count_packets -select_streams v -show_entries stream=nb_read_packets -of csv=p=0 \
         "$movies/bench_decode.mp4")
for r in $(seq "$rounds"); do
  ours+=("$("$bench" --mode decode --file "$movies/bench_decode.mp4" | sed -n 's/.*fps=//p')")
  t0=$(date +%s.%N)
  ffmpeg -nostdin -v error -i "$movies/bench_decode.mp4" -f null -
  t1=$(date +%s.%N)
  peer+=("$(echo "$frames / ($t1 - $t0)" | bc -l)")
done
o=$(printf '%s\n' "${ours[@]}" | median) p=$(printf '%s\n' "${peer[@]}" | median)
printf 'decode 1080p: ours %.1f fps, ffmpeg -f null %.1f fps, ratio %.2f (goal >= 0.9)\n' "$o" "$p" \
  "$(echo "$o / $p" | bc -l)"

out=$("$bench" --mode seek --file "$movies/bench_seek.mp4" --count 20)
echo "$out"
ms=()
for n in $(echo "$out" | sed -n 's/^frames=//p' | tr ',' ' '); do
  t=$(echo "$n / 30" | bc -l)
  t0=$(date +%s.%N)
  ffmpeg -nostdin -v error -ss "$t" -i "$movies/bench_seek.mp4" -frames:v 1 -f null -
  t1=$(date +%s.%N)
  ms+=("$(echo "($t1 - $t0) * 1000" | bc -l)")
done
o=$(echo "$out" | sed -n 's/.*seek_median_ms=\([0-9.]*\).*/\1/p') p=$(printf '%s\n' "${ms[@]}" | median)
printf 'seek 1080p, keyframe every 250: ours %.1f ms, ffmpeg -ss %.1f ms, ratio %.2f (goal <= 1.5)\n' "$o" "$p" \
  "$(echo "$o / $p" | bc -l)"

"$bench" --mode camera --secs 5
