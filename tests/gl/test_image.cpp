// Pictures and canvases in the real GL context: a picture drawn at 1:1 is
// its file byte for byte, tint and alpha multiply and blend, a grabbed frame
// round-trips through a file, and a canvas keeps its drawing, gives back the
// window's state, stays opaque and refuses misuse with one line each.

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "gl_fixture.h"
#include "ofImageLoaders.h"

namespace {

bool oneError(const std::string& log, const std::string& call) {
  return std::regex_match(log, std::regex("OF_ERROR: " + call + "[^\n]*\n"));
}

// Pixels that tell rows, columns and channels apart.
std::vector<unsigned char> pattern(int w, int h, int channels) {
  std::vector<unsigned char> p(static_cast<size_t>(w) * h * channels);
  for (size_t i = 0; i < p.size(); i++) p[i] = static_cast<unsigned char>((i * 37 + i / 7) & 0xFF);
  return p;
}

void expectNear(const Rgba& got, int r, int g, int b, int tolerance = 1) {
  EXPECT_NEAR(got.r, r, tolerance) << got;
  EXPECT_NEAR(got.g, g, tolerance) << got;
  EXPECT_NEAR(got.b, b, tolerance) << got;
}

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/glimage-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    beginFrame();
    ofSetColor(255, 255, 255);
    ofDisableAlphaBlending();
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  void TearDown() override {
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ofSetColor(255, 255, 255);
    ofDisableAlphaBlending();
    const std::string cmd = "rm -rf '" + dir + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string dir;
};

TEST_F(Pictures, DrawnOneToOneIsItsFileByteForByte) {
  const struct {
    ofImageType type;
    int channels;
  } cases[] = {{OF_IMAGE_COLOR, 3}, {OF_IMAGE_GRAYSCALE, 1}, {OF_IMAGE_COLOR_ALPHA, 4}};
  for (const auto& c : cases) {
    beginFrame();
    const int w = 61, h = 47;  // odd widths: rows are not 4-byte aligned
    std::vector<unsigned char> src = pattern(w, h, c.channels);
    if (c.channels == 4)
      for (size_t i = 3; i < src.size(); i += 4) src[i] = 255;  // opaque, so no blend is needed
    ofImage made;
    ASSERT_TRUE(made.setFromPixels(src.data(), w, h, c.type));
    const std::string path = dir + "/picture.png";
    ASSERT_TRUE(made.saveImage(path));

    ofImage img;
    ASSERT_TRUE(img.loadImage(path));
    img.draw(100, 50);
    const std::vector<Rgba> shown = readRect(100, 50, w, h);
    int wrong = 0;
    for (int y = 0; y < h; y++) {
      for (int x = 0; x < w; x++) {
        const unsigned char* p = &src[(static_cast<size_t>(y) * w + x) * c.channels];
        const Rgba want =
            c.channels == 1 ? Rgba{p[0], p[0], p[0], 255} : Rgba{p[0], p[1], p[2], 255};
        const Rgba got = shown[static_cast<size_t>(y) * w + x];
        wrong += !(got.r == want.r && got.g == want.g && got.b == want.b);
      }
    }
    EXPECT_EQ(wrong, 0) << "channels " << c.channels;
    // Nothing outside the picture.
    EXPECT_EQ(readPixel(99, 50), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(readPixel(100 + w, 50 + h - 1), (Rgba{0, 0, 0, 255}));
  }
}

TEST_F(Pictures, DrawFollowsTransformsAndScales) {
  ofImage img;
  ASSERT_TRUE(img.allocate(4, 2, OF_IMAGE_COLOR));
  img.setColor(0, 0, ofColor(255, 0, 0));
  img.setColor(3, 1, ofColor(0, 0, 255));
  img.update();
  glPushMatrix();
  glTranslatef(200, 100, 0);
  img.draw(0, 0, 40, 20);  // 10 pixels a texel
  glPopMatrix();
  expectNear(readPixel(202, 102), 255, 0, 0);
  expectNear(readPixel(237, 117), 0, 0, 255);
  expectNear(readPixel(220, 102), 0, 0, 0);
  EXPECT_EQ(readPixel(241, 110), (Rgba{0, 0, 0, 255}));
  // Centre mode places it by its centre, as ofRect.
  ofSetRectMode(OF_RECTMODE_CENTER);
  img.draw(500, 500, 40, 20);
  ofSetRectMode(OF_RECTMODE_CORNER);
  expectNear(readPixel(482, 492), 255, 0, 0);
}

TEST_F(Pictures, TintMultipliesAndAlphaBlends) {
  ofImage grey;
  ASSERT_TRUE(grey.allocate(8, 8, OF_IMAGE_COLOR));
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 8; x++) grey.setColor(x, y, ofColor(200, 100, 50));
  grey.update();
  const struct {
    int r, g, b;
  } tints[] = {{255, 255, 255}, {255, 128, 0}, {0, 255, 51}, {128, 128, 128}};
  for (size_t i = 0; i < std::size(tints); i++) {
    ofSetColor(tints[i].r, tints[i].g, tints[i].b);
    grey.draw(10 + 20 * static_cast<float>(i), 10);
    expectNear(readPixel(14 + 20 * static_cast<int>(i), 14), 200 * tints[i].r / 255,
               100 * tints[i].g / 255, 50 * tints[i].b / 255);
  }

  // Over a red ground: the picture's own alpha, then a tint's alpha on an opaque picture.
  ofSetColor(255, 0, 0);
  ofRect(0, 100, 300, 50);
  ofImage half;
  ASSERT_TRUE(half.allocate(8, 8, OF_IMAGE_COLOR_ALPHA));
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 8; x++) half.setColor(x, y, ofColor(0, 0, 255, 128));
  half.update();
  ofEnableAlphaBlending();
  ofSetColor(255, 255, 255);
  half.draw(10, 110);
  ofSetColor(255, 255, 255, 64);
  grey.draw(50, 110);
  ofDisableAlphaBlending();
  expectNear(readPixel(14, 114), 127, 0, 128);
  expectNear(readPixel(54, 114), 50 + 191, 25, 12, 2);  // a quarter of the picture
  // Without blending, the alpha does not show.
  ofSetColor(255, 255, 255);
  half.draw(90, 110);
  expectNear(readPixel(94, 114), 0, 0, 255);
}

