#!/usr/bin/env bash
# Fails when the committed bitmap font differs from a fresh generation, so the
# data can only change through scripts/gen-font.sh. Honours GEN_BITMAP_FONT.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
committed=$root/libs/toolkit/graphics/ofBitmapFontData.inc

fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
"$root/scripts/gen-font.sh" "$fresh"

if ! diff -u "$committed" "$fresh"; then
    echo "font_check: $committed is out of date; run scripts/gen-font.sh" >&2
    exit 1
fi
