#!/usr/bin/env bash
# The MIDI synthesiser example with its demo keyboard on the loopback port: the picture (A4
# lit, the sliders where the demo's knobs put them) and the sound (A4, 440 Hz, alone: the
# brightness knob at 0 leaves a pure tone), read from 2 s in: the note starts with the
# sketch's second frame, which a loaded machine may put a second after the device's start.
# Usage: midi_synth_check.sh WAV_PROBE HEADLESS PNG_COMPARE PROGRAM EXPECTED.png OUT.png
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wavprobe=$1 out=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The runner takes a program, not arguments for it: a wrapper adds --demo.
printf '#!/bin/sh\nexec "%s" --demo "$@"\n' "$4" >"$work/midi_synth"
chmod +x "$work/midi_synth"
wav=${out%.png}.wav
rm -f "$wav"
TOOLKIT_AUDIO=wav:$wav bash "$here/../examples/check_example.sh" "$2" "$3" "$work/midi_synth" \
  "$5" "$out"
info=$("$wavprobe" "$wav" 88200)
echo "$info"
for ch in 0 1; do
  peak=$(echo "$info" | sed -n "s/^ch=$ch .*peak=\([0-9.]*\) .*/\1/p")
  awk -v p="$peak" 'BEGIN { exit !(p >= 435 && p <= 445) }' ||
    { echo "FAIL: ch$ch's loudest frequency is $peak Hz, not 435 to 445"; exit 1; }
  echo "ok: ch$ch at $peak Hz"
done
