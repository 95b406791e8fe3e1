#!/usr/bin/env bash
# A sound example: its picture as every example's (check_example.sh), with the
# WAV device recording what it played, then that sound against what the code
# should produce, from half a second in: "silent", or for each channel the
# range its loudest frequency must fall in (ch0=LO-HI ch1=LO-HI ...).
# TOOLKIT_AUDIO_IN, when set, feeds the input.
# Usage: check_sound_example.sh WAV_PROBE HEADLESS PNG_COMPARE PROGRAM EXPECTED.png OUT.png EXPECT...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wavprobe=$1
shift
out=$5
wav=${out%.png}.wav
rm -f "$wav"
TOOLKIT_AUDIO=wav:$wav bash "$here/check_example.sh" "$@"
shift 5
info=$("$wavprobe" "$wav" 22050)
echo "$info"
frames=$(echo "$info" | sed -n 's/^frames=\([0-9]*\) .*/\1/p')
# Three seconds on the device's real-time clock, at least.
[ "$frames" -ge $((44100 * 5 / 2)) ] || { echo "FAIL: only $frames samples written"; exit 1; }
for want in "$@"; do
  if [ "$want" = silent ]; then
    if echo "$info" | grep '^ch=' | grep -vq 'first=-1 peak=0.0 rms=0.0000'; then
      echo "FAIL: not silent"
      exit 1
    fi
    echo "ok: silent throughout"
    continue
  fi
  ch=${want%%=*} range=${want#*=}
  lo=${range%-*} hi=${range#*-}
  peak=$(echo "$info" | sed -n "s/^ch=${ch#ch} .*peak=\([0-9.]*\) .*/\1/p")
  awk -v p="$peak" -v lo="$lo" -v hi="$hi" 'BEGIN { exit !(p >= lo && p <= hi) }' ||
    { echo "FAIL: $ch's loudest frequency is $peak Hz, not $lo to $hi"; exit 1; }
  echo "ok: $ch at $peak Hz"
done
