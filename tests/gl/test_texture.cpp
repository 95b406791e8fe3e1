// Textures in the real GL context: which way round texels land (pictures,
// canvases, screen copies, bind() with texture coordinates of one's own),
// what a copy shares, the bad input, and the texturing state pictures keep
// between them.

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "gl_fixture.h"

namespace {

bool oneLine(const std::string& log, const std::string& level, const std::string& call) {
  return std::regex_match(log, std::regex(level + ": " + call + "[^\n]*\n"));
}

void expectNear(const Rgba& got, int r, int g, int b, int tolerance = 2) {
  EXPECT_NEAR(got.r, r, tolerance) << got;
  EXPECT_NEAR(got.g, g, tolerance) << got;
  EXPECT_NEAR(got.b, b, tolerance) << got;
}

// 2 x 2 RGB: red, green on the top row; blue, white below.
const unsigned char kQuadrants[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};

void expectQuadrants(int x, int y, int size) {
  const int q = size / 4, f = size - q;
  expectNear(readPixel(x + q, y + q), 255, 0, 0);
  expectNear(readPixel(x + f, y + q), 0, 255, 0);
  expectNear(readPixel(x + q, y + f), 0, 0, 255);
  expectNear(readPixel(x + f, y + f), 255, 255, 255);
}

// A quad with the sketch's own texture coordinates, (0, 0) at its top-left.
void texturedQuad(float x, float y, float s) {
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(x, y);
  glTexCoord2f(1, 0);
  glVertex2f(x + s, y);
  glTexCoord2f(1, 1);
  glVertex2f(x + s, y + s);
  glTexCoord2f(0, 1);
  glVertex2f(x, y + s);
  glEnd();
}

class Textures : public ::testing::Test {
 protected:
  void SetUp() override {
    beginFrame();
    ofSetColor(255, 255, 255);
    ofDisableAlphaBlending();
    ofSetRectMode(OF_RECTMODE_CORNER);
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  void TearDown() override {
    ofResetGLState();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
};

TEST_F(Textures, EveryKindMapsTopLeftTheSameWayRound) {
  ofTexture tex;
  ASSERT_TRUE(tex.loadData(kQuadrants, 2, 2, GL_RGB));
  EXPECT_EQ(tex.getWidth(), 2);
  EXPECT_FALSE(tex.isBottomUp());
  tex.setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
  tex.draw(0, 0, 64, 64);
  expectQuadrants(0, 0, 64);

  // The same picture drawn into a canvas, then the canvas's texture.
  ofFbo canvas;
  ASSERT_TRUE(canvas.allocate(64, 64));
  canvas.begin();
  tex.draw(0, 0, 64, 64);
  canvas.end();
  EXPECT_TRUE(canvas.getTexture().isBottomUp());
  canvas.getTexture().draw(100, 0);
  expectQuadrants(100, 0, 64);

  // The frame drawn so far, copied.
  ofTexture screen;
  ASSERT_TRUE(screen.loadScreenData(100, 0, 64, 64));
  EXPECT_TRUE(screen.isBottomUp());
  screen.draw(200, 0);
  expectQuadrants(200, 0, 64);

  // Copied from inside a canvas: the canvas's pixels, the same way round.
  ofFbo copyFrom;
  ASSERT_TRUE(copyFrom.allocate(80, 80));
  ofTexture fromCanvas;
  copyFrom.begin();
  ofClear(0, 0, 0, 255);
  tex.draw(16, 16, 64, 64);
  ASSERT_TRUE(fromCanvas.loadScreenData(16, 16, 64, 64));
  copyFrom.end();
  fromCanvas.draw(0, 100);
  expectQuadrants(0, 100, 64);

  // bind() with coordinates of one's own: top-left first for all three.
  ofResetGLState();
  int x = 300;
  for (const ofTexture* t : {&tex, &canvas.getTexture(), &screen}) {
    t->bind();
    texturedQuad(static_cast<float>(x), 0, 64);
    t->unbind();
    expectQuadrants(x, 0, 64);
    x += 100;
  }
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(Textures, PicturesAndCanvasesHandTheirTextureOver) {
  ofImage img;
  ASSERT_TRUE(img.setFromPixels(kQuadrants, 2, 2, OF_IMAGE_COLOR));
  ofTexture& t = img.getTexture();
  ASSERT_TRUE(t.isAllocated());
  EXPECT_EQ(t.getWidth(), 2);
  t.setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
  img.draw(0, 0, 64, 64);  // the picture draws through that very texture
  expectQuadrants(0, 0, 64);
  // Changed pixels reach it at update().
  img.setColor(0, 0, ofColor(255, 255, 0));
  img.update();
  EXPECT_EQ(&img.getTexture(), &t);
  t.draw(100, 0, 64, 64);
  expectNear(readPixel(110, 10), 255, 255, 0);
}

TEST_F(Textures, ACopyIsATextureOfItsOwn) {
  ofTexture a;
  ASSERT_TRUE(a.loadData(kQuadrants, 2, 2, GL_RGB));
  a.setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
  ofTexture b = a;
  ASSERT_TRUE(b.isAllocated());
  EXPECT_NE(b.getTextureId(), a.getTextureId());
  EXPECT_EQ(b.getWidth(), 2);
  // Changing the original leaves the copy alone, filtering included.
  const unsigned char black[12] = {};
  ASSERT_TRUE(a.loadData(black, 2, 2, GL_RGB));
  b.draw(0, 0, 64, 64);
  expectQuadrants(0, 0, 64);
  // A moved texture hands its GL name over.
  const unsigned int id = b.getTextureId();
  ofTexture c = std::move(b);
  EXPECT_EQ(c.getTextureId(), id);
  EXPECT_FALSE(b.isAllocated());
  // Assigning over a texture frees its own first; a canvas's copy keeps its orientation.
  ofFbo canvas;
  ASSERT_TRUE(canvas.allocate(64, 64));
  canvas.begin();
  c.draw(0, 0, 64, 64);
  canvas.end();
  c = canvas.getTexture();
  EXPECT_TRUE(c.isBottomUp());
  c.draw(100, 0);
  expectQuadrants(100, 0, 64);
}

TEST_F(Textures, FloatFormatsMipmapsAndWrapping) {
  ofTexture f;
  ASSERT_TRUE(f.allocate(8, 8, GL_RGBA32F));
  ofTexture checker;
  std::vector<unsigned char> cells(64 * 64);
  for (int i = 0; i < 64 * 64; i++) cells[i] = ((i % 64) + (i / 64)) % 2 ? 255 : 0;
  ASSERT_TRUE(checker.loadData(cells.data(), 64, 64, GL_LUMINANCE));
  checker.generateMipmap();
  checker.setTextureMinMagFilter(GL_LINEAR_MIPMAP_LINEAR, GL_NEAREST);
  checker.draw(0, 0, 4, 4);  // shrunk 16 times: the mean grey
  expectNear(readPixel(2, 2), 128, 128, 128, 3);
  checker.setTextureWrap(GL_REPEAT, GL_MIRRORED_REPEAT);
  checker.bind();
  GLint s = 0, t = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &t);
  checker.unbind();
  EXPECT_EQ(s, GL_REPEAT);
  EXPECT_EQ(t, GL_MIRRORED_REPEAT);
}

TEST_F(Textures, BadInputGivesOneLineAndChangesNothing) {
  ofTexture tex;
  ASSERT_TRUE(tex.loadData(kQuadrants, 2, 2, GL_RGB));
  tex.setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  ofTexture empty;
  const unsigned char four[16] = {};
  struct Case {
    const char* call;
    std::function<bool()> run;
  };
  const std::vector<Case> cases = {
      {"ofTexture::allocate", [&] { return tex.allocate(0, 0); }},
      {"ofTexture::allocate", [&] { return tex.allocate(maxSize + 1, 4); }},
      {"ofTexture::allocate", [&] { return tex.allocate(4, 4, 0x1234); }},
      {"ofTexture::loadData", [&] { return tex.loadData(nullptr, 2, 2, GL_RGB); }},
      {"ofTexture::loadData", [&] { return tex.loadData(four, 3, 3, GL_RGB); }},
      {"ofTexture::loadData", [&] { return tex.loadData(four, 2, 2, GL_BGR); }},
      {"ofTexture::loadScreenData", [&] { return tex.loadScreenData(-1, 0, 4, 4); }},
      {"ofTexture::loadScreenData", [&] { return tex.loadScreenData(0, 0, kWinW + 1, 4); }},
      {"ofTexture::bind",
       [&] {
         empty.bind();
         return false;
       }},
      {"ofTexture::bind",
       [&] {
         tex.bind(9999);
         return false;
       }},
      {"ofTexture::setTextureWrap",
       [&] {
         tex.setTextureWrap(0x1234, GL_REPEAT);
         return false;
       }},
      {"ofTexture::setTextureMinMagFilter",
       [&] {
         tex.setTextureMinMagFilter(GL_REPEAT, GL_LINEAR);
         return false;
       }},
      {"ofTexture::generateMipmap",
       [&] {
         empty.generateMipmap();
         return false;
       }},
  };
  for (const Case& c : cases) {
    bool result = true;
    const std::string log = logged([&] { result = c.run(); });
    EXPECT_FALSE(result) << c.call;
    EXPECT_TRUE(oneLine(log, "OF_ERROR", c.call)) << log;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.call;
  }
  EXPECT_FALSE(empty.isAllocated());
  // The texture is still the 2 x 2 it was.
  EXPECT_EQ(tex.getWidth(), 2);
  tex.draw(0, 0, 64, 64);
  expectQuadrants(0, 0, 64);
}

TEST_F(Textures, PicturesInARowKeepTexturingUntilOtherDrawing) {
  GLuint mine = 0;
  glGenTextures(1, &mine);
  glBindTexture(GL_TEXTURE_2D, mine);
  ofTexture red, green;
  const unsigned char r[3] = {255, 0, 0}, g[3] = {0, 255, 0};
  ASSERT_TRUE(red.loadData(r, 1, 1, GL_RGB));
  ASSERT_TRUE(green.loadData(g, 1, 1, GL_RGB));
  // Alternating textures in one batch each show their own.
  for (int i = 0; i < 10; i++) (i % 2 ? green : red).draw(i * 10.0f, 0, 10, 10);
  for (int i = 0; i < 10; i++)
    expectNear(readPixel(i * 10 + 5, 5), i % 2 ? 0 : 255, i % 2 ? 255 : 0, 0);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), green.getTextureId());
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  // Drawing of another kind draws untextured and finds the sketch's binding back.
  ofSetColor(0, 0, 255);
  ofRect(0, 20, 10, 10);
  expectNear(readPixel(5, 25), 0, 0, 255);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), mine);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  // Bitmap text and meshes settle it too.
  for (const std::function<void()>& other :
       std::vector<std::function<void()>>{[] { ofDrawBitmapString("x", 0, 50); },
                                          [] {
                                            ofMesh m;
                                            m.addVertex(ofPoint(0, 60));
                                            m.addVertex(ofPoint(5, 60));
                                            m.addVertex(ofPoint(0, 65));
                                            m.draw();
                                          }}) {
    red.draw(0, 0, 1, 1);
    other();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &mine);
}

}  // namespace
