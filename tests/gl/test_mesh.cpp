// ofMesh in the real context: the pixels its triangles land on, in their
// own colours or the current one, through the transform and blending; the
// primitives each mode assembles; and bad input logging one line and
// leaving no GL error.

#define GL_GLEXT_PROTOTYPES 1  // shader programs, to see the attributes as a shader does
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
  // Default-constructed, then assigned one field at a time, so out-of-range values such as 300, -5
  // or NaN reach addColor as they are.
  ofColor c;
  c.r = r;
  c.g = g;
  c.b = b;
  c.a = a;
  return c;
}

// Two triangles covering the square [x, x + s) x [y, y + s).
void addSquare(ofMesh& m, float x, float y, float s) {
  // Corners go (x, y), (x + s, y), (x + s, y + s), then (x, y), (x + s, y + s), (x, y + s). The
  // six vertices carry no indices, so they cover the square only in triangle mode, and at s = 30
  // they light 30 x 30 = 900 pixels. Both the ofPoint and the two-float forms of addVertex are
  // used.
  m.addVertex(ofPoint(x, y));
  m.addVertex(ofPoint(x + s, y));
  m.addVertex(ofPoint(x + s, y + s));
  m.addVertex(x, y);
  m.addVertex(x + s, y + s);
  m.addVertex(x, y + s);
}

// Rows from and to are both counted, so litInColumn(150, 90, 110) reads 21 pixels of column 150.
int litInColumn(int x, int from, int to) { return countLit(x, from, 1, to - from + 1); }

// Counts newline characters; every expected log message ends in one, so this is the number of
// logged lines.
int lines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

