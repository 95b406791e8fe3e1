#!/usr/bin/env bash
# A movie in recordings, end to end on the current display: the probe plays
# a 30 fps movie of 90 frames with sound while 4 s are recorded at 30 fps, so
# each recorded frame must show the movie's frame at its time (round and
# round), the sound must be the movie's 440 Hz, and two recordings must be
# identical, frames and sound.
# Usage: record_check.sh VIDEO_PROBE WAV_PROBE MOVIE
set -uo pipefail
probe=$(realpath "$1") wavprobe=$(realpath "$2") movie=$(realpath "$3")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
failed=0
fail() { echo "FAIL: $*"; failed=1; }
ok() { echo "ok: $*"; }
run() {
  timeout 120 env TOOLKIT_AUDIO=null PROBE_MOVIE="$movie" TOOLKIT_RECORD="$1/####.png" \
    TOOLKIT_RECORD_FPS=30 TOOLKIT_RECORD_SECONDS=4 "$probe" >"$1.log" 2>"$1.err"
}
run a || fail "a: status $?"
run b || fail "b: status $?"
frames=$(ls a/*.png 2>/dev/null | wc -l)
[ "$frames" = 120 ] && ok "120 frames recorded" || fail "$frames frames recorded"
# The movie's frame at t is floor(t x 30), taken mod 90 as it loops.
bad=$(awk -F'[= ]' '/^t=/ { n++; want = int($2 * 30 + 0.5) % 90; if ($4 != want) { print; b++ } }
                    END { if (n < 120) print "only " n " frames" }' a.log | head -5)
[ -z "$bad" ] && ok "every frame shows the movie's frame at its time" || fail "frames: $bad"
cmp -s a.log b.log && ok "the same frame numbers both times" || fail "the logs differ"
same=1
for f in a/*; do cmp -s "$f" "b/${f#a/}" || { same=0; echo "differs: $f"; break; }; done
[ "$same" = 1 ] && ok "two recordings, identical files" || fail "the recordings differ"
info=$("$wavprobe" a/sound.wav 0 44100)
echo "$info"
[[ "$(echo "$info" | sed -n 2p)" =~ peak=4(3[5-9]|4[0-5]) ]] && ok "the sound is the movie's 440 Hz" ||
  fail "sound: $info"
[ -z "$(cat a.err b.err)" ] || fail "errors: $(cat a.err b.err | head -3)"
exit $failed
