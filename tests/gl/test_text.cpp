// Bitmap text in the real context: glyph pixels read back and compared with
// the font records, raster position and pixel-store state read with glGet.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "gl_fixture.h"

// The glyph records and their table, for the shapes the screen must show.
#include "ofBitmapFontData.inc"

namespace {

struct Glyph {
  int code;
  int x, y;  // the position ofDrawBitmapString would be given for it alone
};

// Where ofDrawBitmapString puts a glyph row. glRasterPos2f(x, y) lands on
// window (x, H - y), the boundary between two pixel rows; glBitmap with y
// origin 3 puts the bitmap's bottom row (row 1) on window row H - y - 3, so
// the baseline row (row 4) is window row H - y, which is screen row y - 1:
// the glyph stands on the line y. Row r (1..14) is on screen row y + 3 - r.
bool glyphBit(const Glyph& g, int sx, int sy) {
  const int col = sx - g.x;
  const int row = g.y + 3 - sy;
  if (col < 0 || col > 7 || row < 1 || row > 14) return false;
  return (bmpChar_8x13_Map[g.code][row] >> (7 - col)) & 1;
}

// Compares the lit pixels of a screen rectangle with the union of glyphs.
void expectGlyphs(int x, int y, int w, int h, const std::vector<Glyph>& glyphs,
                  const std::string& what) {
  const std::vector<Rgba> px = readRect(x, y, w, h);
  int wrong = 0;
  std::string first;
  for (int sy = y; sy < y + h; sy++)
    for (int sx = x; sx < x + w; sx++) {
      bool want = false;
      for (const Glyph& g : glyphs) want = want || glyphBit(g, sx, sy);
      const Rgba& p = px[(sy - y) * w + (sx - x)];
      const bool lit = (p.r | p.g | p.b) != 0;
      if (lit != want && wrong++ == 0)
        first = "(" + std::to_string(sx) + "," + std::to_string(sy) + ") " + (lit ? "lit" : "dark");
    }
  EXPECT_EQ(wrong, 0) << what << ": first wrong pixel " << first;
}

int setBits(int code) {
  int n = 0;
  for (int row = 1; row <= 14; row++) n += __builtin_popcount(bmpChar_8x13_Map[code][row]);
  return n;
}

std::array<float, 2> rasterPos() {
  GLfloat p[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, p);
  return {p[0], p[1]};
}

class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    beginFrame();
    ofSetColor(255, 255, 255);
  }
  void TearDown() override {
    ofDisableAlphaBlending();
    ofSetColor(255, 255, 255);
  }
};