TEST_F(Pictures, DrawAndUploadLeaveTheGlStateAsFound) {
  GLuint mine = 0;
  glGenTextures(1, &mine);
  glBindTexture(GL_TEXTURE_2D, mine);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
  ofImage img;
  ASSERT_TRUE(img.allocate(5, 3, OF_IMAGE_COLOR));
  img.setColor(0, 0, ofColor(0, 255, 0));
  img.update();
  img.draw(300, 300);
  // Consecutive pictures keep texturing on, as the README says, until other drawing or
  // ofResetGLState() puts back what was there.
  GLint during = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &during);
  EXPECT_EQ(static_cast<GLuint>(during), img.getTexture().getTextureId());
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  ofResetGLState();
  GLint bound = 0, env = 0, align = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &align);
  EXPECT_EQ(static_cast<GLuint>(bound), mine);
  EXPECT_EQ(env, GL_REPLACE);
  EXPECT_EQ(align, 8);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  // Shown with modulation all the same.
  expectNear(readPixel(300, 300), 0, 255, 0);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &mine);

  // Pixel writes show only after update().
  img.setColor(0, 0, ofColor(255, 0, 0));
  img.draw(300, 300);
  expectNear(readPixel(300, 300), 0, 255, 0);
  img.update();
  img.draw(300, 300);
  expectNear(readPixel(300, 300), 255, 0, 0);
}

