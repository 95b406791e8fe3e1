#!/usr/bin/env bash
# Renders one example headless and compares the picture with the committed
# one. Tolerance: at most 1% of the pixels may differ by more than 40 (of
# 255) in any channel; the picture must also not be blank (more than 1% of
# it off the background colour). Text that shows a time or a measured rate
# and a moving hand stay well inside the 1%; a frame that stops drawing, or
# draws in the wrong place, does not. Either picture with a black edge (a
# window grabbed half off the screen) fails as well.
# Usage: check_example.sh HEADLESS PNG_COMPARE PROGRAM EXPECTED.png OUT.png
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
headless=$1 compare=$2 program=$3 expected=$4 out=$5

HEADLESS_TOOL=$headless "$root/scripts/headless.sh" --seconds 3 --out "$out" -- "$program"
"$compare" --not-blank "$out"
"$compare" --channel 40 --percent 1 "$out" "$expected"
