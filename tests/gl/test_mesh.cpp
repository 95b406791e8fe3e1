// ofMesh in the real context: the pixels its triangles land on, in their
// own colours or the current one, through the transform and blending; the
// primitives each mode assembles; and bad input logging one line and
// leaving no GL error.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include "gl_fixture.h"

namespace {

// Fields set directly: the constructors would clamp before the mesh does.
ofColor raw(float r, float g, float b, float a) {
  ofColor c;
  c.r = r;
  c.g = g;
  c.b = b;
  c.a = a;
  return c;
}

// Two triangles covering the square [x, x + s) x [y, y + s).
void addSquare(ofMesh& m, float x, float y, float s) {
  m.addVertex(ofPoint(x, y));
  m.addVertex(ofPoint(x + s, y));
  m.addVertex(ofPoint(x + s, y + s));
  m.addVertex(x, y);
  m.addVertex(x + s, y + s);
  m.addVertex(x, y + s);
}

// What a call wrote to the log.
template <typename F>
std::string logged(F call) {
  testing::internal::CaptureStdout();
  call();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

int litInColumn(int x, int from, int to) { return countLit(x, from, 1, to - from + 1); }

int lines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

class Mesh : public ::testing::Test {
 protected:
  void SetUp() override {
    beginFrame();
    ofSetColor(255, 255, 255);
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  void TearDown() override {
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ofDisableAlphaBlending();
    ofSetColor(255, 255, 255);
  }
};

TEST_F(Mesh, PerVertexColoursLandOnTheirTrianglesAndTheCurrentColourComesBack) {
  ofSetColor(10, 20, 30);
  ofMesh m;
  addSquare(m, 10, 20, 30);   // red
  addSquare(m, 100, 20, 30);  // green
  for (int i = 0; i < 6; i++) m.addColor(ofColor(255, 0, 0));
  for (int i = 0; i < 6; i++) m.addColor(ofColor(0, 255, 0));
  m.draw();

  EXPECT_EQ(countLit(0, 0, 200, 80), 2 * 900) << "exactly the two squares' pixels";
  EXPECT_EQ(countLit(10, 20, 30, 30), 900);
  EXPECT_EQ(countLit(100, 20, 30, 30), 900);
  EXPECT_EQ(readPixel(10, 20), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(readPixel(39, 49), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(readPixel(115, 35), (Rgba{0, 255, 0, 255}));

  EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY)) << "the colour array left on";
  // Mesa happens to keep the current colour through a colour array; other drivers need not.
  float c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_NEAR(c[0] * 255, 10, 0.01);
  EXPECT_NEAR(c[1] * 255, 20, 0.01);
  EXPECT_NEAR(c[2] * 255, 30, 0.01);
  EXPECT_NEAR(c[3], 1, 1e-6);
  ofRect(200, 20, 10, 10);
  EXPECT_EQ(readPixel(205, 25), (Rgba{10, 20, 30, 255})) << "the next primitive's colour";
}

TEST_F(Mesh, ColoursAreInterpolatedAcrossATriangle) {
  ofMesh m;
  m.addVertex(0, 0);
  m.addVertex(200, 0);
  m.addVertex(0, 200);
  m.addColor(ofColor(255, 0, 0));
  m.addColor(ofColor(0, 255, 0));
  m.addColor(ofColor(0, 0, 255));
  m.draw();
  const Rgba p = readPixel(100, 2);  // halfway along the red-green edge
  EXPECT_NEAR(p.r, 127, 3);
  EXPECT_NEAR(p.g, 127, 3);
  EXPECT_LE(p.b, 3);
}

TEST_F(Mesh, WithoutColoursItDrawsInTheCurrentColour) {
  ofSetColor(0, 0, 255);
  ofMesh m;
  addSquare(m, 10, 10, 20);
  m.draw();
  EXPECT_EQ(countLit(0, 0, 60, 60), 400);
  EXPECT_EQ(readPixel(20, 20), (Rgba{0, 0, 255, 255}));
}

TEST_F(Mesh, EachModeAssemblesItsPrimitives) {
  struct Case {
    ofPrimitiveMode mode;
    int vertices, polygons, lines, other;
  };
  const Case cases[] = {
      {OF_PRIMITIVE_TRIANGLES, 7, 2, 0, 0},  // the seventh vertex is left over
      {OF_PRIMITIVE_TRIANGLE_STRIP, 5, 3, 0, 0}, {OF_PRIMITIVE_TRIANGLE_FAN, 5, 3, 0, 0},
      {OF_PRIMITIVE_LINES, 6, 0, 3, 0},          {OF_PRIMITIVE_LINE_STRIP, 4, 0, 3, 0},
      {OF_PRIMITIVE_POINTS, 4, 0, 0, 4},
  };
  for (const Case& c : cases) {
    ofMesh m;
    m.setMode(c.mode);
    EXPECT_EQ(m.getMode(), c.mode);
    // Around a circle, so no primitive is degenerate.
    for (int i = 0; i < c.vertices; i++)
      m.addVertex(300 + 100 * std::cos(i * 0.8f), 300 + 100 * std::sin(i * 0.8f));
    const Assembled a = assemble([&] { m.draw(); });
    EXPECT_EQ(a.polygons, c.polygons) << "mode " << c.mode;
    EXPECT_EQ(a.lines, c.lines) << "mode " << c.mode;
    EXPECT_EQ(a.other, c.other) << "mode " << c.mode;

    m.clear();
    EXPECT_EQ(m.getNumVertices(), 0u);
    EXPECT_EQ(m.getMode(), c.mode) << "clear keeps the mode";
    const Assembled none = assemble([&] { m.draw(); });
    EXPECT_EQ(none.polygons + none.lines + none.other, 0);
  }
  EXPECT_EQ(ofMesh().getMode(), OF_PRIMITIVE_TRIANGLES);
  EXPECT_EQ(ofMesh(OF_PRIMITIVE_LINES).getMode(), OF_PRIMITIVE_LINES);
}

TEST_F(Mesh, SmoothedLinesTakeTheLineWidthAndLeaveBlendingAsItWas) {
  ofMesh m(OF_PRIMITIVE_LINES);
  m.addVertex(100, 100.5f);
  m.addVertex(200, 100.5f);
  ofSetLineWidth(5);
  m.draw();
  EXPECT_EQ(litInColumn(150, 90, 110), 5) << "a horizontal line 5 pixels wide";
  ofSetLineWidth(1);

  beginFrame();
  ofEnableSmoothing();
  m.draw();
  ofDisableSmoothing();
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
  EXPECT_GT(countLit(100, 95, 100, 11), 0);
}

TEST_F(Mesh, ClearEmptiesVerticesAndColoursForTheNextFrame) {
  ofMesh m(OF_PRIMITIVE_TRIANGLE_FAN);
  addSquare(m, 10, 10, 20);
  for (int i = 0; i < 6; i++) m.addColor(ofColor(255, 0, 0));
  m.clear();
  EXPECT_EQ(m.getNumVertices(), 0u);
  EXPECT_EQ(m.getNumColors(), 0u);
  m.setMode(OF_PRIMITIVE_TRIANGLES);
  addSquare(m, 50, 10, 20);  // no colours now: the current colour, not the old red
  m.draw();
  EXPECT_EQ(countLit(0, 0, 100, 60), 400);
  EXPECT_EQ(readPixel(60, 20), (Rgba{255, 255, 255, 255}));
}

TEST_F(Mesh, FollowsTheCurrentTransform) {
  ofMesh m;
  addSquare(m, 0, 0, 20);
  ofPushMatrix();
  ofTranslate(100, 50);
  ofScale(2, 1);
  m.draw();
  ofPopMatrix();
  EXPECT_EQ(countLit(100, 50, 40, 20), 800);
  EXPECT_EQ(countLit(0, 0, 300, 200), 800) << "lit outside the moved square";
}

TEST_F(Mesh, AlphaBlendsOnlyWithBlendingOn) {
  for (const bool blend : {true, false}) {
    beginFrame();
    ofSetColor(255, 255, 255);
    ofRect(0, 0, 40, 40);
    if (blend) ofEnableAlphaBlending();
    ofMesh m;
    addSquare(m, 0, 0, 40);
    for (int i = 0; i < 6; i++) m.addColor(ofColor(255, 0, 0, 128));
    m.draw();
    ofDisableAlphaBlending();
    const Rgba p = readPixel(20, 20);
    EXPECT_EQ(p.r, 255) << "blend " << blend;
    EXPECT_NEAR(p.g, blend ? 127 : 0, 1) << "blend " << blend;
    EXPECT_NEAR(p.b, blend ? 127 : 0, 1) << "blend " << blend;
  }
}

TEST_F(Mesh, ColoursAreStoredAsClampedBytes) {
  ofMesh m;
  m.addColor(raw(300, -5, 127.6f, std::nanf("")));
  m.addColor(raw(0.4f, 254.5f, 255, 1));
  const ofColor a = m.getColor(0), b = m.getColor(1);
  EXPECT_EQ((std::array<float, 4>{a.r, a.g, a.b, a.a}), (std::array<float, 4>{255, 0, 128, 0}));
  EXPECT_EQ((std::array<float, 4>{b.r, b.g, b.b, b.a}), (std::array<float, 4>{0, 255, 255, 1}));
  m.addVertex(ofPoint(1, 2, 3));
  const ofPoint v = m.getVertex(0);
  EXPECT_EQ((std::array<float, 3>{v.x, v.y, v.z}), (std::array<float, 3>{1, 2, 3}));
}

TEST_F(Mesh, ColourCountMismatchDrawsInTheCurrentColourAndLogsOnce) {
  ofSetColor(0, 255, 255);
  ofMesh m;
  addSquare(m, 10, 10, 20);
  for (int i = 0; i < 4; i++) m.addColor(ofColor(255, 0, 0));
  const std::string log = logged([&] {
    m.draw();
    m.draw();  // every frame: still one line
  });
  EXPECT_EQ(log,
            "OF_ERROR: ofMesh::draw: 4 colours for 6 vertices; drawn in the current colour. "
            "Add one colour per vertex, or none\n");
  EXPECT_EQ(readPixel(20, 20), (Rgba{0, 255, 255, 255}));
  EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
}

TEST_F(Mesh, NonFiniteVerticesLogOnceAndHideOnlyTheirPrimitives) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  ofMesh m;
  std::string log = logged([&] {
    m.addVertex(nan, 10);
    m.addVertex(20, 10);
    m.addVertex(20, -inf);
    m.addVertex(ofPoint(5, 5, inf));
  });
  EXPECT_EQ(lines(log), 1) << log;
  EXPECT_NE(log.find("OF_ERROR: ofMesh::addVertex: vertex 0 is (nan, 10, 0)"), std::string::npos)
      << log;
  EXPECT_EQ(m.getNumVertices(), 4u) << "kept, so later vertices keep their places";
  m.clear();
  m.addVertex(nan, nan);
  m.addVertex(inf, 0);
  m.addVertex(0, -inf);
  addSquare(m, 10, 10, 20);
  log = logged([&] { m.draw(); });
  EXPECT_EQ(log, "");
  EXPECT_EQ(countLit(0, 0, 100, 100), 400) << "the finite square still shows";
}

TEST_F(Mesh, CountsBeyondWhatFitsLogOneLineAndAddNothing) {
  ofMesh m;
  addSquare(m, 10, 10, 20);
  const ofPoint pts[2];
  const ofColor cols[2];
  const std::size_t huge = std::numeric_limits<std::size_t>::max() / 2;
  const struct {
    const char* call;
    std::function<void()> f;
  } cases[] = {
      {"reserve", [&] { m.reserve(huge); }},
      {"reserve", [&] { m.reserve(ofMesh::getMaxVertices() + 1); }},
      {"addVertices", [&] { m.addVertices(pts, huge); }},
      {"addColors", [&] { m.addColors(cols, huge); }},
  };
  for (const auto& c : cases) {
    const std::string log = logged(c.f);
    EXPECT_EQ(lines(log), 1) << log;
    EXPECT_EQ(log.rfind(std::string("OF_ERROR: ofMesh::") + c.call + ": ", 0), 0u) << log;
  }
  EXPECT_EQ(m.getNumVertices(), 6u);
  EXPECT_EQ(m.getNumColors(), 0u);
  m.draw();
  EXPECT_EQ(countLit(0, 0, 60, 60), 400) << "the mesh still draws what it had";
}

TEST_F(Mesh, AMillionTrianglesDrawInOneCall) {
  // A pixel-sized square on each pixel of 1000 x 500: 3 million vertices.
  ofMesh m;
  m.reserve(3'000'000);
  for (int y = 0; y < 500; y++)
    for (int x = 0; x < 1000; x++) addSquare(m, static_cast<float>(x), static_cast<float>(y), 1);
  ASSERT_EQ(m.getNumVertices(), 3'000'000u);
  const std::string log = logged([&] { m.draw(); });
  EXPECT_EQ(log, "");
  EXPECT_EQ(countLit(0, 0, kWinW, kWinH), 500'000);
  EXPECT_EQ(countLit(0, 0, 1000, 500), 500'000);
}

TEST_F(Mesh, ABadIndexLogsAndReturnsADefault) {
  ofMesh m;
  m.addVertex(1, 2);
  const std::string log = logged([&] {
    const ofPoint p = m.getVertex(1);
    EXPECT_EQ(p.x, 0);
    const ofColor c = m.getColor(0);
    EXPECT_EQ(c.a, 255);
  });
  EXPECT_EQ(log,
            "OF_ERROR: ofMesh::getVertex: no vertex 1, the mesh has 1\n"
            "OF_ERROR: ofMesh::getColor: no colour 0, the mesh has 0\n");
}

}  // namespace
