#!/usr/bin/env bash
# Renders every example headless (3 s each) into examples/NAME/NAME.png, the
# pictures that docs/gallery.md shows and the example tests compare with.
# Run it after changing what an example draws, and look at the result.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${BUILD_DIR:-$root/build}
"$root/scripts/deps.sh" headless
examples=$(cd "$root/examples" && ls -d */ | tr -d /)
"$root/scripts/build.sh" "$dir" --target headless $examples >/dev/null
for ex in $examples; do
  case $ex in
    osc_monitor | serial_plot | osc_shared_params | midi_synth)
      # Pictured as their tests feed them (tests/connections/NAME_check.sh writes the picture
      # it compares; copy it over the committed one after looking at it).
      echo "render-examples: $ex: see tests/connections/${ex}_check.sh"
      continue
      ;;
  esac
  if [ "$ex" = recording_loop ]; then
    # A loop is pictured by its first frame: any later moment depends on the machine.
    "$root/scripts/record.sh" --fps 60 --seconds 0.0167 --out "$dir/loop-frame-#.png" \
      -- "$dir/examples/$ex/$ex" >/dev/null
    mv "$dir/loop-frame-0.png" "$root/examples/$ex/$ex.png"
    continue
  fi
  # Sound plays to no card, and the input example hears its own file, as in its test.
  [ "$ex" = sound_input ] && export TOOLKIT_AUDIO_IN=$root/examples/sound_input/data/tone_a.ogg
  TOOLKIT_AUDIO=null HEADLESS_TOOL=$dir/headless "$root/scripts/headless.sh" --seconds 3 \
    --out "$root/examples/$ex/$ex.png" -- "$dir/examples/$ex/$ex"
done