// Each test starts on a fresh frame with white as the current colour and an empty GL error queue,
// and must end without a GL error.
class Mesh : public ::testing::Test {
 protected:
  void SetUp() override {
    beginFrame();
    ofSetColor(255, 255, 255);
    // glGetError clears one recorded error per call, so it is called until it returns GL_NO_ERROR;
    // otherwise an error left by earlier code would fail this test's TearDown.
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  void TearDown() override {
    // The error check comes first, before the resets below make GL calls of their own.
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
  // Colours are matched to vertices in order: the first six, the first square, red; the next six
  // green.
  for (int i = 0; i < 6; i++) m.addColor(ofColor(255, 0, 0));
  for (int i = 0; i < 6; i++) m.addColor(ofColor(0, 255, 0));
  m.draw();

  // A 200 x 80 region holding both squares: exactly 1800 lit means no pixel outside them was
  // touched.
  EXPECT_EQ(countLit(0, 0, 200, 80), 2 * 900) << "exactly the two squares' pixels";
  EXPECT_EQ(countLit(10, 20, 30, 30), 900);
  EXPECT_EQ(countLit(100, 20, 30, 30), 900);
  // (10, 20) and (39, 49) are the first and last pixels of [10, 40) x [20, 50), so both edges of
  // the half-open square are checked.
  EXPECT_EQ(readPixel(10, 20), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(readPixel(39, 49), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(readPixel(115, 35), (Rgba{0, 255, 0, 255}));

  EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY)) << "the colour array left on";
  // Mesa happens to keep the current colour through a colour array; other drivers need not.
  float c[4];
  // GL reports the current colour as floats in [0, 1]; scaled by 255 they must give back 10, 20,
  // 30 and full alpha after the mesh's colour array.
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_NEAR(c[0] * 255, 10, 0.01);
  EXPECT_NEAR(c[1] * 255, 20, 0.01);
  EXPECT_NEAR(c[2] * 255, 30, 0.01);
  EXPECT_NEAR(c[3], 1, 1e-6);
  // The rectangle has no colours of its own, so its pixel shows the colour the mesh draw left
  // current.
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
  // At (100, 2) the weights are about 0.49 for red at (0, 0), 0.5 for green at (200, 0) and 2 /
  // 200 = 0.01 for blue at (0, 200), so about 2.5 of blue, inside the tolerance of 3.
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
  // A 20 x 20 square: 400 pixels, all blue.
  EXPECT_EQ(countLit(0, 0, 60, 60), 400);
  EXPECT_EQ(readPixel(20, 20), (Rgba{0, 0, 255, 255}));
}

TEST_F(Mesh, EachModeAssemblesItsPrimitives) {
  struct Case {
    ofPrimitiveMode mode;
    int vertices, polygons, lines, other;
  };
  // Expected counts follow GL's assembly: 7 triangle vertices make 7 / 3 = 2 triangles, a strip or
  // fan of 5 makes 5 - 2 = 3, 6 line vertices make 3 pairs, a line strip of 4 makes 3 segments and
  // 4 points make 4, counted under other.
  const Case cases[] = {
      {OF_PRIMITIVE_TRIANGLES, 7, 2, 0, 0},  // the seventh vertex is left over
      {OF_PRIMITIVE_TRIANGLE_STRIP, 5, 3, 0, 0}, {OF_PRIMITIVE_TRIANGLE_FAN, 5, 3, 0, 0},
      {OF_PRIMITIVE_LINES, 6, 0, 3, 0},          {OF_PRIMITIVE_LINE_STRIP, 4, 0, 3, 0},
      {OF_PRIMITIVE_POINTS, 4, 0, 0, 4},
  };
  // Steps of 0.8 radians: even seven vertices span only 4.8 radians, less than a full turn, so no
  // two coincide.
  for (const Case& c : cases) {
    ofMesh m;
    m.setMode(c.mode);
    EXPECT_EQ(m.getMode(), c.mode);
    // Around a circle, so no primitive is degenerate.
    for (int i = 0; i < c.vertices; i++)
      m.addVertex(300 + 100 * std::cos(i * 0.8f), 300 + 100 * std::sin(i * 0.8f));
    // assemble reports the primitives GL built during the draw, by kind.
    const Assembled a = assemble([&] { m.draw(); });
    EXPECT_EQ(a.polygons, c.polygons) << "mode " << c.mode;
    EXPECT_EQ(a.lines, c.lines) << "mode " << c.mode;
    EXPECT_EQ(a.other, c.other) << "mode " << c.mode;

    // After clear the mesh has no vertices, so the same draw must build nothing at all, while the
    // mode set before stays.
    m.clear();
    EXPECT_EQ(m.getNumVertices(), 0u);
    EXPECT_EQ(m.getMode(), c.mode) << "clear keeps the mode";
    const Assembled none = assemble([&] { m.draw(); });
    EXPECT_EQ(none.polygons + none.lines + none.other, 0);
  }
  // A mesh constructed with no mode is in triangle mode; one given a mode keeps it.
  EXPECT_EQ(ofMesh().getMode(), OF_PRIMITIVE_TRIANGLES);
  EXPECT_EQ(ofMesh(OF_PRIMITIVE_LINES).getMode(), OF_PRIMITIVE_LINES);
}

TEST_F(Mesh, SmoothedLinesTakeTheLineWidthAndLeaveBlendingAsItWas) {
  ofMesh m(OF_PRIMITIVE_LINES);
  // At y = 100.5 the line runs along the centres of row 100; width 5 spans y 98 to 103, exactly
  // rows 98 to 102.
  m.addVertex(100, 100.5f);
  m.addVertex(200, 100.5f);
  ofSetLineWidth(5);
  m.draw();
  EXPECT_EQ(litInColumn(150, 90, 110), 5) << "a horizontal line 5 pixels wide";
  ofSetLineWidth(1);

  beginFrame();
  // Blending was off before smoothing went on, so after ofDisableSmoothing it must be off again,
  // along with GL_LINE_SMOOTH.
  ofEnableSmoothing();
  m.draw();
  ofDisableSmoothing();
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
  // Rows 95 to 105 around the smoothed line must still show some of it.
  EXPECT_GT(countLit(100, 95, 100, 11), 0);
}

TEST_F(Mesh, ClearEmptiesVerticesAndColoursForTheNextFrame) {
  ofMesh m(OF_PRIMITIVE_TRIANGLE_FAN);
  addSquare(m, 10, 10, 20);
  for (int i = 0; i < 6; i++) m.addColor(ofColor(255, 0, 0));
  // clear empties both arrays; the mode is changed separately, from fan back to triangles, so the
  // six new vertices make two triangles.
  m.clear();
  EXPECT_EQ(m.getNumVertices(), 0u);
  EXPECT_EQ(m.getNumColors(), 0u);
  m.setMode(OF_PRIMITIVE_TRIANGLES);
  addSquare(m, 50, 10, 20);  // no colours now: the current colour, not the old red
  m.draw();
  // Only the new square at x 50 to 70 is lit, 400 pixels, white from SetUp.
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
  // Translated to (100, 50) and stretched twice in x, the 20 x 20 square lands on 40 x 20 = 800
  // pixels at [100, 140) x [50, 70).
  EXPECT_EQ(countLit(100, 50, 40, 20), 800);
  EXPECT_EQ(countLit(0, 0, 300, 200), 800) << "lit outside the moved square";
}

TEST_F(Mesh, AlphaBlendsOnlyWithBlendingOn) {
  for (const bool blend : {true, false}) {
    beginFrame();
    ofSetColor(255, 255, 255);
    // A white rectangle under the mesh gives blending something to mix with.
    ofRect(0, 0, 40, 40);
    if (blend) ofEnableAlphaBlending();
    ofMesh m;
    addSquare(m, 0, 0, 40);
    for (int i = 0; i < 6; i++) m.addColor(ofColor(255, 0, 0, 128));
    m.draw();
    ofDisableAlphaBlending();
    const Rgba p = readPixel(20, 20);
    EXPECT_EQ(p.r, 255) << "blend " << blend;
    // With blending, green and blue come from the white below: 255 x (1 - 128 / 255) = 127.
    // Without it alpha is ignored and the red overwrites them with 0; red is 255 either way.
    EXPECT_NEAR(p.g, blend ? 127 : 0, 1) << "blend " << blend;
    EXPECT_NEAR(p.b, blend ? 127 : 0, 1) << "blend " << blend;
  }
}

TEST_F(Mesh, ColoursAreStoredAsClampedBytes) {
  ofMesh m;
  // Expected after storage: 300 clamps to 255, -5 to 0, 127.6 rounds to 128 and NaN becomes 0.
  m.addColor(raw(300, -5, 127.6f, std::nanf("")));
  // 0.4 rounds down to 0, 254.5 up to 255, and the in-range 255 and 1 stay.
  m.addColor(raw(0.4f, 254.5f, 255, 1));
  const ofColor a = m.getColor(0), b = m.getColor(1);
  EXPECT_EQ((std::array<float, 4>{a.r, a.g, a.b, a.a}), (std::array<float, 4>{255, 0, 128, 0}));
  EXPECT_EQ((std::array<float, 4>{b.r, b.g, b.b, b.a}), (std::array<float, 4>{0, 255, 255, 1}));
  // Vertices are kept exactly as given, z included.
  m.addVertex(ofPoint(1, 2, 3));
  const ofPoint v = m.getVertex(0);
  EXPECT_EQ((std::array<float, 3>{v.x, v.y, v.z}), (std::array<float, 3>{1, 2, 3}));
}

TEST_F(Mesh, ColourCountMismatchDrawsInTheCurrentColourAndLogsOnce) {
  ofSetColor(0, 255, 255);
  ofMesh m;
  addSquare(m, 10, 10, 20);
  // Four colours for six vertices: neither one per vertex nor none, so the colours are not used.
  for (int i = 0; i < 4; i++) m.addColor(ofColor(255, 0, 0));
  const std::string log = logged([&] {
    m.draw();
    m.draw();  // every frame: still one line
  });
  EXPECT_EQ(log,
            "OF_ERROR: ofMesh::draw: 4 colours for 6 vertices; drawn in the current colour. "
            "Add one colour per vertex, or none\n");
  // The square shows the current cyan, not red, and the colour array is not left enabled.
  EXPECT_EQ(readPixel(20, 20), (Rgba{0, 255, 255, 255}));
  EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
}

TEST_F(Mesh, NonFiniteVerticesLogOnceAndHideOnlyTheirPrimitives) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  ofMesh m;
  std::string log = logged([&] {
    // Vertices 0, 2 and 3 are not finite, yet the whole batch logs a single line, naming the
    // first.
    m.addVertex(nan, 10);
    m.addVertex(20, 10);
    m.addVertex(20, -inf);
    m.addVertex(ofPoint(5, 5, inf));
  });
  EXPECT_EQ(lines(log), 1) << log;
  EXPECT_NE(log.find("OF_ERROR: ofMesh::addVertex: vertex 0 is (nan, 10, 0)"), std::string::npos)
      << log;
  EXPECT_EQ(m.getNumVertices(), 4u) << "kept, so later vertices keep their places";
  // Now three non-finite vertices form the first triangle and the square's six the next two; the
  // draw itself logs nothing, and only that first triangle is hidden.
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
  // Only two elements: the huge counts below must be refused before any element is read.
  const ofPoint pts[2];
  const ofColor cols[2];
  // Half the largest size_t.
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
    // rfind from position 0 matches only at the start, so this checks that the line begins with
    // the call's own name.
    EXPECT_EQ(log.rfind(std::string("OF_ERROR: ofMesh::") + c.call + ": ", 0), 0u) << log;
  }
  // Nothing was added: the six vertices stay and there are still no colours.
  EXPECT_EQ(m.getNumVertices(), 6u);
  EXPECT_EQ(m.getNumColors(), 0u);
  m.draw();
  EXPECT_EQ(countLit(0, 0, 60, 60), 400) << "the mesh still draws what it had";
}

