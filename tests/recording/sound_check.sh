#!/usr/bin/env bash
# Sound in recordings, end to end on the current display, with a probe that
# plays a tone from audioRequested (left) and a sample from frame 30 (right):
# numbered frames get sound.wav holding exactly seconds x rate samples, the
# sample starting at sample 30 x rate / fps; two recordings are identical in
# sound and in the level each frame read; .mkv and .webm carry Opus at 48 kHz
# and .mp4 AAC at 44.1 kHz, each exactly as long as the picture; and the
# WAV device, killed, leaves a valid file.
# Usage: sound_check.sh SOUND_PROBE WAV_PROBE
set -uo pipefail
probe=$(realpath "$1") wavprobe=$(realpath "$2")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
failed=0
fail() { echo "FAIL: $*"; failed=1; }
ok() { echo "ok: $*"; }
run() {
  local name=$1
  shift
  timeout 60 env TOOLKIT_AUDIO=null PROBE_SAMPLE=sample.wav "$@" "$probe" >"$name.log" 2>"$name.err"
}
# Decoded samples a channel of a file's sound track.
decoded() { ffmpeg -v error -i "$1" -map 0:a -f f32le -ac 1 - | wc -c | awk '{ print $1 / 4 }'; }

ffmpeg -v error -f lavfi -i "sine=frequency=1000:sample_rate=44100:duration=0.5" -c:a pcm_s16le sample.wav

run a TOOLKIT_RECORD=a/####.png TOOLKIT_RECORD_FPS=60 TOOLKIT_RECORD_SECONDS=2 || fail "a: status $?"
run b TOOLKIT_RECORD=b/####.png TOOLKIT_RECORD_FPS=60 TOOLKIT_RECORD_SECONDS=2 || fail "b: status $?"
info=$("$wavprobe" a/sound.wav 22050 22050)
echo "$info"
line() { echo "$info" | sed -n "$1p"; }
[ "$(line 1)" = "frames=88200 channels=2 rate=44100" ] && ok "2 s at 60 fps: 88200 samples a channel" ||
  fail "sound.wav: $(line 1)"
# The sample's own first sample is 0: its first sound is one after where it starts.
if [[ "$(line 3)" =~ ^ch=1\ first=22051\ peak=(99[0-9]|100[0-9])\.[0-9] ]] &&
  [[ "$(line 2)" =~ ^ch=0\ first=1\ peak=4(3[5-9]|4[0-5]) ]]; then
  ok "the tone from the first sample, the sample from sample 30 x 735"
else fail "channels: $(line 2) / $(line 3)"; fi
cmp -s a/sound.wav b/sound.wav && ok "two recordings, identical sound" || fail "the two sounds differ"
# The tone alone reads 0.25 / 2 RMS over both channels; the sample adds to it.
if cmp -s <(grep '^frame' a.log) <(grep '^frame' b.log) &&
  awk '/^frame 10 / { split($3, l, "="); q = l[2] } /^frame 40 / { split($3, l, "="); s = l[2] }
       END { exit !(q > 0.12 && q < 0.13 && s > q + 0.01) }' a.log; then
  ok "each frame's level is its own samples', the same in both runs"
else fail "levels: $(grep -E '^frame (10|40) ' a.log | tr '\n' ' ')"; fi
[ -z "$(cat a.err b.err)" ] || fail "errors: $(cat a.err b.err | head -3)"

for form in mkv:48000 webm:48000 mp4:44100; do
  ext=${form%%:*} rate=${form##*:}
  run "$ext" TOOLKIT_RECORD=v.$ext TOOLKIT_RECORD_FPS=60 TOOLKIT_RECORD_SECONDS=1 || fail "$ext: status $?"
  got=$(ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,sample_rate,duration_ts \
        -of csv=p=0 "v.$ext")
  frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "v.$ext")
  n=$(decoded "v.$ext")
  if [ "$ext" = mp4 ]; then
    # The file says 44100 (its edit list); Debian's ffmpeg decodes the last AAC
    # frame's padding all the same, up to 1023 samples beyond.
    [[ "$got" == aac,44100,44100 ]] && [ "$frames" = 60 ] && [ "$n" -ge 44100 ] && [ "$n" -lt 45124 ] &&
      ok ".mp4: AAC, 44100 samples by its track ($n decoded), 60 frames" || fail ".mp4: $got, $n decoded, $frames frames"
  else
    [[ "$got" == opus,48000,* ]] && [ "$n" = "$rate" ] && [ "$frames" = 60 ] &&
      ok ".$ext: Opus, exactly $n samples decoded, 60 frames" || fail ".$ext: $got, $n decoded, $frames frames"
  fi
  [ ! -e "v.$ext.sound.wav" ] && [ -z "$(ls | grep '\.video\.')" ] || fail ".$ext: temporary files left: $(ls)"
done
# The WAV device after a crash: killed outright, it leaves a file valid up to its last second.
env TOOLKIT_AUDIO=wav:killed.wav PROBE_SAMPLE=sample.wav "$probe" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 600); do
  [ "$(stat -c %s killed.wav 2>/dev/null || echo 0)" -gt $((44100 * 8 * 2)) ] && break
  sleep 0.05
done
kill -9 "$pid"
wait "$pid" 2>/dev/null
info=$("$wavprobe" killed.wav 2>&1 | head -1)
[[ "$info" =~ ^frames=([0-9]+)\ channels=2\ rate=44100$ ]] && [ "${BASH_REMATCH[1]}" -ge 44100 ] &&
  ok "the WAV device killed after 2 s: a valid file of ${BASH_REMATCH[1]} samples" ||
  fail "the WAV device killed: $info"
exit $failed
