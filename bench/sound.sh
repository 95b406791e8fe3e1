#!/usr/bin/env bash
# The sound part of scripts/bench.sh, run on its display:
#  - loading a 3-minute stereo FLAC and Ogg Vorbis file (made by gen_sounds)
#    with loadSound against SFML's sf::SoundBuffer::loadFromFile, alternating
#    for ROUNDS rounds (default 3), medians compared;
#  - 64 looped voices under the demo at 60 fps on the null device for
#    SOUND_SECS seconds (default 60): underruns and the audio thread's CPU;
#  - key-to-note latency through the synthesiser example, SYNTH_PRESSES keys
#    (default 20), when the test program is built.
# Usage: sound.sh BUILD_DIR
set -euo pipefail
dir=$1 rounds=${ROUNDS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
field() { grep '^RESULT' | tail -1 | grep -o "$1=[0-9.]*" | cut -d= -f2; }
median() { sort -n | awk '{a[NR]=$1} END{print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }

"$dir/gen_sounds" --long "$work" >/dev/null
"$dir/gen_sounds" "$work" >/dev/null
for _ in $(seq "$rounds"); do
  for f in flac ogg; do
    "$dir/bench/bench_sound" --scene load --file "$work/long.$f" --reps 3 >"$work/o"
    "$dir/bench/sfml_sound_load" "$work/long.$f" 3 2>/dev/null >"$work/s"
    field ms_median <"$work/o" >>"$work/ours_$f"
    field cpu_ms_median <"$work/o" >>"$work/ours_cpu_$f"
    field ms_median <"$work/s" >>"$work/sfml_$f"
    field cpu_ms_median <"$work/s" >>"$work/sfml_cpu_$f"
  done
done
# Wall time, and CPU time, which a machine shared with other work disturbs less.
for f in flac ogg; do
  o=$(median <"$work/ours_$f") s=$(median <"$work/sfml_$f")
  oc=$(median <"$work/ours_cpu_$f") sc=$(median <"$work/sfml_cpu_$f")
  awk -v f="$f" -v o="$o" -v s="$s" -v oc="$oc" -v sc="$sc" 'BEGIN{printf "load 3 min stereo %s: ours %.1f ms (CPU %.1f), sf::SoundBuffer::loadFromFile %.1f ms (CPU %.1f), speed-up %.2fx (CPU %.2fx)\n", f, o, oc, s, sc, s/o, sc/oc}'
done

"$dir/bench/bench_sound" --scene voices --voices 64 --secs "${SOUND_SECS:-60}" \
  --sample "$work/chord.ogg" | grep '^RESULT'

if [ -x "$dir/tests/synth_keys_tests" ]; then
  SYNTH_PRESSES=${SYNTH_PRESSES:-20} "$dir/tests/synth_keys_tests" >"$work/keys" 2>&1 || {
    cat "$work/keys"
    exit 1
  }
  grep -o 'key-to-note: [0-9]* samples' "$work/keys" | awk '{print $2}' | sort -n >"$work/lat"
  awk '{a[NR]=$1} END{printf "key-to-note (256-frame buffers, 60 fps window): median %d samples (%.1f ms), max %d (%.1f ms), %d presses\n", a[int((NR+1)/2)], a[int((NR+1)/2)]*1000/44100, a[NR], a[NR]*1000/44100, NR}' "$work/lat"
fi