TEST_F(Mesh, AMillionTrianglesDrawInOneCall) {
  // A pixel-sized square on each pixel of 1000 x 500: 3 million vertices.
  ofMesh m;
  // 1000 x 500 squares of one pixel, six vertices each, 3,000,000 vertices in all, reserved in one
  // step.
  m.reserve(3'000'000);
  for (int y = 0; y < 500; y++)
    for (int x = 0; x < 1000; x++) addSquare(m, static_cast<float>(x), static_cast<float>(y), 1);
  ASSERT_EQ(m.getNumVertices(), 3'000'000u);
  const std::string log = logged([&] { m.draw(); });
  EXPECT_EQ(log, "");
  // Each square lights its one pixel: 500,000 lit across the whole window, all inside the 1000 x
  // 500 corner.
  EXPECT_EQ(countLit(0, 0, kWinW, kWinH), 500'000);
  EXPECT_EQ(countLit(0, 0, 1000, 500), 500'000);
}

TEST_F(Mesh, ABadIndexLogsAndReturnsADefault) {
  ofMesh m;
  m.addVertex(1, 2);
  const std::string log = logged([&] {
    // The mesh has one vertex, so index 1 is past the end; the default point has x = 0.
    const ofPoint p = m.getVertex(1);
    EXPECT_EQ(p.x, 0);
    // No colours at all: index 0 is out of range and the default colour is opaque, alpha 255.
    const ofColor c = m.getColor(0);
    EXPECT_EQ(c.a, 255);
  });
  EXPECT_EQ(log,
            "OF_ERROR: ofMesh::getVertex: no vertex 1, the mesh has 1\n"
            "OF_ERROR: ofMesh::getColor: no colour 0, the mesh has 0\n");
}

}  // namespace

// ---- normals, texture coordinates, indices ----------------------------------

namespace {

// A raw GLSL program, so the attributes are seen as a shader sees them.
GLuint program(const char* vert, const char* frag) {
  // Compiles both stages into one program and returns it; a failure shows only as a failed
  // expectation on the link status.
  const GLuint p = glCreateProgram();
  for (const auto& [type, src] : {std::pair{GL_VERTEX_SHADER, vert}, {GL_FRAGMENT_SHADER, frag}}) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    glAttachShader(p, s);
    // A shader deleted while attached lives on until the program lets go of it, so the program
    // still links with both.
    glDeleteShader(s);
  }
  glLinkProgram(p);
  GLint ok = 0;
  // Only the link status is checked; a stage that fails to compile makes the link fail as well.
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  EXPECT_EQ(ok, GL_TRUE);
  return p;
}

// A square of four shared corners, top-left first, clockwise on screen.
void addIndexedSquare(ofMesh& m, float x, float y, float s) {
  // Indices start from the vertices already there: for the second square base is 4, giving
  // triangles (4, 5, 6) and (4, 6, 7).
  const unsigned base = static_cast<unsigned>(m.getNumVertices());
  m.addVertex(x, y);
  m.addVertex(x + s, y);
  m.addVertex(x + s, y + s);
  m.addVertex(x, y + s);
  m.addTriangle(base, base + 1, base + 2);
  m.addTriangle(base, base + 2, base + 3);
}

void expectNear(const ofPoint& p, float x, float y, float z, const char* what) {
  // Each coordinate within 1e-5, the message naming which check failed.
  EXPECT_NEAR(p.x, x, 1e-5) << what;
  EXPECT_NEAR(p.y, y, 1e-5) << what;
  EXPECT_NEAR(p.z, z, 1e-5) << what;
}

}  // namespace

