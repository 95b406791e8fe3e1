// TrueType text in the real context: what drawString lights, read back and
// compared with the measures; fonts from Debian's fonts-dejavu-core.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gl_fixture.h"

namespace {

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";

std::string captureLog(const std::function<void()>& call) {
  testing::internal::CaptureStdout();
  call();
  return testing::internal::GetCapturedStdout();
}

int countLines(const std::string& s, const std::string& prefix) {
  int n = 0;
  for (size_t at = s.find(prefix); at != std::string::npos; at = s.find(prefix, at + 1)) n++;
  return n;
}

struct Box {
  int left, top, right, bottom;  // right and bottom one past the last lit pixel
  bool empty() const { return right <= left; }
};

// The smallest box holding every pixel of the area that is not black.
Box litBox(int x, int y, int w, int h) {
  const std::vector<Rgba> px = readRect(x, y, w, h);
  Box b{w, h, 0, 0};
  for (int row = 0; row < h; row++)
    for (int col = 0; col < w; col++) {
      const Rgba& p = px[static_cast<size_t>(row) * w + col];
      if ((p.r | p.g | p.b) == 0) continue;
      b.left = std::min(b.left, col + x);
      b.top = std::min(b.top, row + y);
      b.right = std::max(b.right, col + x + 1);
      b.bottom = std::max(b.bottom, row + y + 1);
    }
  if (b.right == 0) return Box{0, 0, 0, 0};
  return b;
}

// A pen advance as the font's own tables give it, without shaping.
float unshapedAdvance(const std::string& file, int size, char c) {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  FT_Fixed advance = 0;
  EXPECT_EQ(FT_Init_FreeType(&lib), 0);
  EXPECT_EQ(FT_New_Face(lib, file.c_str(), 0, &face), 0);
  FT_Set_Pixel_Sizes(face, 0, size);
  FT_Get_Advance(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(c)), FT_LOAD_NO_HINTING,
                 &advance);
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return static_cast<float>(advance) / 65536.0f;
}

class TrueType : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(font.loadFont(kDejaVu + "DejaVuSans.ttf", 32));
    ofSetColor(255, 255, 255);
    ofDisableAlphaBlending();
  }
  ofTrueTypeFont font;
};

