// Arbitrary bytes as a sequence of mesh edits and draws in a real OpenGL
// context, on one plain mesh and one buffer-backed mesh kept across inputs
// (so the buffers' partial uploads and growth are exercised). Input layout:
// a control byte (mode, which mesh), then operations of one byte each with
// their raw operands (floats with NaN, infinities and huge values; indices
// past the end). Checks that no GL error and no buffer binding is left
// behind, that the counts are what was added, and that computed normals are
// unit length whatever the vertices.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ofMain.h"

namespace {

ofAppGlutWindow window;
ofMesh plainMesh;
ofVboMesh vboMesh;
unsigned long inputs = 0;
constexpr unsigned long kFinishEvery = 64;
constexpr std::size_t kMaxVertices = 4096;  // beyond this a mesh starts again

[[noreturn]] void fail(const char* what, double value) {
  std::fprintf(stderr, "fuzz_mesh: %s (%g)\n", what, value);
  std::abort();
}

void checkGl(const char* where) {
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) fail(where, static_cast<double>(error));
  GLint bound = 0;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
  if (bound) fail("array buffer left bound", bound);
  glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
  if (bound) fail("element buffer left bound", bound);
}

float takeFloat(FuzzedDataProvider& in) {
  float f = 0.0f;
  in.ConsumeData(&f, sizeof f);
  return f;
}

ofPoint takePoint(FuzzedDataProvider& in) {
  const float x = takeFloat(in), y = takeFloat(in);
  return ofPoint(x, y, takeFloat(in));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ofSetupOpenGL(&window, 256, 64, OF_SCREEN_WINDOW);
  ofSetupScreen();
  ofSetLogLevel(OF_LOG_FATAL_ERROR);  // every refused index would log a line
  checkGl("GL error after setup");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const uint8_t control = in.ConsumeIntegral<uint8_t>();
  ofMesh& m = control & 8 ? static_cast<ofMesh&>(vboMesh) : plainMesh;
  m.setMode(static_cast<ofPrimitiveMode>((control & 7) % 6));
  if (m.getNumVertices() > kMaxVertices) m.clear();

  while (in.remaining_bytes() > 0) {
    const uint8_t op = in.ConsumeIntegral<uint8_t>();
    const std::size_t before[4] = {m.getNumVertices(), m.getNumColors(), m.getNumNormals(),
                                   m.getNumIndices()};
    switch (op % 12) {
      case 0:
        m.addVertex(takePoint(in));
        if (m.getNumVertices() != before[0] + 1) fail("addVertex count", before[0]);
        break;
      case 1:
        m.addColor(ofColor(in.ConsumeIntegral<uint8_t>(), in.ConsumeIntegral<uint8_t>(),
                           in.ConsumeIntegral<uint8_t>()));
        if (m.getNumColors() != before[1] + 1) fail("addColor count", before[1]);
        break;
      case 2:
        m.addNormal(takePoint(in));
        break;
      case 3:
        m.addTexCoord(takeFloat(in), takeFloat(in));
        break;
      case 4:
        // Mostly near the vertices, sometimes far past them.
        m.addIndex(op & 0x80 ? in.ConsumeIntegral<unsigned>()
                             : in.ConsumeIntegralInRange<unsigned>(0, 64));
        if (m.getNumIndices() != before[3] + 1) fail("addIndex count", before[3]);
        break;
      case 5:
        m.setVertex(in.ConsumeIntegralInRange<std::size_t>(0, before[0] + 1), takePoint(in));
        break;
      case 6:
        m.setIndex(in.ConsumeIntegralInRange<std::size_t>(0, before[3] + 1),
                   in.ConsumeIntegralInRange<unsigned>(0, 64));
        break;
      case 7: {
        // Lines and points have no faces: their normals stay as they were.
        const bool faces = m.getMode() == OF_PRIMITIVE_TRIANGLES ||
                           m.getMode() == OF_PRIMITIVE_TRIANGLE_STRIP ||
                           m.getMode() == OF_PRIMITIVE_TRIANGLE_FAN;
        m.computeNormals(op & 0x80);
        if (!faces) break;
        const std::size_t n = m.getNumNormals();
        if (n != m.getNumVertices()) fail("normals after computeNormals", n);
        for (std::size_t i = 0; i < n; i++) {
          const ofPoint p = m.getNormal(i);
          const double len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
          if (!(std::fabs(len - 1) < 1e-3)) fail("computed normal not unit length", len);
        }
        break;
      }
      case 8:
        m.draw();
        break;
      case 9:
        m.drawWireframe();
        break;
      case 10:
        m.drawVertices();
        break;
      case 11:
        if (&m == &vboMesh)
          vboMesh.drawInstanced(in.ConsumeIntegralInRange<int>(-1, 3));
        else
          m.clear();
        break;
    }
  }
  if (++inputs % kFinishEvery == 0) glFinish();
  checkGl("GL error after the edits and draws");
  return 0;
}
