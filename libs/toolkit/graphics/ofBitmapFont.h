#pragma once

/// @file
/// One glyph of the built-in font; ofDrawBitmapString draws whole strings.

/// Draws one glyph of the built-in 8x13 font at the current raster position and advances it
/// by the glyph's width. Codes outside 0-255 draw nothing. Relies on the unpack state that
/// ofDrawBitmapString sets up.
void ofDrawBitmapCharacter(int character);