TEST_F(Text, GlyphsMatchTheirRecordsOnTheBaseline) {
  ofDrawBitmapString("A", 100, 200);
  ofDrawBitmapString("g", 300, 200);  // with descender rows
  expectGlyphs(80, 170, 240, 50, {{'A', 100, 200}, {'g', 300, 200}}, "A and g");
  // 'A' spans rows 4-12: its feet on the row just above y, its apex 8 higher.
  EXPECT_EQ(readPixel(101, 199), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(countLit(100, 200, 8, 3), 0);
  EXPECT_EQ(countLit(100, 191, 8, 1), 2);
}

TEST_F(Text, StringsAdvanceBreakLinesAndSkipWhatTheyCannotDraw) {
  const int x = 100, y = 200;
  struct Case {
    const char* name;
    std::string text;
    std::vector<Glyph> glyphs;
  } cases[] = {
      {"AB", "AB", {{'A', x, y}, {'B', x + 8, y}}},
      {"three lines", "A\nA\nA", {{'A', x, y}, {'A', x, y + 13}, {'A', x, y + 27}}},
      {"line 10 at +136", "\n\n\n\n\n\n\n\n\n\nA", {{'A', x, y + 136}}},
      {"CR and tab", "A\r\tB", {{'A', x, y}, {'B', x + 8, y}}},
      {"CR LF", "A\r\nB", {{'A', x, y}, {'B', x, y + 13}}},
      {"UTF-8 bytes",
       "A\xC3\xA9"
       "B",
       {{'A', x, y}, {'B', x + 8, y}}},
      {"DEL",
       "A\x7F"
       "B",
       {{'A', x, y}, {'B', x + 16, y}}},
      {"controls",
       "\x01\x1B\x1F"
       "A",
       {{'A', x, y}}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    beginFrame();
    ofDrawBitmapString(c.text, x, y);
    expectGlyphs(x - 10, y - 20, 50, 170, c.glyphs, c.name);
  }
}

TEST_F(Text, RasterPositionIsLeftAfterTheLastGlyphOrLineStart) {
  const struct {
    const char* text;
    float x, y;  // screen coordinates
  } cases[] = {{"", 100, 200}, {"AB", 116, 200}, {"AB\n", 100, 213}, {"A\x7F", 116, 200}};
  for (const auto& c : cases) {
    ofDrawBitmapString(c.text, 100, 200);
    const auto p = rasterPos();
    EXPECT_NEAR(p[0], c.x, 1e-3) << '"' << c.text << '"';
    EXPECT_NEAR(p[1], kWinH - c.y, 1e-3) << '"' << c.text << '"';
  }
}

TEST_F(Text, CallersPixelStoreStateIsRestored) {
  const std::pair<GLenum, GLint> callers[] = {
      {GL_UNPACK_ALIGNMENT, 4},   {GL_UNPACK_ROW_LENGTH, 16}, {GL_UNPACK_SKIP_ROWS, 1},
      {GL_UNPACK_SKIP_PIXELS, 2}, {GL_UNPACK_LSB_FIRST, 1},   {GL_UNPACK_SWAP_BYTES, 1},
  };
  for (const auto& s : callers) glPixelStorei(s.first, s.second);

  ofDrawBitmapString("AB", 100, 200);
  expectGlyphs(90, 180, 40, 30, {{'A', 100, 200}, {'B', 108, 200}}, "AB");
  for (const auto& s : callers) {
    GLint v = -1;
    glGetIntegerv(s.first, &v);
    EXPECT_EQ(v, s.second) << "parameter 0x" << std::hex << s.first;
  }

  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // GL's defaults again
  for (GLenum p : {GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS,
                   GL_UNPACK_LSB_FIRST, GL_UNPACK_SWAP_BYTES})
    glPixelStorei(p, 0);
}

TEST_F(Text, TextTakesTheColourCurrentAtTheCall) {
  ofSetColor(255, 0, 0);
  ofDrawBitmapString("A", 100, 200);
  ofSetColor(0, 255, 0);  // after the call: no effect on what was drawn
  int red = 0, other = 0;
  for (const Rgba& p : readRect(100, 185, 8, 18)) {
    if (p == Rgba{255, 0, 0, 255})
      red++;
    else if (p.r | p.g | p.b)
      other++;
  }
  EXPECT_EQ(red, setBits('A'));
  EXPECT_EQ(other, 0);
}

TEST_F(Text, TextIsBlendedWithItsAlphaAndLeavesClearBitsAlone) {
  ofSetColor(0, 0, 200);
  ofRect(90, 180, 30, 30);
  ofEnableAlphaBlending();
  ofSetColor(255, 0, 0, 128);
  ofDrawBitmapString("A", 100, 200);

  const Rgba set = readPixel(101, 199);    // a set bit of the baseline row
  const Rgba clear = readPixel(103, 199);  // a clear bit of the same row
  EXPECT_NEAR(set.r, 128, 1);
  EXPECT_EQ(set.g, 0);
  EXPECT_NEAR(set.b, 200 * 127 / 255, 1);
  EXPECT_EQ(clear, (Rgba{0, 0, 200, 255}));
}

TEST_F(Text, ALineStartingOutsideTheWindowDrawsNothing) {
  ofDrawBitmapString("AAAA", -4, 200);  // 28 of its 32 columns would be visible
  GLint valid = 1;
  glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
  EXPECT_FALSE(valid);
  EXPECT_EQ(countLit(0, 180, 40, 30), 0);

  ofDrawBitmapString("AB", 1020, 200);  // starts inside, clipped at the edge
  expectGlyphs(1000, 180, 24, 30, {{'A', 1020, 200}}, "A's left half");
  EXPECT_GT(countLit(1020, 180, 4, 30), 0);
}

TEST_F(Text, CharacterCodesOutsideTheTableDrawAndMoveNothing) {
  const struct {
    int code;
    float advance;
  } cases[] = {{-1, 0}, {256, 0}, {INT_MIN, 0}, {INT_MAX, 0}, {65, 8}, {255, 8}};
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // what ofDrawBitmapString sets up
  for (const auto& c : cases) {
    beginFrame();
    glRasterPos2f(100, 200);
    const auto before = rasterPos();
    ofDrawBitmapCharacter(c.code);
    const auto after = rasterPos();
    EXPECT_EQ(after[0], before[0] + c.advance) << "code " << c.code;
    EXPECT_EQ(after[1], before[1]) << "code " << c.code;
    EXPECT_EQ(countLit(90, 180, 30, 30) > 0, c.advance > 0) << "code " << c.code;
  }
  glPopClientAttrib();
}

}  // namespace
