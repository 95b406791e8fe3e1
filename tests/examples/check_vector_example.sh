#!/usr/bin/env bash
# The vector drawing example end to end: its window's picture against the
# committed one, then the files it wrote: the SVG's elements, layers and
# that no outline is written twice; the PDF's page rendered by pdftoppm, and
# the SVG rendered by headless Chromium, each against the window's picture.
# Renderers smooth edges their own ways, so those two comparisons allow a
# pixel's shift and 100 of 255 per channel: what they catch is a shape
# missing, moved or in another colour, not antialiasing.
# Usage: check_vector_example.sh HEADLESS PNG_COMPARE PROGRAM EXPECTED.png OUT.png
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
headless=$1 compare=$2 program=$3 expected=$4 out=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

HEADLESS_TOOL=$headless "$root/scripts/headless.sh" --seconds 3 --out "$out" -- "$program"
"$compare" --not-blank "$out"
"$compare" --channel 40 --percent 1 "$out" "$expected"

svg=$work/vector_drawing.svg pdf=$work/vector_drawing.pdf
fail() { echo "check_vector_example: $*" >&2; exit 1; }
[ -s "$svg" ] || fail "no SVG written"
[ -s "$pdf" ] || fail "no PDF written"

# One element per shape: 120 lines, 24 rings, the star, the frame.
count() { grep -c "<$1 " "$svg" || true; }
for want in polyline=120 circle=24 path=1 rect=1 line=0 polygon=0; do
  got=$(count "${want%=*}")
  [ "$got" = "${want#*=}" ] || fail "$got <${want%=*}> elements, not ${want#*=}"
done
# Each ring filled and outlined in one element.
rings=$(grep '<circle ' "$svg" | grep -v 'fill="none"' | grep -c 'stroke="#3c281e"' || true)
[ "$rings" = 24 ] || fail "$rings rings carry fill and stroke together, not 24"
# The layers, in order, as Inkscape reads them.
layers=$(grep -o 'inkscape:groupmode="layer" id="[^"]*" inkscape:label="[^"]*"' "$svg" |
  sed 's/.*label="//; s/"$//' | tr '\n' ' ')
[ "$layers" = "flow rings star frame " ] || fail "layers '$layers'"
# No outline twice: the geometry of every element (what precedes its paint) differs.
twice=$(grep -E '^ *<(polyline|circle|path|rect|line|polygon|ellipse) ' "$svg" |
  sed 's/ fill=.*//' | sort | uniq -d | wc -l)
[ "$twice" = 0 ] || fail "$twice outlines written more than once"
echo "check_vector_example: SVG elements, layers and outlines as drawn"

if command -v pdftoppm >/dev/null && command -v pdfinfo >/dev/null; then
  pages=$(pdfinfo "$pdf" | awk '/^Pages:/{print $2}')
  [ "$pages" = 1 ] || fail "$pages pages in the PDF, not 1"
  pdftoppm -r 72 -png -singlefile "$pdf" "$work/pdf"
  "$compare" --channel 100 --near 1 --percent 1 "$work/pdf.png" "$out"
else
  echo "check_vector_example: skipped the PDF's picture: pdftoppm (poppler-utils) is not installed"
fi

browser=$(command -v chromium || command -v chromium-browser || true)
if [ -n "$browser" ]; then
  profile=$(mktemp -d)
  timeout 60 "$browser" --headless --no-sandbox --disable-gpu --disable-background-networking \
    --disable-component-update --disable-sync --no-first-run --user-data-dir="$profile" \
    --hide-scrollbars --window-size=800,600 --screenshot="$work/browser.png" "file://$svg" \
    >"$work/browser.log" 2>&1 || { cat "$work/browser.log"; rm -rf "$profile"; fail "chromium failed"; }
  rm -rf "$profile"
  "$compare" --channel 100 --near 1 --percent 1 "$work/browser.png" "$out"
else
  echo "check_vector_example: skipped the browser's picture: chromium is not installed"
fi