// What FreeType says of the face in a file: fixed width, bold.
struct FaceFlags {
  bool fixedWidth = false, bold = false;
};
FaceFlags faceFlags(const std::string& file) {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  FaceFlags flags;
  EXPECT_EQ(FT_Init_FreeType(&lib), 0);
  if (FT_New_Face(lib, file.c_str(), 0, &face) == 0) {
    flags.fixedWidth = FT_IS_FIXED_WIDTH(face);
    flags.bold = face->style_flags & FT_STYLE_FLAG_BOLD;
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  return flags;
}

// A named family or a file is found exactly; a generic name is an alias
// (whatever font the machine prefers for it), never a fallback.
TEST_F(TrueType, LoadsByFileFamilyAndPattern) {
  struct Case {
    std::string name;
    std::string file;  // the file it must find, "" for a generic name
    bool fixedWidth, bold;
  } cases[] = {
      {"DejaVu Sans", "DejaVuSans.ttf", false, false},
      {"DejaVu Serif:bold", "DejaVuSerif-Bold.ttf", false, true},
      {kDejaVu + "DejaVuSerif.ttf", "DejaVuSerif.ttf", false, false},
      {"monospace", "", true, false},
      {"serif:bold", "", false, true},
  };
  for (const Case& c : cases) {
    ofTrueTypeFont f;
    const std::string log = captureLog([&] { EXPECT_TRUE(f.loadFont(c.name, 20)) << c.name; });
    EXPECT_EQ(log, "") << c.name;
    if (!c.file.empty()) {
      EXPECT_EQ(f.getFontPath(), kDejaVu + c.file) << c.name;
    }
    const FaceFlags flags = faceFlags(f.getFontPath());
    EXPECT_EQ(flags.fixedWidth, c.fixedWidth) << c.name << ": " << f.getFontPath();
    EXPECT_EQ(flags.bold, c.bold) << c.name << ": " << f.getFontPath();
    EXPECT_EQ(f.getSize(), 20);
  }
}

TEST_F(TrueType, UnknownFamilyFallsBackWithOneWarning) {
  ofTrueTypeFont f;
  const std::string log =
      captureLog([&] { EXPECT_TRUE(f.loadFont("Nonexistent Family Qwz", 20)); });
  EXPECT_EQ(countLines(log, "OF_WARNING"), 1) << log;
  EXPECT_NE(log.find("Nonexistent Family Qwz"), std::string::npos) << log;
  EXPECT_NE(log.find(f.getFontPath()), std::string::npos) << log;  // names the font used
  EXPECT_GT(f.stringWidth("fallback"), 0);
}

TEST_F(TrueType, BadLoadsFailWithOneErrorAndKeepTheFont) {
  const std::string before = font.getFontPath();
  const float width = font.stringWidth("kept");
  const std::string notAFont = testing::TempDir() + "not_a_font.ttf";
  FILE* junk = std::fopen(notAFont.c_str(), "wb");
  ASSERT_NE(junk, nullptr);
  std::fputs("this is not a font", junk);
  std::fclose(junk);
  for (auto [name, size] : std::vector<std::pair<std::string, int>>{{"missing/font.ttf", 20},
                                                                    {"nofont.otf", 20},
                                                                    {"", 20},
                                                                    {notAFont, 20},
                                                                    {"DejaVu Sans", 0},
                                                                    {"DejaVu Sans", 100000}}) {
    const std::string log = captureLog([&] { EXPECT_FALSE(font.loadFont(name, size)) << name; });
    EXPECT_EQ(countLines(log, "OF_ERROR"), 1) << name << ": " << log;
    EXPECT_NE(log.find("loadFont"), std::string::npos) << log;
  }
  EXPECT_EQ(font.getFontPath(), before);
  EXPECT_EQ(font.stringWidth("kept"), width);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TrueType, UnloadedFontMeasuresNothingAndDrawLogs) {
  ofTrueTypeFont f;
  EXPECT_FALSE(f.isLoaded());
  EXPECT_EQ(f.stringWidth("x"), 0);
  EXPECT_EQ(f.getLineHeight(), 0);
  beginFrame();
  const std::string log = captureLog([&] { f.drawString("x", 10, 50); });
  EXPECT_EQ(countLines(log, "OF_ERROR"), 1) << log;
  EXPECT_EQ(countLit(0, 0, 100, 100), 0);
}

TEST_F(TrueType, MetricsFollowTheEmSize) {
  EXPECT_GT(font.getAscent(), 0.7f * 32);
  EXPECT_LT(font.getAscent(), 1.1f * 32);
  EXPECT_GT(font.getDescent(), 0.1f * 32);
  EXPECT_GE(font.getLineHeight(), font.getAscent() + font.getDescent() - 1);
  ofTrueTypeFont twice;
  ASSERT_TRUE(twice.loadFont("DejaVu Sans", 64));
  EXPECT_NEAR(twice.stringWidth("Hamburgefonts"), 2 * font.stringWidth("Hamburgefonts"), 4);
}

// The box drawn and the box measured are the same pixels, in every script,
// on several lines, blending on or off.
TEST_F(TrueType, BoundingBoxIsExactlyTheInk) {
  const std::string texts[] = {"Hello, World",
                               "gjpqy",
                               "AV fi",
                               "two\nlines",
                               "a\n\nthird",
                               "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d",
                               "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7",
                               ".",
                               "\xe2\x80\x94  spaced  \xe2\x80\x94"};
  for (bool blending : {false, true}) {
    for (const std::string& text : texts) {
      blending ? ofEnableAlphaBlending() : ofDisableAlphaBlending();
      beginFrame();
      font.drawString(text, 100, 200);
      const ofRectangle m = font.getStringBoundingBox(text, 100, 200);
      const Box lit = litBox(0, 0, kWinW, kWinH);
      ASSERT_FALSE(lit.empty()) << text;
      EXPECT_EQ(lit.left, m.x) << text;
      EXPECT_EQ(lit.top, m.y) << text;
      EXPECT_EQ(lit.right - lit.left, m.width) << text;
      EXPECT_EQ(lit.bottom - lit.top, m.height) << text;
      EXPECT_EQ(font.stringWidth(text), m.width);
      EXPECT_EQ(font.stringHeight(text), m.height);
    }
  }
  ofDisableAlphaBlending();
  // The first baseline is at y: ink of capitals ends on it, descenders go below.
  const ofRectangle caps = font.getStringBoundingBox("HH", 100, 200);
  EXPECT_EQ(caps.y + caps.height, 200);
  EXPECT_GT(font.getStringBoundingBox("gg", 100, 200).y +
                font.getStringBoundingBox("gg", 100, 200).height,
            200);
  // Each line one line height lower.
  const ofRectangle two = font.getStringBoundingBox("H\nH", 100, 200);
  EXPECT_EQ(two.height, caps.height + font.getLineHeight());
}

TEST_F(TrueType, EmptyAndBlankTextDrawNothing) {
  for (const std::string& text : {std::string(), std::string("   "), std::string("\n\n")}) {
    beginFrame();
    font.drawString(text, 100, 200);
    EXPECT_EQ(countLit(0, 0, kWinW, kWinH), 0);
    const ofRectangle b = font.getStringBoundingBox(text, 7, 9);
    EXPECT_EQ(b.x, 7);
    EXPECT_EQ(b.y, 9);
    EXPECT_EQ(b.width, 0);
    EXPECT_EQ(b.height, 0);
  }
}

// A stray continuation byte, a truncated sequence and an overlong form each
// become the replacement glyph: ink the size of U+FFFD's, never a crash.
TEST_F(TrueType, InvalidUtf8DrawsReplacementGlyphs) {
  const float replacement = font.stringWidth("\xef\xbf\xbd");
  ASSERT_GT(replacement, 0);
  for (const std::string& bad : {std::string("\x80"), std::string("\xe2\x82"),
                                 std::string("\xc0\xaf"), std::string("\xff")}) {
    EXPECT_GT(font.stringWidth(bad), 0) << "bad byte draws nothing";
    EXPECT_EQ(font.stringHeight(bad), font.stringHeight("\xef\xbf\xbd"));
  }
  // A character DejaVu lacks (a CJK ideograph) draws the .notdef box.
  EXPECT_GT(font.stringWidth("\xe6\xbc\xa2"), 0);
  beginFrame();
  font.drawString("ok \xff\xfe\xe6\xbc\xa2", 100, 200);
  EXPECT_GT(countLit(0, 0, kWinW, kWinH), 0);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Shaping moves V under A's arm and merges f and i: the pair ends further
// left than the glyphs' own advances put it.
TEST_F(TrueType, KerningAndLigaturesMeasureNarrower) {
  struct Case {
    std::string file;
    std::string pair;
  } cases[] = {{"DejaVuSans.ttf", "AV"}, {"DejaVuSerif.ttf", "fi"}, {"DejaVuSerif.ttf", "AV"}};
  for (const Case& c : cases) {
    ofTrueTypeFont f;
    ASSERT_TRUE(f.loadFont(kDejaVu + c.file, 96));
    const float advance = unshapedAdvance(kDejaVu + c.file, 96, c.pair[0]);
    const ofRectangle second = f.getStringBoundingBox(c.pair.substr(1), 0, 0);
    const ofRectangle both = f.getStringBoundingBox(c.pair, 0, 0);
    const float unshapedRight = advance + second.x + second.width;
    EXPECT_LE(both.x + both.width, unshapedRight - 1.0f) << c.pair << " in " << c.file;
  }
}

// Right to left: the first character typed is drawn rightmost, so what is
// leftmost on screen is the last one, drawn exactly as alone at the same x.
// A Hebrew line puts a Latin word after it on its left; a Latin line keeps
// Hebrew after it on its right.
TEST_F(TrueType, RightToLeftLinesRunInDisplayOrder) {
  const std::string alef = "\xd7\x90", bet = "\xd7\x91";
  struct Case {
    std::string line, leftmost;
  } cases[] = {{alef + bet, bet}, {alef + bet + " abc", "abc"}, {"abc " + alef, "abc"}};
  for (const Case& c : cases) {
    const ofRectangle left = font.getStringBoundingBox(c.leftmost, 100, 200);
    const int x = static_cast<int>(left.x), y = static_cast<int>(left.y);
    const int w = static_cast<int>(left.width), h = static_cast<int>(left.height);
    beginFrame();
    font.drawString(c.line, 100, 200);
    const std::vector<Rgba> inLine = readRect(x, y, w, h);
    EXPECT_EQ(font.getStringBoundingBox(c.line, 100, 200).x, left.x) << c.line;
    beginFrame();
    font.drawString(c.leftmost, 100, 200);
    EXPECT_EQ(readRect(x, y, w, h), inLine) << c.line;
  }
}

// Arabic letters join: three behs take their initial, medial and final
// forms, far narrower than three isolated letters side by side.
TEST_F(TrueType, ArabicLettersJoin) {
  const std::string beh = "\xd8\xa8";
  EXPECT_LT(font.stringWidth(beh + beh + beh), 2 * font.stringWidth(beh));
}

// Pixels of a rotated line of text lie along its angle: the principal axis
// of the lit pixels.
TEST_F(TrueType, RotatedTextFollowsTheTransform) {
  for (float degrees : {0.0f, 30.0f, -45.0f, 90.0f}) {
    beginFrame();
    glPushMatrix();
    glTranslatef(512, 384, 0);
    glRotatef(degrees, 0, 0, 1);
    font.drawString("MMMMMMMMMMMM", -200, 10);
    glPopMatrix();
    const std::vector<Rgba> px = readRect(0, 0, kWinW, kWinH);
    double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int y = 0; y < kWinH; y++)
      for (int x = 0; x < kWinW; x++) {
        const Rgba& p = px[static_cast<size_t>(y) * kWinW + x];
        const double w = p.r / 255.0;
        n += w;
        sx += w * x;
        sy += w * y;
        sxx += w * x * x;
        syy += w * y * y;
        sxy += w * x * y;
      }
    ASSERT_GT(n, 100) << degrees;
    const double cx = sx / n, cy = sy / n;
    const double vxx = sxx / n - cx * cx, vyy = syy / n - cy * cy, vxy = sxy / n - cx * cy;
    double angle = 0.5 * std::atan2(2 * vxy, vxx - vyy) * 180.0 / PI;
    // An axis has no direction: compare modulo 180 degrees.
    double diff = std::fmod(angle - degrees + 540.0, 180.0);
    if (diff > 90) diff -= 180;
    EXPECT_NEAR(diff, 0.0, 1.5) << degrees;
  }
}

TEST_F(TrueType, DrawsInTheCurrentColourAndLeavesStateAsFound) {
  for (bool blending : {false, true}) {
    beginFrame();
    blending ? ofEnableAlphaBlending() : ofDisableAlphaBlending();
    glBlendFunc(GL_ONE, GL_ZERO);  // whatever the caller had must come back
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    ofSetColor(255, 128, 0);
    font.drawString("\xe2\x96\x88", 100, 200);  // a full block: solid ink inside
    const ofRectangle b = font.getStringBoundingBox("\xe2\x96\x88", 100, 200);
    const Rgba inside =
        readPixel(static_cast<int>(b.x + b.width / 2), static_cast<int>(b.y + b.height / 2));
    EXPECT_EQ(inside, (Rgba{255, 128, 0, inside.a})) << blending;

    EXPECT_EQ(glIsEnabled(GL_BLEND), blending ? GL_TRUE : GL_FALSE);
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    glGetIntegerv(GL_BLEND_DST_RGB, &dst);
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(dst, GL_ZERO);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    GLint after = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &after);
    EXPECT_EQ(after, texture);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
  ofDisableAlphaBlending();
  ofSetColor(255, 255, 255);
}

// Antialiased edges blend with what is below even with blending off: a
// half-covered edge pixel over red shows red and the text colour mixed.
TEST_F(TrueType, EdgesBlendWithBlendingOff) {
  beginFrame();
  ofSetColor(255, 0, 0);
  ofRect(0, 0, kWinW, kWinH);
  ofSetColor(0, 0, 255);
  font.drawString("O", 100, 200);
  int mixed = 0;
  for (const Rgba& p : readRect(90, 150, 60, 60)) mixed += p.r > 20 && p.b > 20;
  EXPECT_GT(mixed, 5);
  ofSetColor(255, 255, 255);
}

// New glyphs beyond the first atlas page grow it; text drawn before and
// after keeps its pixels.
TEST_F(TrueType, AtlasGrowthKeepsEarlierText) {
  ofTrueTypeFont big;
  ASSERT_TRUE(big.loadFont("DejaVu Sans", 48));
  beginFrame();
  big.drawString("Ag", 100, 200);
  const std::vector<Rgba> before = readRect(90, 140, 120, 90);
  std::string many;
  for (char c = '!'; c <= '~'; c++) many += c;
  big.drawString(many, 0, 400);  // needs far more than 128 x 128 texels
  beginFrame();
  big.drawString("Ag", 100, 200);
  EXPECT_EQ(readRect(90, 140, 120, 90), before);
}

}  // namespace

namespace {

// Into an off-screen canvas cleared opaque: the ink box is the same in the
// canvas's own pixels, and the canvas stays opaque under the blended edges.
TEST_F(TrueType, DrawsIntoAnOpaqueCanvas) {
  ofFbo canvas;
  ASSERT_TRUE(canvas.allocate(200, 80));
  canvas.begin();
  ofClear(0, 0, 0, 255);
  ofSetColor(255, 255, 255);
  font.drawString("Canvas", 10, 50);
  canvas.end();
  ofImage image;
  ASSERT_TRUE(canvas.readToImage(image));
  const ofRectangle m = font.getStringBoundingBox("Canvas", 10, 50);
  int left = 200, top = 80, right = 0, bottom = 0;
  for (int y = 0; y < 80; y++)
    for (int x = 0; x < 200; x++) {
      const ofColor c = image.getColor(x, y);
      EXPECT_EQ(c.a, 255) << x << "," << y;
      if (c.r == 0) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  EXPECT_EQ(left, m.x);
  EXPECT_EQ(top, m.y);
  EXPECT_EQ(right - left, m.width);
  EXPECT_EQ(bottom - top, m.height);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
