#include "ofBitmapFont.h"

#include "ofConstants.h"

// Glyph records bmpChar_8x13_NNN and the table bmpChar_8x13_Map, generated
// from the X fixed font by tools/gen_bitmap_font.cpp.
#include "ofBitmapFontData.inc"

void ofDrawBitmapCharacter(int character) {
  // The table has entries for 0-255 only (and a null 257th).
  if (character < 0 || character > 255) return;
  const unsigned char* face = bmpChar_8x13_Map[character];
  // 14 rows, bottom row 3 pixels below the baseline.
  glBitmap(face[0], 14, 0, 3, static_cast<float>(face[0]), 0, face + 1);
}