TEST_F(Pictures, GrabScreenThenSaveRoundTrips) {
  ofSetColor(255, 0, 0);
  ofRect(10, 20, 30, 40);
  ofSetColor(0, 200, 100);
  ofCircle(60, 60, 15);
  ofSetColor(255, 255, 255);
  ofImage grab;
  ASSERT_TRUE(grab.grabScreen(5, 10, 90, 80));
  EXPECT_EQ(grab.getImageType(), OF_IMAGE_COLOR);
  const std::vector<Rgba> screen = readRect(5, 10, 90, 80);
  int wrong = 0;
  for (int y = 0; y < 80; y++)
    for (int x = 0; x < 90; x++) {
      const Rgba s = screen[static_cast<size_t>(y) * 90 + x];
      const ofColor c = grab.getColor(x, y);
      wrong += !(c.r == s.r && c.g == s.g && c.b == s.b);
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(grab.getColor(5, 10).r, 255);  // y down: (10, 20) is red

  ASSERT_TRUE(grab.saveImage(dir + "/grab.png"));
  ofImage back;
  ASSERT_TRUE(back.loadImage(dir + "/grab.png"));
  ASSERT_EQ(back.getWidth(), 90);
  EXPECT_EQ(std::vector<unsigned char>(back.getPixels(), back.getPixels() + 90 * 80 * 3),
            std::vector<unsigned char>(grab.getPixels(), grab.getPixels() + 90 * 80 * 3));
  // And drawn back where it came from, the frame does not change.
  beginFrame();
  back.draw(5, 10);
  EXPECT_EQ(readRect(5, 10, 90, 80), screen);

  for (auto r : {std::array<int, 4>{-1, 0, 10, 10}, {kWinW - 5, 0, 10, 10}, {0, 0, 0, 10}}) {
    const std::string log = logged([&] { EXPECT_FALSE(back.grabScreen(r[0], r[1], r[2], r[3])); });
    EXPECT_TRUE(oneError(log, "ofImage::grabScreen")) << log;
    EXPECT_EQ(back.getWidth(), 90);
  }
}

TEST_F(Pictures, TooLargeForTheGlFailsAndKeepsThePicture) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  ofImage img;
  ASSERT_TRUE(img.allocate(2, 2, OF_IMAGE_GRAYSCALE));
  if (maxSize >= OF_IMAGE_MAX_SIDE) GTEST_SKIP() << "the GL takes every size we allow";
  const std::string log =
      logged([&] { EXPECT_FALSE(img.allocate(maxSize + 1, 1, OF_IMAGE_GRAYSCALE)); });
  EXPECT_TRUE(oneError(log, "ofImage::allocate: .*larger than the GL's textures")) << log;
  EXPECT_EQ(img.getWidth(), 2);
}

// ---- canvases ---------------------------------------------------------------

TEST_F(Pictures, CanvasKeepsItsDrawingAcrossFrames) {
  ofFbo fbo;
  ASSERT_TRUE(fbo.allocate(200, 100));
  EXPECT_EQ(fbo.getWidth(), 200);
  EXPECT_EQ(fbo.getHeight(), 100);
  ofImage read;
  ASSERT_TRUE(fbo.readToImage(read));
  EXPECT_EQ(read.getImageType(), OF_IMAGE_COLOR_ALPHA);
  const ofColor fresh = read.getColor(50, 50);
  EXPECT_EQ(fresh.r + fresh.g + fresh.b + fresh.a, 0);  // transparent black

  // One stroke a frame, never cleared: all of them are there at the end.
  for (int frame = 0; frame < 4; frame++) {
    beginFrame();
    fbo.begin();
    ofSetColor(255, 255, 0);
    ofRect(10 + 40 * frame, 10, 20, 20);  // canvas pixels, y down
    fbo.end();
    ofSetColor(255, 255, 255);
    fbo.draw(300, 200);
    glutSwapBuffers();
  }
  for (int frame = 0; frame < 4; frame++) expectNear(readPixel(315 + 40 * frame, 215), 255, 255, 0);
  expectNear(readPixel(305, 205), 0, 0, 0);
  // y down inside: nothing at the canvas's bottom.
  expectNear(readPixel(315, 290), 0, 0, 0);
  // Tinted like a picture, and stretched.
  ofSetColor(0, 255, 255);
  fbo.draw(0, 400, 400, 200);
  expectNear(readPixel(30, 430), 0, 255, 0);
}

TEST_F(Pictures, EndGivesTheWindowItsStateBack) {
  ofFbo fbo;
  ASSERT_TRUE(fbo.allocate(64, 32));
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(7, 9, 0);
  glRotatef(10, 0, 0, 1);
  std::array<GLint, 4> viewport{};
  std::array<GLfloat, 16> projection{}, modelview{};
  glGetIntegerv(GL_VIEWPORT, viewport.data());
  glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
  const ofStyle before = ofGetStyle();

  fbo.begin();
  std::array<GLint, 4> inside{};
  glGetIntegerv(GL_VIEWPORT, inside.data());
  EXPECT_EQ(inside, (std::array<GLint, 4>{0, 0, 64, 32}));
  ofSetColor(0, 0, 255);
  ofRect(0, 0, 8, 8);           // top-left corner of the canvas
  glMatrixMode(GL_PROJECTION);  // left in another mode on purpose
  fbo.end();

  std::array<GLint, 4> viewportAfter{};
  std::array<GLfloat, 16> projectionAfter{}, modelviewAfter{};
  GLint mode = 0, bound = -1;
  glGetIntegerv(GL_VIEWPORT, viewportAfter.data());
  glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter.data());
  glGetFloatv(GL_MODELVIEW_MATRIX, modelviewAfter.data());
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(viewportAfter, viewport);
  EXPECT_EQ(projectionAfter, projection);
  EXPECT_EQ(modelviewAfter, modelview);
  EXPECT_EQ(mode, GL_MODELVIEW);
  EXPECT_EQ(bound, 0);
  // The style is what was set inside, not put back.
  EXPECT_EQ(ofGetStyle().color.b, 255);
  EXPECT_EQ(before.color.b, 255);
  EXPECT_EQ(before.color.r, 255);
  EXPECT_EQ(ofGetStyle().color.r, 0);

  ofImage read;
  ASSERT_TRUE(fbo.readToImage(read));
  EXPECT_EQ(read.getColor(2, 2).b, 255);
  EXPECT_EQ(read.getColor(2, 30).b, 0);
}

