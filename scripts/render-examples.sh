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
  HEADLESS_TOOL=$dir/headless "$root/scripts/headless.sh" --seconds 3 \
    --out "$root/examples/$ex/$ex.png" -- "$dir/examples/$ex/$ex"
done
