// The generated glyph tables of the built-in 8x13 font: cell layout, the
// shared and terminating map entries, and shapes that betray a misplaced or
// mis-mapped glyph.

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "ofBitmapFontData.inc"

namespace {

// Each record is one width byte at index 0 followed by kRows row bytes at indices 1 to 14, so a
// whole record is 15 bytes.
constexpr int kRows = 14;

using Record = std::array<unsigned char, 1 + kRows>;

// Copies exactly 1 + kRows bytes out of the map entry, so two records can be compared with
// std::array's equality and a mismatch prints both.
Record recordOf(int code) {
  Record r{};
  const unsigned char* face = bmpChar_8x13_Map[code];
  for (size_t i = 0; i < r.size(); ++i) r[i] = face[i];
  return r;
}

// Row 1 is the bottom row, as in the record.
unsigned char row(int code, int rowNumber) { return bmpChar_8x13_Map[code][rowNumber]; }

// Index 0 is skipped because it holds the width, which is 8 for every glyph and would make every
// glyph look inked.
bool hasInk(int code) {
  for (int r = 1; r <= kRows; ++r)
    if (row(code, r)) return true;
  return false;
}

// The range is inclusive, 33 codes in all, which is the range the sharing test below checks.
bool sharesSpace(int code) { return code >= 127 && code <= 159; }

}  // namespace

// Compares three whole records byte for byte, then checks that entry 65 of the map is the named
// array itself, not merely an equal copy.
TEST(FontData, ExampleRecordsMatchByteForByte) {
  struct Case {
    int code;
    Record bytes;
  };
  const Case cases[] = {
      {32,
       {0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {65,
       {0x08, 0x00, 0x00, 0x00, 0x42, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x24, 0x18, 0x00, 0x00}},
      {103,
       {0x08, 0x00, 0x3C, 0x42, 0x3C, 0x40, 0x38, 0x44, 0x44, 0x3A, 0x00, 0x00, 0x00, 0x00, 0x00}},
  };
  for (const Case& c : cases) EXPECT_EQ(recordOf(c.code), c.bytes) << "code " << c.code;
  EXPECT_EQ(bmpChar_8x13_Map[65], bmpChar_8x13_065);
}

// ASSERT rather than EXPECT on null, because the next two lines read through the pointer and would
// crash on a null entry.
TEST(FontData, EveryMappedGlyphIsEightWideWithABlankBottomRow) {
  for (int code = 0; code <= 255; ++code) {
    ASSERT_NE(bmpChar_8x13_Map[code], nullptr) << "code " << code;
    EXPECT_EQ(bmpChar_8x13_Map[code][0], 8) << "code " << code;
    EXPECT_EQ(row(code, 1), 0) << "code " << code;
  }
}

// Every code from 127 to 159 must point at the space record itself, and the map must be at least
// 257 entries long, ending in a null at index 256.
TEST(FontData, Codes127To159ShareTheSpaceAndTheTableEndsWithNull) {
  for (int code = 127; code <= 159; ++code)
    EXPECT_EQ(bmpChar_8x13_Map[code], bmpChar_8x13_032) << "code " << code;
  EXPECT_EQ(bmpChar_8x13_Map[256], nullptr);
}

// A pointer set catches two codes mapped to one record, since insert reports false on a repeat;
// code 32 is not skipped, so the space record is counted once.
TEST(FontData, EveryOtherCodeHasARecordOfItsOwn) {
  std::set<const unsigned char*> seen;
  for (int code = 0; code <= 255; ++code) {
    if (sharesSpace(code)) continue;
    EXPECT_TRUE(seen.insert(bmpChar_8x13_Map[code]).second) << "code " << code;
  }
}

// The codes that share the space record are skipped, since they are blank by design; among the
// rest, only 32 and 160 may have no ink.
TEST(FontData, OnlySpaceAndNoBreakSpaceAreBlank) {
  for (int code = 0; code <= 255; ++code) {
    if (sharesSpace(code)) continue;
    bool blank = code == 32 || code == 160;
    EXPECT_EQ(hasInk(code), !blank) << "code " << code;
  }
}

// The DEC line-drawing pieces must reach exactly the cell edges they join
// towards: this catches both a swapped symbol and a glyph shifted by a row.
TEST(FontData, LineDrawingSymbolsReachTheEdgesTheyJoin) {
  // up, down, left and right say which cell edges the symbol's strokes must touch.
  struct Case {
    int code;
    bool up, down, left, right;
  };
  const Case cases[] = {
      {11, true, false, true, false}, {12, false, true, true, false},
      {13, false, true, false, true}, {14, true, false, false, true},
      {15, true, true, true, true},   {18, false, false, true, true},
      {21, true, true, false, true},  {22, true, true, true, false},
      {23, true, false, true, true},  {24, false, true, true, true},
      {25, true, true, false, false},
  };
  for (const Case& c : cases) {
    bool left = false, right = false;
    // Starts at row 2 because row 1 is always blank, so row 2 is the lowest row a glyph can draw
    // in.
    for (int r = 2; r <= kRows; ++r) {
      left = left || (row(c.code, r) & 0x80);
      right = right || (row(c.code, r) & 0x01);
    }
    // The top row, kRows, stands for the upper edge and row 2 for the lower one; bits 0x80 and
    // 0x01 are the left and right columns.
    EXPECT_EQ(row(c.code, kRows) != 0, c.up) << "code " << c.code;
    EXPECT_EQ(row(c.code, 2) != 0, c.down) << "code " << c.code;
    EXPECT_EQ(left, c.left) << "code " << c.code;
    EXPECT_EQ(right, c.right) << "code " << c.code;
  }
}

// The first ten rows of é must match 'e'; rows 11 to 14 of 'e' must be empty, and at least one of
// them in é must carry ink.
TEST(FontData, LatinOneAccentSitsAboveTheBaseLetter) {
  const int e = 'e', eAcute = 233;
  for (int r = 1; r <= 10; ++r) EXPECT_EQ(row(eAcute, r), row(e, r)) << "row " << r;
  bool accent = false;
  for (int r = 11; r <= kRows; ++r) {
    EXPECT_EQ(row(e, r), 0) << "row " << r;
    accent = accent || row(eAcute, r);
  }
  EXPECT_TRUE(accent);
}