TEST_F(Mesh, IndicesShareVerticesBetweenTriangles) {
  ofMesh m;
  addIndexedSquare(m, 10, 20, 30);
  addIndexedSquare(m, 100, 20, 30);
  // One colour per shared corner: four red for the first square, four green for the second.
  for (int i = 0; i < 4; i++) m.addColor(ofColor(255, 0, 0));
  for (int i = 0; i < 4; i++) m.addColor(ofColor(0, 255, 0));
  EXPECT_EQ(m.getNumVertices(), 8u);
  EXPECT_EQ(m.getNumIndices(), 12u);
  // Indices run 0, 1, 2, 0, 2, 3 for the first square, so the sixth is 3.
  EXPECT_EQ(m.getIndex(5), 3u);
  // The 12 indices form 4 triangles though there are only 8 vertices.
  EXPECT_EQ(assemble([&] { m.draw(); }).polygons, 4);
  // Drawn again, and its pixels checked as for the unindexed squares above.
  m.draw();
  EXPECT_EQ(countLit(0, 0, 200, 80), 2 * 900);
  EXPECT_EQ(readPixel(39, 49), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(readPixel(115, 35), (Rgba{0, 255, 0, 255}));

  // The same vertices as a strip through other indices.
  m.clear();
  // addSquare's vertices: 0 (10, 10), 1 (20, 10), 2 (20, 20), 3 (10, 10), 4 (20, 20), 5 (10, 20).
  addSquare(m, 10, 10, 10);  // six vertices, the square's corners among them
  m.setMode(OF_PRIMITIVE_TRIANGLE_STRIP);
  // Indices 0, 1, 5, 2 zigzag through (10, 10), (20, 10), (10, 20), (20, 20): a strip of four
  // makes two triangles.
  m.addIndices({0, 1, 5, 2});
  EXPECT_EQ(assemble([&] { m.draw(); }).polygons, 2);
}

TEST_F(Mesh, IndicesPastTheEndLogOnceAndLeaveOutOnlyTheirPrimitives) {
  // Expected counts: in the triangle list (3, 99, 4) is dropped while (0, 1, 2) and (2, 3, 4)
  // stay; the pair (6, 2) goes, leaving 2 lines; points 6 and 99 go, leaving 2; the strip builds
  // (0, 1, 2) and (1, 2, 3) and stops at 6; a fan whose centre is 99 builds nothing.
  struct Case {
    ofPrimitiveMode mode;
    std::vector<unsigned> indices;
    int polygons, lines, points;
  };
  // Six vertices; 6 and 99 are past the end.
  const Case cases[] = {
      {OF_PRIMITIVE_TRIANGLES, {0, 1, 2, 3, 99, 4, 2, 3, 4}, 2, 0, 0},
      {OF_PRIMITIVE_LINES, {0, 1, 6, 2, 2, 3}, 0, 2, 0},
      {OF_PRIMITIVE_POINTS, {0, 6, 1, 99}, 0, 0, 2},
      {OF_PRIMITIVE_TRIANGLE_STRIP, {0, 1, 2, 3, 6, 4, 5}, 2, 0, 0},  // stops before 6
      {OF_PRIMITIVE_TRIANGLE_FAN, {99, 1, 2, 3}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ofMesh m(c.mode);
    // Six distinct points 0.9 radians apart.
    for (int i = 0; i < 6; i++)
      m.addVertex(300 + 100 * std::cos(i * 0.9f), 300 + 100 * std::sin(i * 0.9f));
    m.addIndices(c.indices);
    Assembled a;
    // Both draws inside one capture: the error must be logged once, not once per draw.
    const std::string log = logged([&] {
      a = assemble([&] { m.draw(); });
      m.draw();  // every frame: still one line
    });
    EXPECT_EQ(lines(log), 1) << log;
    EXPECT_EQ(log.rfind("OF_ERROR: ofMesh::draw: index ", 0), 0u) << log;
    EXPECT_NE(log.find("past the last vertex (the mesh has 6)"), std::string::npos) << log;
    EXPECT_EQ(a.polygons, c.polygons) << "mode " << c.mode;
    EXPECT_EQ(a.lines, c.lines) << "mode " << c.mode;
    EXPECT_EQ(a.other, c.points) << "mode " << c.mode;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "mode " << c.mode;

    // Vertices added later make the indices good: all of it draws, without a word.
    while (m.getNumVertices() < 100) m.addVertex(300, 300);
    EXPECT_EQ(logged([&] { m.draw(); }), "");
  }
}

TEST_F(Mesh, NormalsAndTexCoordsReachAShaderAsItsBuiltIns) {
  // The vertex shader writes the first texture coordinate to red and green and the normal's z to
  // blue.
  const GLuint p = program(
      "#version 120\n"
      "varying vec4 c;\n"
      "void main() { c = vec4(gl_MultiTexCoord0.xy, gl_Normal.z, 1.0);\n"
      "  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex; }\n",
      "#version 120\nvarying vec4 c;\nvoid main() { gl_FragColor = c; }\n");
  ofMesh m;
  addIndexedSquare(m, 10, 10, 40);
  for (int i = 0; i < 4; i++) {
    m.addTexCoord(0.2f, 0.6f);
    m.addNormal(ofPoint(0, 0, 0.4f));
  }
  EXPECT_EQ(m.getNumTexCoords(), 4u);
  EXPECT_EQ(m.getNumNormals(), 4u);
  glUseProgram(p);
  m.draw();  // no texture bound: the coordinates still arrive
  glUseProgram(0);
  glDeleteProgram(p);
  const Rgba px = readPixel(30, 30);
  // Every vertex has texture coordinate (0.2, 0.6) and normal z 0.4, so the pixel is 0.2, 0.6 and
  // 0.4 of 255: 51, 153, 102.
  EXPECT_NEAR(px.r, 51, 1);
  EXPECT_NEAR(px.g, 153, 1);
  EXPECT_NEAR(px.b, 102, 1);
  // The normal and texture coordinate arrays are switched off after the draw.
  EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
  float n[3];
  // GL's initial current normal is (0, 0, 1), so z of 1 means the draw did not leave the mesh's
  // 0.4 behind.
  glGetFloatv(GL_CURRENT_NORMAL, n);
  EXPECT_EQ(n[2], 1.0f) << "GL's initial normal put back";
}

TEST_F(Mesh, TexCoordsMapABoundTextureTopLeftFirst) {
  // Rows top first, as ofImage uploads them: red, green over blue, white.
  const unsigned char texels[] = {255, 0, 0,   255, 0,   255, 0,   255,
                                  0,   0, 255, 255, 255, 255, 255, 255};
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // 2 x 2 RGBA texels with nearest filtering, so each quarter of the square takes exactly one
  // texel.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  glEnable(GL_TEXTURE_2D);

  ofMesh m;
  addIndexedSquare(m, 100, 100, 100);
  // Texture coordinate (0, 0) goes on the top-left corner (100, 100) and (1, 1) on the
  // bottom-right, so the first texel row lands on the top half.
  m.addTexCoord(0, 0);
  m.addTexCoord(1, 0);
  m.addTexCoord(1, 1);
  m.addTexCoord(0, 1);
  m.draw();
  // Texturing is switched off and the texture deleted before reading back; the framebuffer keeps
  // what was drawn.
  glDisable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &tex);
  EXPECT_EQ(readPixel(125, 125), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(readPixel(175, 125), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(readPixel(125, 175), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(readPixel(175, 175), (Rgba{255, 255, 255, 255}));

  // With GL_TEXTURE_2D disabled the coordinates have nothing to sample, and the square is white,
  // the colour from SetUp.
  m.draw();  // no texture bound: the current colour
  EXPECT_EQ(readPixel(125, 125), (Rgba{255, 255, 255, 255}));
}

TEST_F(Mesh, NormalAndTexCoordCountMismatchesLogOnceAndDrawWithoutThem) {
  ofMesh m;
  addSquare(m, 10, 10, 20);
  // One normal and two texture coordinates for six vertices: each array is left out of the draw.
  m.addNormal(0, 0, 1);
  m.addTexCoord(0, 0);
  m.addTexCoord(1, 1);
  const std::string log = logged([&] {
    m.draw();
    m.draw();
  });
  // Across two draws each mismatch logs once, normals before texture coordinates.
  EXPECT_EQ(log,
            "OF_ERROR: ofMesh::draw: 1 normals for 6 vertices; drawn without normals. Add one "
            "normal per vertex, or none\n"
            "OF_ERROR: ofMesh::draw: 2 texture coordinates for 6 vertices; drawn without them. "
            "Add one per vertex, or none\n");
  // The square still fills its 400 pixels.
  EXPECT_EQ(countLit(0, 0, 60, 60), 400);
  EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
}

TEST_F(Mesh, ComputeNormalsFlatOrSmooth) {
  // A roof: two faces meeting at a ridge along y, one facing +z, one tilted 90 degrees to +x.
  const auto roof = [](ofMesh& m) {
    m.addVertex(0, 0, 0);  // 0, 1: the ridge
    m.addVertex(0, 10, 0);
    m.addVertex(-10, 0, 0);  // 2: on the flat face
    m.addVertex(0, 0, -10);  // 3: on the tilted face
    m.addTriangle(0, 1, 2);  // (b - a) x (c - a) = (0, 0, 100)
    m.addTriangle(0, 3, 1);  // (100, 0, 0)
  };
  // h = sqrt(0.5), about 0.7071: the unit vector halfway between +z and +x has both these
  // components.
  const float h = std::sqrt(0.5f);
  ofMesh smooth;
  roof(smooth);
  // Smooth normals: each vertex takes the normalised sum of the face normals of its triangles. The
  // ridge vertices sum (0, 0, 100) and (100, 0, 0) to (100, 0, 100), which normalises to (h, 0,
  // h); vertices 2 and 3 sit on one face each.
  smooth.computeNormals();
  ASSERT_EQ(smooth.getNumNormals(), 4u);
  expectNear(smooth.getNormal(0), h, 0, h, "ridge");
  expectNear(smooth.getNormal(1), h, 0, h, "ridge");
  expectNear(smooth.getNormal(2), 0, 0, 1, "flat face");
  expectNear(smooth.getNormal(3), 1, 0, 0, "tilted face");

  ofMesh flat;
  roof(flat);
  flat.addColor(ofColor(1, 0, 0));
  flat.addColor(ofColor(2, 0, 0));
  flat.addColor(ofColor(3, 0, 0));
  flat.addColor(ofColor(4, 0, 0));
  // Flat normals unshare the mesh: each triangle corner becomes its own vertex carrying a copy of
  // its colour, the indices are dropped and each corner gets its face's normal.
  flat.computeNormals(false);
  ASSERT_EQ(flat.getNumVertices(), 6u) << "a vertex per corner";
  EXPECT_EQ(flat.getNumIndices(), 0u);
  EXPECT_EQ(flat.getNumNormals(), 6u);
  // The corners in order are vertices 0, 1, 2, then 0, 3, 1, hence these reds.
  const float reds[6] = {1, 2, 3, 1, 4, 2};
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(flat.getColor(i).r, reds[i]) << "colours follow their corners, " << i;
    expectNear(flat.getNormal(i), i < 3 ? 0 : 1, 0, i < 3 ? 1 : 0, "flat");
  }

  // Separate triangles meeting at the same positions average as if shared; a strip's flat
  // normals unshare it into triangles; a degenerate triangle's corners get (0, 0, 1).
  ofMesh loose;
  // Copies the roof's corners in triangle order, unindexed: the origin appears as vertex 0 and
  // again as vertex 3, two separate vertices at the same position.
  for (unsigned i : {0, 1, 2, 0, 3, 1}) loose.addVertex(smooth.getVertex(i));
  // Three more vertices, two of them equal: a triangle with no area, its cross product zero.
  loose.addVertex(5, 5, 5);
  loose.addVertex(5, 5, 5);
  loose.addVertex(6, 6, 6);
  loose.computeNormals(true);
  expectNear(loose.getNormal(3), h, 0, h, "ridge of separate triangles");
  // Vertex 8 is the last corner of the degenerate third triangle.
  expectNear(loose.getNormal(8), 0, 0, 1, "degenerate");
  ofMesh strip(OF_PRIMITIVE_TRIANGLE_STRIP);
  // Vertices (0, 0), (10, 0), (0, 10), (10, 10).
  for (int i = 0; i < 4; i++) strip.addVertex(i % 2 * 10.f, i / 2 * 10.f);
  strip.computeNormals(false);
  // Flat normals turn the strip into a triangle list of six vertices; the second triangle keeps
  // the first's winding, so both face +z.
  EXPECT_EQ(strip.getMode(), OF_PRIMITIVE_TRIANGLES);
  EXPECT_EQ(strip.getNumVertices(), 6u);
  for (int i = 0; i < 6; i++) expectNear(strip.getNormal(i), 0, 0, 1, "strip, wound alike");

  ofMesh lineMesh(OF_PRIMITIVE_LINES);
  lineMesh.addVertex(0, 0);
  lineMesh.addVertex(1, 1);
  // Two calls on a line mesh log a single line and add no normals.
  const std::string log = logged([&] {
    lineMesh.computeNormals();
    lineMesh.computeNormals();
  });
  EXPECT_EQ(lines(log), 1) << log;
  EXPECT_EQ(log.rfind("OF_ERROR: ofMesh::computeNormals: a mesh of lines or points", 0), 0u);
  EXPECT_EQ(lineMesh.getNumNormals(), 0u);
}

TEST_F(Mesh, SettersChangeWhatIsDrawnAndRefuseMissingElements) {
  ofMesh m;
  addIndexedSquare(m, 10, 10, 20);
  for (int i = 0; i < 4; i++) m.addColor(ofColor(255, 0, 0));
  // Corners 1, 2 and 3 move out so the square spans (10, 10) to (50, 50): 40 x 40 = 1600 pixels,
  // now blue.
  m.setVertex(2, ofPoint(50, 50));  // the far corner out to (50, 50)
  m.setVertex(1, ofPoint(50, 10));
  m.setVertex(3, ofPoint(10, 50));
  for (int i = 0; i < 4; i++) m.setColor(i, ofColor(0, 0, 255));
  m.draw();
  EXPECT_EQ(countLit(0, 0, 100, 100), 1600);
  EXPECT_EQ(readPixel(45, 45), (Rgba{0, 0, 255, 255}));

  const std::string log = logged([&] {
    // Each call names an element that does not exist: four vertices and four colours, no normals
    // or texture coordinates, six indices.
    m.setVertex(4, ofPoint());
    m.setColor(4, ofColor());
    m.setNormal(0, ofPoint());
    m.setTexCoord(0, 0, 0);
    m.setIndex(6, 0);
    // Unlike the missing elements, this NaN vertex is stored, and logged as not finite.
    m.setVertex(0, ofPoint(std::nanf(""), 0));
  });
  EXPECT_EQ(log,
            "OF_ERROR: ofMesh::setVertex: no vertex 4, the mesh has 4\n"
            "OF_ERROR: ofMesh::setColor: no colour 4, the mesh has 4\n"
            "OF_ERROR: ofMesh::setNormal: no normal 0, the mesh has 0\n"
            "OF_ERROR: ofMesh::setTexCoord: no texture coordinate 0, the mesh has 0\n"
            "OF_ERROR: ofMesh::setIndex: no index 6, the mesh has 6\n"
            "OF_ERROR: ofMesh::setVertex: vertex 0 is (nan, 0, 0), not a finite point; the "
            "primitives it belongs to will not show. Check the coordinates before adding them\n");
  EXPECT_EQ(m.getNumVertices(), 4u);
  beginFrame();
  // Vertex 0 is a corner of both triangles, so nothing is drawn.
  m.draw();  // the triangles through the NaN corner do not show
  EXPECT_EQ(countLit(0, 0, 100, 100), 0);
}

TEST_F(Mesh, WireframeDrawsEdgesAndVerticesDrawsPoints) {
  ofMesh m;
  // At 100.5 the corners lie on pixel centres, so one-pixel edges land on whole rows and columns.
  addIndexedSquare(m, 100.5f, 100.5f, 50);
  m.drawWireframe();
  // (135, 115) and (115, 135) lie inside the two triangles, off both the edges and the diagonal.
  EXPECT_EQ(readPixel(135, 115), (Rgba{0, 0, 0, 255})) << "inside stays empty";
  EXPECT_EQ(readPixel(115, 135), (Rgba{0, 0, 0, 255})) << "inside stays empty";
  EXPECT_GT(countLit(100, 100, 52, 1), 40) << "the top edge";
  EXPECT_GT(countLit(110, 110, 30, 30), 20) << "the diagonal";
  GLint modes[2];
  // GL_POLYGON_MODE returns the front and back modes; both must be back to GL_FILL after the
  // wireframe draw.
  glGetIntegerv(GL_POLYGON_MODE, modes);
  EXPECT_EQ(modes[0], GL_FILL);
  EXPECT_EQ(modes[1], GL_FILL);

  beginFrame();
  m.addVertex(300.5f, 300.5f);  // no index names it; drawVertices still shows it
  m.drawVertices();
  // Five points: the square's four corners and the unindexed vertex.
  EXPECT_EQ(countLit(0, 0, 400, 400), 5);
  EXPECT_EQ(readPixel(300, 300), (Rgba{255, 255, 255, 255}));
  // drawFaces still builds only the two indexed triangles.
  EXPECT_EQ(assemble([&] { m.drawFaces(); }).polygons, 2);
}

TEST_F(Mesh, ATextureAndACanvasMapOntoAMeshTheSameWayRound) {
  // Red, green over blue, white: once as texels (rows top first), once drawn into a canvas,
  // whose texture GL holds bottom row first.
  const unsigned char texels[] = {255, 0, 0,   255, 0,   255, 0,   255,
                                  0,   0, 255, 255, 255, 255, 255, 255};
  ofTexture tex;
  // Loaded from rows top first, like the fixed-function texture above.
  ASSERT_TRUE(tex.loadData(texels, 2, 2, GL_RGBA));
  tex.setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
  ofFbo canvas;
  ASSERT_TRUE(canvas.allocate(2, 2));
  canvas.begin();
  const ofColor quadrants[4] = {ofColor(255, 0, 0), ofColor(0, 255, 0), ofColor(0, 0, 255),
                                ofColor(255, 255, 255)};
  for (int i = 0; i < 4; i++) {
    ofSetColor(quadrants[i]);
    // Quadrant i sits at (i % 2, i / 2): red (0, 0), green (1, 0), blue (0, 1), white (1, 1), the
    // same layout as the texels.
    ofRect(static_cast<float>(i % 2), static_cast<float>(i / 2), 1, 1);
  }
  canvas.end();
  // Nearest filtering on both textures keeps each quarter of the square to one texel.
  canvas.getTexture().setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
  ofSetColor(255, 255, 255);

  ofMesh m;
  addIndexedSquare(m, 100, 100, 100);
  for (const auto& [u, v] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
    m.addTexCoord(static_cast<float>(u), static_cast<float>(v));
  // The same mesh and coordinates through each texture: both must put red top-left.
  for (ofTexture* t : {&tex, &canvas.getTexture()}) {
    beginFrame();
    t->bind();
    m.draw();
    t->unbind();
    // The pointer comparison only labels the failure messages.
    const bool isCanvas = t != &tex;
    EXPECT_EQ(readPixel(125, 125), (Rgba{255, 0, 0, 255})) << "canvas " << isCanvas;
    EXPECT_EQ(readPixel(175, 125), (Rgba{0, 255, 0, 255})) << "canvas " << isCanvas;
    EXPECT_EQ(readPixel(125, 175), (Rgba{0, 0, 255, 255})) << "canvas " << isCanvas;
    EXPECT_EQ(readPixel(175, 175), (Rgba{255, 255, 255, 255})) << "canvas " << isCanvas;
  }
}
