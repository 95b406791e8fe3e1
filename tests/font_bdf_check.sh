#!/usr/bin/env bash
# The generator's BDF reader: the X font converted to BDF (pcf2bdf) must give
# exactly the committed data, as the PCF does. Needs GEN_BITMAP_FONT.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
committed=$root/libs/toolkit/graphics/ofBitmapFontData.inc
font=/usr/share/fonts/X11/misc/8x13-ISO8859-1.pcf.gz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gzip -dc "$font" >"$work/font.pcf"
pcf2bdf -o "$work/font.bdf" "$work/font.pcf"
grep -q '^STARTFONT ' "$work/font.bdf"
"$GEN_BITMAP_FONT" --source "$(basename "$font")" -o "$work/fresh.inc" "$work/font.bdf"

if ! diff -u "$committed" "$work/fresh.inc"; then
    echo "font_bdf_check: the BDF of $font does not give $committed" >&2
    exit 1
fi
