#!/usr/bin/env bash
# Recording, end to end on the current display with a time-driven probe
# sketch: frame-exact time, identical recordings, every output form, the
# call from code, and the faults (no ffmpeg, unwritable places, an encoder
# killed mid-way, SIGTERM and the exit sequence while recording).
# Usage: recording_check.sh RECORD_PROBE PNG_COMPARE
set -uo pipefail
probe=$(realpath "$1") compare=$(realpath "$2")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
failed=0
fail() { echo "FAIL: $*"; failed=1; }
ok() { echo "ok: $*"; }
frames() { ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$1" 2>/dev/null; }
errors() { grep -c '^OF_ERROR' "$1"; }
# Runs the probe with the given environment, output in $1.log; the status in $?.
probe() {
  local name=$1
  shift
  timeout 60 env "$@" "$probe" >"$name.log" 2>"$name.err"
}

# ---- frame-exact time, identical recordings --------------------------------
probe a TOOLKIT_RECORD=a.mkv TOOLKIT_RECORD_FPS=30 TOOLKIT_RECORD_SECONDS=1 || fail "a: status $?"
probe b TOOLKIT_RECORD=b.mkv TOOLKIT_RECORD_FPS=30 TOOLKIT_RECORD_SECONDS=1 || fail "b: status $?"
[ "$(frames a.mkv)" = 30 ] && ok "30 fps x 1 s: 30 frames" || fail "a.mkv holds $(frames a.mkv) frames, not 30"
ffmpeg -v error -i a.mkv -f framemd5 a.md5 && ffmpeg -v error -i b.mkv -f framemd5 b.md5
if [ "$(grep -vc '^#' a.md5)" = 30 ] && cmp -s a.md5 b.md5; then ok "two recordings, identical frame hashes"
else fail "the two recordings differ: $(diff a.md5 b.md5 | head -4)"; fi
# Frame n sees n/30 s, whole milliseconds of it, the rate 30, and the recording on;
# and the program ends after the last frame.
bad=$(awk '/^frame/ { split($3, t, "="); split($4, m, "="); n = $2
  if (t[2] - n / 30 > 1e-6 || n / 30 - t[2] > 1e-6 || m[2] != int(n * 1000 / 30 + 1e-6) ||
      $5 != "rate=30.000" || $6 != "rec=1") print }' a.log)
last=$(grep '^frame' a.log | tail -1 | cut -d' ' -f2)
[ -z "$bad" ] && [ "$last" = 29 ] && ok "frame n sees n/30 s; ends after frame 29" ||
  fail "time seen: ${bad:-ended after frame $last}"

# ---- the other forms: PNG frames (the same pictures), .mp4, .webm ----------
probe p TOOLKIT_RECORD=png/f-###.png TOOLKIT_RECORD_FPS=30 TOOLKIT_RECORD_SECONDS=1 || fail "png: status $?"
n=$(ls png | grep -c '^f-[0-9][0-9][0-9]\.png$')
ffmpeg -v error -i a.mkv -vf 'select=eq(n\,17)' -vframes 1 v17.png
if [ "$n" = 30 ] && [ "$(ls png | wc -l)" = 30 ] && [ -f png/f-029.png ] &&
  "$compare" png/f-017.png v17.png >/dev/null; then ok "30 PNG frames in a folder made for them, frame 17 as in the video"
else fail "PNG frames: $(ls png | head -3) ... $(ls png | wc -l) files"; fi
for ext in mp4 webm; do
  probe "$ext" TOOLKIT_RECORD=v.$ext TOOLKIT_RECORD_FPS=30 TOOLKIT_RECORD_SECONDS=0.5 || fail "$ext: status $?"
  [ "$(frames v.$ext)" = 15 ] && ok ".$ext: 15 frames" || fail "v.$ext holds $(frames v.$ext) frames, not 15"
done

# ---- from code: ofStartRecording in setup, ofStopRecording before frame 10 --
probe api PROBE_START=api.mkv PROBE_STOP_AT=10 PROBE_FRAMES=20 || fail "api: status $?"
t0=$(awk '$2 == 0 { sub("t=", "", $3); print $3 }' api.log)
t9=$(awk '$2 == 9 { sub("t=", "", $3); print $3 }' api.log)
t10=$(awk '$2 == 10 { sub("t=", "", $3); print $3 }' api.log)
if grep -q '^start 1' api.log && [ "$(frames api.mkv)" = 10 ] &&
  [ "$(grep -c 'rec=1' api.log)" = 10 ] && [ "$(grep -c 'rec=0' api.log)" = 10 ] &&
  awk -v a="$t0" -v b="$t9" -v c="$t10" 'BEGIN { d = b - a - 0.3; exit !(d < 1e-5 && d > -1e-5 && c >= b && c - b < 0.5) }'; then
  ok "from code: 10 frames 1/30 s apart, then the wall clock goes on without a jump"
else fail "from code: $(frames api.mkv) frames, t0=$t0 t9=$t9 t10=$t10"; fi

# ---- refusals at start-up: one error line, no recording, the sketch runs on --
# (the other refusals of ofStartRecording: tests/gl/test_recording.cpp)
touch file
# what the line must say | environment
cases=(
  "install Debian's package ffmpeg|PATH=/nonexistent TOOLKIT_RECORD=x.mp4"
  "cannot write file/sub/x.mkv|TOOLKIT_RECORD=file/sub/x.mkv"
  "TOOLKIT_RECORD_FPS=0|TOOLKIT_RECORD=x.mkv TOOLKIT_RECORD_FPS=0"
  "TOOLKIT_RECORD_SECONDS=-1|TOOLKIT_RECORD=x.mkv TOOLKIT_RECORD_SECONDS=-1"
)
for c in "${cases[@]}"; do
  IFS='|' read -r text envs <<<"$c"
  # shellcheck disable=SC2086
  probe r PROBE_FRAMES=5 $envs
  status=$?
  if [ "$status" = 0 ] && [ "$(errors r.log)" = 1 ] && grep -qF "$text" r.log &&
    [ "$(grep -c 'rec=0' r.log)" = 5 ] && [ ! -e x.mkv ] && [ ! -e x.mp4 ]; then ok "refused: $envs"
  else fail "$envs: status $status, said: $(grep OF_ERROR r.log)"; fi
done

# ---- faults while recording ------------------------------------------------
# Starts the probe in the background, stopped before frame 90 until told.
hold() {
  local name=$1
  shift
  rm -f go
  # No timeout in between: the signals go to the probe itself.
  env PROBE_WAIT_AT=90 PROBE_GO=go "$@" "$probe" >"$name.log" 2>"$name.err" &
  pid=$!
  for _ in $(seq 600); do grep -q waiting "$name.log" && return 0; sleep 0.05; done
  fail "$name: never reached frame 90"
}
# The encoder killed: one line, the sketch goes on to its end, the file plays
# up to the last second that reached it.
hold k TOOLKIT_RECORD=k.mp4 TOOLKIT_RECORD_FPS=30 PROBE_FRAMES=120
kill -KILL "$(pgrep -P "$pid" -x ffmpeg)"
touch go
wait "$pid"
status=$?
n=$(frames k.mp4)
if [ "$status" = 0 ] && [ "$(errors k.log)" = 1 ] && grep -q 'ended by signal 9' k.log &&
  grep -q '^frame 119 .*rec=0' k.log && [ "${n:-0}" -ge 30 ] && [ "$n" -le 90 ]; then
  ok "encoder killed: one line, the sketch ran on, $n frames playable"
else fail "encoder killed: status $status, $n frames, said: $(grep OF_ERROR k.log)"; fi
# SIGTERM: the frame in progress is recorded, the file finished, then the
# signal ends the program.
hold t TOOLKIT_RECORD=t.mp4 TOOLKIT_RECORD_FPS=30
kill -TERM "$pid"
touch go
wait "$pid"
status=$?
[ "$status" = 143 ] && [ "$(frames t.mp4)" = 91 ] && [ "$(errors t.log)" = 0 ] &&
  ok "SIGTERM: ended by it, all 91 frames drawn in the file" ||
  fail "SIGTERM: status $status, $(frames t.mp4) frames of 91"
# The exit sequence (as on Esc) finishes the file with every frame drawn.
probe e TOOLKIT_RECORD=e.mp4 PROBE_FRAMES=20 || fail "exit: status $?"
[ "$(frames e.mp4)" = 20 ] && ok "exit: 20 frames" || fail "exit: $(frames e.mp4) frames of 20"

[ $failed = 0 ] && echo "recording: all passed"
exit $failed
