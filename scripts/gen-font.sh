#!/usr/bin/env bash
# Regenerates the built-in bitmap font from the X 8x13 fixed font.
#
#   scripts/gen-font.sh [OUT]
#
# OUT defaults to libs/toolkit/graphics/ofBitmapFontData.inc in this
# repository. GEN_BITMAP_FONT names a built gen_bitmap_font to use; without
# it the generator is compiled into a temporary directory first. FONT_FILE
# overrides the font (a gzip-compressed PCF).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
font=${FONT_FILE:-/usr/share/fonts/X11/misc/8x13-ISO8859-1.pcf.gz}
out=${1:-$root/libs/toolkit/graphics/ofBitmapFontData.inc}

if [[ ! -r $font ]]; then
    echo "gen-font.sh: font $font not found: install xfonts-base (apt-get install xfonts-base)" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

gen=${GEN_BITMAP_FONT:-}
if [[ -z $gen ]]; then
    gen=$work/gen_bitmap_font
    "${CXX:-g++}" -std=c++17 -O1 -Wall -Wextra "$root/tools/gen_bitmap_font.cpp" -o "$gen"
elif [[ ! -x $gen ]]; then
    echo "gen-font.sh: GEN_BITMAP_FONT=$gen is not an executable" >&2
    exit 1
fi

# Write beside the target and move into place, so that a failed run never
# leaves a truncated file behind.
tmp=$(mktemp "$(dirname "$out")/.gen-font.XXXXXX")
trap 'rm -rf "$work" "$tmp"' EXIT
gzip -dc "$font" | "$gen" --source "$(basename "$font")" -o "$tmp"
chmod 644 "$tmp"
mv -f "$tmp" "$out"