TEST_F(Pictures, OpaqueCanvasStaysOpaqueUnderBlending) {
  ofFbo fbo;
  ASSERT_TRUE(fbo.allocate(32, 32));
  fbo.begin();
  ofClear(0, 0, 0, 255);  // clears the canvas, not the window
  ofEnableAlphaBlending();
  ofSetColor(255, 255, 255, 100);
  ofRect(0, 0, 16, 32);
  ofImage faint;
  ASSERT_TRUE(faint.allocate(8, 8, OF_IMAGE_COLOR_ALPHA));  // all transparent
  ofSetColor(255, 255, 255, 255);
  faint.draw(20, 0, 12, 32);
  ofEnableSmoothing();
  ofSetColor(255, 255, 255, 128);
  ofLine(0, 31.5f, 32, 31.5f);
  ofDisableSmoothing();
  ofDisableAlphaBlending();
  fbo.end();
  EXPECT_EQ(readPixel(600, 600), (Rgba{0, 0, 0, 255}));  // the window was not cleared to it
  int translucent = 0;
  ofImage read;
  ASSERT_TRUE(fbo.readToImage(read));
  EXPECT_EQ(read.getColor(4, 4).a, 255);
  EXPECT_NEAR(read.getColor(4, 4).r, 100, 1);
  EXPECT_EQ(read.getColor(24, 4).a, 255);
  EXPECT_EQ(read.getColor(24, 4).r, 0);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) translucent += read.getColor(x, y).a != 255;
  EXPECT_EQ(translucent, 0);
  // Cleared transparent, translucent drawing leaves translucent pixels.
  fbo.begin();
  ofClear(0, 0, 0, 0);
  ofEnableAlphaBlending();
  ofSetColor(255, 255, 255, 100);
  ofRect(0, 0, 32, 32);
  ofEnableSmoothing();  // smoothed edges blend alpha the same way
  ofLine(0, 0, 32, 32);
  ofDisableSmoothing();
  ofDisableAlphaBlending();
  fbo.end();
  ASSERT_TRUE(fbo.readToImage(read));
  EXPECT_NEAR(read.getColor(20, 4).a, 100, 1);  // off the line
}

