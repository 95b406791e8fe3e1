// ofVboMesh in the real context: the same pixels as the plain mesh, what each
// draw uploads as the mesh changes, copies with buffers of their own, and
// instanced drawing through gl_InstanceID.

#define GL_GLEXT_PROTOTYPES 1  // shader programs and buffer bindings
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "gl_fixture.h"

namespace {

// A grid of w x h squares of side s from (x, y), indexed, one colour per vertex.
void addGrid(ofMesh& m, float x, float y, int w, int h, float s) {
  // Starting the indices at the current vertex count lets a second grid be added to a mesh that
  // already holds vertices and still point at its own vertices.
  const unsigned base = static_cast<unsigned>(m.getNumVertices());
  // Builds (w + 1) x (h + 1) vertices row by row, so a 20 x 10 grid has 21 * 11 = 231 vertices.
  for (int j = 0; j <= h; j++)
    for (int i = 0; i <= w; i++) {
      m.addVertex(x + i * s, y + j * s);
      // The red channel runs from 40 at i = 0 to 240 at i = w, and green does the same down the
      // rows, so each vertex's colour depends on where it sits.
      m.addColor(ofColor(40 + 200 * i / w, 40 + 200 * j / h, 128));
    }
  // Row j starts at j * (w + 1). For example, with w = 2, at(1, 1) is base + 4.
  const auto at = [&](int i, int j) { return base + static_cast<unsigned>(j * (w + 1) + i); };
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++) {
      // Each square is split along its diagonal into two triangles, giving six indices per square:
      // a 20 x 10 grid has 1200 indices.
      m.addTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
      m.addTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
}

// Starts at -1, so a query that sets nothing cannot pass for "nothing bound" (0).
GLint bound(GLenum binding) {
  GLint b = -1;
  glGetIntegerv(binding, &b);
  return b;
}

class VboMesh : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the window, draws in white, and drains any GL errors left from before, so TearDown
    // sees only errors this test raised.
    beginFrame();
    ofSetColor(255, 255, 255);
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  // Every test must end with no GL error and with no array or element buffer left bound by a draw.
  void TearDown() override {
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(bound(GL_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(bound(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
  }
};

TEST_F(VboMesh, AStaticMeshIsUploadedOnceAndDrawsAsThePlainMesh) {
  ofMesh plain;
  addGrid(plain, 10, 10, 20, 10, 10);
  plain.draw();
  // The plain mesh's pixels are the reference. The 20 x 10 grid of side 10 from (10, 10) covers
  // 200 x 100 pixels.
  const std::vector<Rgba> expected = readRect(0, 0, 300, 200);
  ASSERT_EQ(countLit(0, 0, 300, 200), 200 * 100);

  ofVboMesh vbo(plain);
  EXPECT_EQ(vbo.getNumUploads(), 0u) << "nothing before the first draw";
  for (int frame = 0; frame < 10; frame++) {
    beginFrame();
    vbo.draw();
  }
  EXPECT_EQ(readRect(0, 0, 300, 200), expected);
  // Ten draws of an unchanged mesh still upload only once.
  EXPECT_EQ(vbo.getNumUploads(), 3u) << "vertices, colours and indices, once";
  // 231 vertices at 12 bytes of position plus 4 of colour give 3696 bytes, and 1200 indices at 4
  // bytes give 4800, for 8496 in all.
  EXPECT_EQ(vbo.getUploadedBytes(), 21u * 11 * (12 + 4) + 20 * 10 * 6 * 4);
  // The draw must turn the colour array back off after using it.
  EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
}

TEST_F(VboMesh, EachDrawUploadsOnlyWhatChanged) {
  ofVboMesh m;
  addGrid(m, 10, 10, 20, 10, 10);  // 231 vertices, 1200 indices
  m.draw();
  struct Case {
    const char* change;
    std::function<void()> apply;
    std::size_t uploads, bytes;
  };
  // The cases run in order, each on the mesh the previous one left. Frame 0 applies the change and
  // later frames must upload nothing more.
  const Case cases[] = {
      {"nothing", [] {}, 0, 0},
      {"one colour", [&] { m.setColor(0, ofColor(255, 0, 0)); }, 1, 4},
      {"two vertices",
       [&] {
         // Vertices 3 and 5 changed, so the range 3 to 5 goes up, including the unchanged vertex
         // 4.
         m.setVertex(3, ofPoint(40, 12));
         m.setVertex(5, ofPoint(60, 10));
       },
       1, 3 * 12},  // the range from the first to the last
      {"a vertex and an index",
       [&] {
         m.setVertex(1, ofPoint(20, 10));
         // Vertices and indices live in separate buffers, so this change costs two uploads.
         m.setIndex(7, 4);
       },
       2, 12 + 4},
      {"normals for all", [&] { m.computeNormals(); }, 1, 231 * 12},
      {"one normal", [&] { m.setNormal(230, ofPoint(0, 0, 1)); }, 1, 12},
  };
  for (const Case& c : cases) {
    for (int frame = 0; frame < 3; frame++) {
      // The counters only grow, so each frame's uploads are read as the difference from before the
      // draw.
      const std::size_t uploads = m.getNumUploads(), bytes = m.getUploadedBytes();
      if (frame == 0) c.apply();
      beginFrame();
      m.draw();
      EXPECT_EQ(m.getNumUploads() - uploads, frame == 0 ? c.uploads : 0) << c.change;
      EXPECT_EQ(m.getUploadedBytes() - bytes, frame == 0 ? c.bytes : 0) << c.change;
    }
  }
  // What changed is what shows: the first vertex's colour, in the top-left corner.
  const Rgba corner = readPixel(11, 11);
  // The "one colour" case set vertex 0, at (10, 10), to red, and pixel (11, 11) lies beside it.
  EXPECT_GT(corner.r, 200);
  EXPECT_LT(corner.g, 60);
}

TEST_F(VboMesh, GrowingLeavesRoomAndClearUploadsAgain) {
  // Each point sits at a pixel centre, so each one lights exactly one pixel.
  ofVboMesh m(OF_PRIMITIVE_POINTS);
  for (int i = 0; i < 100; i++) m.addVertex(i + 0.5f, 0.5f);
  m.draw();
  // 100 vertices at 12 bytes each.
  EXPECT_EQ(m.getUploadedBytes(), 100u * 12);
  m.addVertex(100.5f, 0.5f);  // past the buffer: a new one with room, filled whole
  m.draw();
  // The running total is 100 + 101 vertices: the grown buffer is refilled from vertex 0.
  EXPECT_EQ(m.getUploadedBytes(), 201u * 12);
  for (int i = 101; i < 150; i++) m.addVertex(i + 0.5f, 0.5f);  // within the room
  m.draw();
  // Only the 49 new vertices go up, since they fit in the room left: 201 + 49 = 250.
  EXPECT_EQ(m.getUploadedBytes(), 250u * 12);
  EXPECT_EQ(countLit(0, 0, 200, 2), 150);

  // After clear, the 10 new vertices count as changed and go up in full: 250 + 10 = 260.
  m.clear();  // rebuilt smaller: all of it is new
  for (int i = 0; i < 10; i++) m.addVertex(i + 0.5f, 5.5f);
  beginFrame();
  m.draw();
  EXPECT_EQ(m.getUploadedBytes(), 260u * 12);
  EXPECT_EQ(countLit(0, 0, 200, 10), 10);
  // The old row of points is gone after the new frame, and all 10 new points are in row 5.
  EXPECT_EQ(countLit(0, 5, 10, 1), 10);
}

TEST_F(VboMesh, UsageIsCheckedAndMakesTheBuffersAnew) {
  ofVboMesh m;
  addGrid(m, 0, 0, 2, 2, 10);
  EXPECT_EQ(m.getUsage(), static_cast<GLenum>(GL_STATIC_DRAW));
  m.draw();
  const std::size_t uploads = m.getNumUploads();
  // GL_TRIANGLES (0x4) is rejected, the static usage is kept, and, as the next draw shows, nothing
  // is uploaded again.
  EXPECT_EQ(logged([&] { m.setUsage(GL_TRIANGLES); }),
            "OF_ERROR: ofVboMesh::setUsage: 0x4 is not a usage; kept 0x88e4. Pass "
            "GL_STATIC_DRAW, GL_DYNAMIC_DRAW or GL_STREAM_DRAW\n");
  m.draw();
  EXPECT_EQ(m.getNumUploads(), uploads);
  m.setUsage(GL_STREAM_DRAW);
  EXPECT_EQ(m.getUsage(), static_cast<GLenum>(GL_STREAM_DRAW));
  m.draw();
  // A valid new usage remakes the buffers, so all three are uploaded once more, doubling the
  // count.
  EXPECT_EQ(m.getNumUploads(), 2 * uploads);
}

TEST_F(VboMesh, CopiesKeepBuffersOfTheirOwn) {
  ofVboMesh a;
  addGrid(a, 0, 0, 4, 4, 10);
  a.draw();
  // The copy is taken after a has uploaded, yet b must still upload its own three buffers.
  ofVboMesh b(a);
  b.setVertex(0, ofPoint(0, 100));  // b's first triangle now reaches down
  beginFrame();
  a.draw();
  // A 4 x 4 grid of side 10 covers 40 x 40 = 1600 pixels.
  EXPECT_EQ(countLit(0, 0, 100, 200), 1600) << "a is as it was";
  beginFrame();
  b.draw();
  EXPECT_GT(countLit(0, 41, 40, 59), 0) << "b draws its own change";
  EXPECT_EQ(b.getNumUploads(), 3u);

  ofVboMesh c(std::move(b));
  // The moved-from mesh is empty. Drawing it must add no GL error, which TearDown checks.
  EXPECT_EQ(b.getNumVertices(), 0u);
  b.draw();  // empty, no buffers: nothing
  beginFrame();
  c.draw();
  EXPECT_EQ(c.getNumUploads(), 0u) << "moved with its buffers, already filled";
  EXPECT_GT(countLit(0, 41, 40, 59), 0);

  ofMesh plain;
  addGrid(plain, 100, 100, 1, 1, 10);
  // A 1 x 1 grid of side 10 lights 100 pixels.
  c = plain;  // the buffers stay, filled anew
  beginFrame();
  c.draw();
  EXPECT_EQ(countLit(0, 0, 300, 300), 100);
  c = a;
  beginFrame();
  c.draw();
  EXPECT_EQ(countLit(0, 0, 300, 300), 1600);
  static_cast<ofMesh&>(c) = plain;  // through the base: the buffers still hear of it
  beginFrame();
  c.draw();
  EXPECT_EQ(countLit(0, 0, 300, 300), 100);
}

TEST_F(VboMesh, BadIndicesAndNaNVerticesDrawWhatIsValid) {
  ofVboMesh m;
  // The grid holds indices 0 to 11, so the added triangle takes indices 12 to 14, and index 14
  // names vertex 9.
  addGrid(m, 0, 0, 2, 1, 20);  // 6 vertices, 4 triangles
  m.addTriangle(0, 1, 9);
  const std::string log = logged([&] {
    beginFrame();
    // Drawn twice, yet the log must hold the error only once.
    m.draw();
    m.draw();
  });
  EXPECT_EQ(log,
            "OF_ERROR: ofMesh::draw: index 14 is 9, past the last vertex (the mesh has 6); the "
            "primitives that use it are not drawn. Add indices below getNumVertices()\n");
  // The 40 x 20 grid lights 800 pixels; the triangle with the bad index adds none.
  EXPECT_EQ(countLit(0, 0, 100, 100), 800);

  // Vertex 5 is the grid's bottom-right corner, at(2, 1) = 3 + 2. Both triangles of the right
  // square, (1, 2, 5) and (1, 5, 4), use it.
  const std::string nanLog = logged([&] { m.setVertex(5, ofPoint(std::nanf(""), 0)); });
  EXPECT_NE(nanLog.find("ofMesh::setVertex: vertex 5 is (nan, 0, 0)"), std::string::npos);
  beginFrame();
  m.draw();
  EXPECT_EQ(countLit(0, 0, 100, 100), 400) << "the two triangles through vertex 5 are gone";
}

TEST_F(VboMesh, DrawInstancedDrawsEveryCopyInOneCall) {
  // Each copy is shifted 20 pixels right per gl_InstanceID. Version 140 still offers the built-in
  // gl_Vertex, gl_Color and matrix.
  const char* vert =
      "#version 140\n"
      "void main() {\n"
      "  vec4 p = gl_Vertex + vec4(20.0 * float(gl_InstanceID), 0.0, 0.0, 0.0);\n"
      "  gl_FrontColor = gl_Color;\n"
      "  gl_Position = gl_ModelViewProjectionMatrix * p; }\n";
  const char* frag = "#version 140\nvoid main() { gl_FragColor = gl_Color; }\n";
  const GLuint p = glCreateProgram();
  // Compiles each stage and shows its info log if it fails. Deleting the shader right after
  // attaching it leaves it alive until the program is deleted.
  for (const auto& [type, src] : {std::pair{GL_VERTEX_SHADER, vert}, {GL_FRAGMENT_SHADER, frag}}) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    char info[512] = "";
    glGetShaderInfoLog(s, sizeof info, nullptr, info);
    EXPECT_EQ(ok, GL_TRUE) << info;
    glAttachShader(p, s);
    glDeleteShader(s);
  }
  glLinkProgram(p);

  ofVboMesh m;
  addGrid(m, 10, 10, 1, 1, 10);
  glUseProgram(p);
  // Ten copies, then a count of 0 that must add nothing to the pixel count below.
  m.drawInstanced(10);
  m.drawInstanced(0);
  const std::string log = logged([&] { m.drawInstanced(-1); });
  glUseProgram(0);
  glDeleteProgram(p);
  EXPECT_EQ(countLit(0, 0, 400, 40), 10 * 100);
  // Copy i covers the 10 x 10 square at x = 10 + 20 * i.
  for (int i = 0; i < 10; i++) EXPECT_EQ(countLit(10 + 20 * i, 10, 10, 10), 100) << i;
  EXPECT_EQ(log,
            "OF_ERROR: ofVboMesh::drawInstanced: a count of -1; nothing drawn. Pass how many "
            "copies to draw\n");
}

}  // namespace
