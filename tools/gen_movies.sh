#!/usr/bin/env bash
# Makes the test movies with the ffmpeg program: FFmpeg's test pattern with
# the frame number drawn twice, as its counter and as a bar code along the top
# (16 blocks 10 pixels wide and 12 high, block b white when bit b of the frame
# number is set), so a test can read the number back from decoded pixels; and
# a 440 Hz sine as the sound.
# Usage: gen_movies.sh OUTDIR [WIDTHxHEIGHT SECONDS KEYINT NAME.mp4]
#   With one argument: the small set the tests use (160x120, 3 s, 30 fps).
#   With all five: one H.264 movie without sound, for the benchmarks.
set -euo pipefail
out=$1
mkdir -p "$out"
ff=(ffmpeg -nostdin -v error -y -threads 1)

# The bar code: a black strip, then a white block for each bit that is set
# (drawbox's timeline option, so it costs little at any size).
bar() {
  local f="drawbox=x=0:y=0:w=160:h=12:color=black:t=fill" b
  for b in $(seq 0 15); do
    f+=",drawbox=x=$((b * 10)):y=0:w=10:h=12:color=white:t=fill:enable='mod(floor(n/$((1 << b))),2)'"
  done
  echo "$f"
}
picture() { echo "testsrc=size=$1:rate=$2:duration=$3,$(bar)"; }
sine() { echo "sine=frequency=440:sample_rate=$1:duration=$2"; }

if [ $# -ge 5 ]; then
  size=$2 seconds=$3 keyint=$4 name=$5
  "${ff[@]}" -f lavfi -i "$(picture "$size" 30 "$seconds")" -c:v libx264 -preset veryfast \
    -g "$keyint" -keyint_min "$keyint" -sc_threshold 0 -pix_fmt yuv420p "$out/$name"
  exit 0
fi

small=160x120
x264=(-c:v libx264 -preset veryfast -g 30 -pix_fmt yuv420p)
vp9=(-c:v libvpx-vp9 -deadline realtime -cpu-used 8 -g 30 -pix_fmt yuv420p)
# H.264 with AAC, and without sound.
"${ff[@]}" -f lavfi -i "$(picture $small 30 3)" -f lavfi -i "$(sine 44100 3)" \
  "${x264[@]}" -c:a aac -ac 2 -shortest "$out/h264.mp4"
"${ff[@]}" -f lavfi -i "$(picture $small 30 3)" "${x264[@]}" "$out/h264_silent.mp4"
# VP9 with Opus, and without sound.
"${ff[@]}" -f lavfi -i "$(picture $small 30 3)" -f lavfi -i "$(sine 48000 3)" \
  "${vp9[@]}" -c:a libopus -ac 2 -shortest "$out/vp9.webm"
"${ff[@]}" -f lavfi -i "$(picture $small 30 3)" "${vp9[@]}" "$out/vp9_silent.webm"
# A variable frame rate: frames last 50 and 100 ms in turn, so frame n starts
# at (n + floor(n / 2)) * 50 ms; 40 frames, the last 50 ms long. The source's time base is
# 1/20 s, so the timestamps are whole counts of it.
"${ff[@]}" -f lavfi -i "$(picture $small 20 2)" \
  -vf "setpts='N+floor(N/2)'" -fps_mode passthrough "${x264[@]}" "$out/vfr.mkv"
# Sound and no picture.
"${ff[@]}" -f lavfi -i "$(sine 44100 2)" -c:a aac -ac 2 "$out/sound_only.m4a"