TEST_F(Pictures, AlphaAddsUpOnItsOwnOnlyInsideACanvas) {
  auto alphaFactors = [] {
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &src);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &dst);
    return std::pair<GLint, GLint>(src, dst);
  };
  const std::pair<GLint, GLint> window(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const std::pair<GLint, GLint> canvas(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  ofFbo fbo;
  ASSERT_TRUE(fbo.allocate(8, 8));
  ofEnableAlphaBlending();
  EXPECT_EQ(alphaFactors(), window);
  fbo.begin();  // blending already on: switched as the canvas is entered
  EXPECT_EQ(alphaFactors(), canvas);
  ofDisableAlphaBlending();
  ofEnableAlphaBlending();
  EXPECT_EQ(alphaFactors(), canvas);
  fbo.end();
  EXPECT_EQ(alphaFactors(), window);
  ofDisableAlphaBlending();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Pictures, CanvasLargerThanTheWindowSavesWhole) {
  ofFbo big;
  ASSERT_TRUE(big.allocate(2 * kWinW, 2 * kWinH));
  big.begin();
  ofSetColor(255, 0, 0);
  ofRect(2 * kWinW - 10, 2 * kWinH - 10, 10, 10);
  big.end();
  ofImage img;
  ASSERT_TRUE(big.readToImage(img));
  ASSERT_TRUE(img.saveImage(dir + "/big.png"));
  ofImage back;
  ASSERT_TRUE(back.loadImage(dir + "/big.png"));
  EXPECT_EQ(back.getWidth(), 2 * kWinW);
  EXPECT_EQ(back.getColor(2 * kWinW - 1, 2 * kWinH - 1).r, 255);
  EXPECT_EQ(back.getColor(2 * kWinW - 11, 2 * kWinH - 1).r, 0);
}

// Inside a canvas of another size than the window every read-back takes the canvas's own
// size and rows: a red corner at its top-left is found at (0, 0) by each of them.
TEST_F(Pictures, ReadBacksInsideACanvasAgreeOnItsSize) {
  ofFbo canvas;
  ASSERT_TRUE(canvas.allocate(200, 100));
  canvas.begin();
  ofClear(0, 0, 255, 255);
  ofSetColor(255, 0, 0);
  ofRect(0, 0, 4, 3);
  const ofRenderTarget target = ofGetRenderTarget();
  EXPECT_EQ(target.kind, OF_RENDER_TARGET_CANVAS);
  EXPECT_EQ(target.width, 200);
  EXPECT_EQ(target.height, 100);

  ofImage grab;
  ASSERT_TRUE(grab.grabScreen(0, 0, 8, 6));
  EXPECT_EQ(grab.getColor(0, 0), ofColor(255, 0, 0));
  EXPECT_EQ(grab.getColor(3, 2), ofColor(255, 0, 0));
  EXPECT_EQ(grab.getColor(4, 3), ofColor(0, 0, 255));
  // The bottom-right corner is inside the canvas, though not where the window's would be.
  ASSERT_TRUE(grab.grabScreen(190, 90, 10, 10));
  EXPECT_EQ(grab.getColor(9, 9), ofColor(0, 0, 255));
  const std::string log = logged([&] { EXPECT_FALSE(grab.grabScreen(0, 0, 201, 10)); });
  EXPECT_TRUE(oneError(log, "ofImage::grabScreen")) << log;

  ofTexture copied;
  ASSERT_TRUE(copied.loadScreenData(0, 0, 8, 6));
  ASSERT_TRUE(ofSaveScreen(dir + "/canvas.png"));
  canvas.end();
  EXPECT_EQ(ofGetRenderTarget().kind, OF_RENDER_TARGET_WINDOW);
  EXPECT_EQ(ofGetRenderTarget().width, kWinW);

  ofImage saved;
  ASSERT_TRUE(saved.loadImage(dir + "/canvas.png"));
  EXPECT_EQ(saved.getWidth(), 200);
  EXPECT_EQ(saved.getHeight(), 100);
  EXPECT_EQ(saved.getColor(0, 0), ofColor(255, 0, 0));
  EXPECT_EQ(saved.getColor(199, 99), ofColor(0, 0, 255));
  beginFrame();
  ofSetColor(255, 255, 255);
  copied.draw(0, 0);
  expectNear(readPixel(0, 0), 255, 0, 0);
  expectNear(readPixel(5, 4), 0, 0, 255);
}

TEST_F(Pictures, CanvasMisuseIsOneLineAndNoGlError) {
  ofFbo a, b, empty;
  ASSERT_TRUE(a.allocate(16, 16));
  ASSERT_TRUE(b.allocate(16, 16));
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  const struct {
    const char* call;
    std::function<void()> run;
  } cases[] = {
      {"ofFbo::end", [&] { a.end(); }},
      {"ofFbo::begin", [&] { empty.begin(); }},
      {"ofFbo::allocate", [&] { EXPECT_FALSE(empty.allocate(0, 10)); }},
      {"ofFbo::allocate", [&] { EXPECT_FALSE(empty.allocate(10, -3)); }},
      {"ofFbo::allocate", [&] { EXPECT_FALSE(a.allocate(maxSize + 1, 10)); }},
      {"ofFbo::readToImage",
       [&] {
         ofImage img;
         EXPECT_FALSE(empty.readToImage(img));
       }},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(oneError(logged(c.run), c.call)) << c.call;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.call;
  }
  EXPECT_EQ(a.getWidth(), 16);  // a failed allocate keeps the canvas

  // Nesting: the inner begin and its end are refused, the outer pair works.
  a.begin();
  EXPECT_TRUE(oneError(logged([&] { b.begin(); }), "ofFbo::begin"));
  EXPECT_TRUE(oneError(logged([&] { a.begin(); }), "ofFbo::begin"));
  EXPECT_TRUE(oneError(logged([&] { b.end(); }), "ofFbo::end"));
  EXPECT_TRUE(oneError(logged([&] { a.draw(0, 0); }), "ofFbo::draw"));
  EXPECT_EQ(logged([&] { a.end(); }), "");
  GLint bound = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
