#!/usr/bin/env bash
# The MIDI synthesiser example with its demo keyboard on the loopback port: the picture (A4
# lit, the sliders where the demo's knobs put them) and the sound (A4, 440 Hz, alone: the
# brightness knob at 0 leaves a pure tone).
# Usage: midi_synth_check.sh WAV_PROBE HEADLESS PNG_COMPARE PROGRAM EXPECTED.png OUT.png
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The runner takes a program, not arguments for it: a wrapper adds --demo.
printf '#!/bin/sh\nexec "%s" --demo "$@"\n' "$4" >"$work/midi_synth"
chmod +x "$work/midi_synth"
bash "$here/../examples/check_sound_example.sh" "$1" "$2" "$3" "$work/midi_synth" "$5" "$6" \
  ch0=435-445 ch1=435-445
