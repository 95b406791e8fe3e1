// Arbitrary bytes as GLSL through ofShader's compile-and-report path, in a
// real OpenGL context: compiled as one stage or split into two, linked, then
// bound, given uniforms, drawn with and ended. Checks that nothing crashes,
// that no GL error is left and that no program stays bound. Input layout: a
// control byte (which stages; where a split falls), then the source.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ofMain.h"

namespace {

ofAppGlutWindow window;

[[noreturn]] void fail(const char* what, long value) {
  std::fprintf(stderr, "fuzz_shader: %s (%ld)\n", what, value);
  std::abort();
}

void check(const char* where) {
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) fail(where, static_cast<long>(error));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ofSetupOpenGL(&window, 64, 64, OF_SCREEN_WINDOW);
  ofSetupScreen();
  // The reports are built either way; printing each would only slow the run.
  ofSetLogLevel(OF_LOG_FATAL_ERROR);
  check("GL error after setup");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const uint8_t control = in.ConsumeIntegral<uint8_t>();
  const std::string source = in.ConsumeRemainingBytesAsString();

  ofShader shader;
  bool ok = false;
  switch (control & 3) {
    case 0:
      ok = shader.setupShaderFromSource(GL_FRAGMENT_SHADER, source);
      break;
    case 1:
      ok = shader.setupShaderFromSource(GL_VERTEX_SHADER, source);
      break;
    default: {
      // Both stages, split where the control byte says.
      const size_t at = source.empty() ? 0 : (control >> 2) * source.size() / 64;
      ok = shader.setupShaderFromSource(GL_VERTEX_SHADER, source.substr(0, at));
      ok = shader.setupShaderFromSource(GL_FRAGMENT_SHADER, source.substr(at)) || ok;
      break;
    }
  }
  check("GL error after compiling");
  if (ok) shader.linkProgram();
  check("GL error after linking");
  shader.setUniform1f("time", 1.5f);
  shader.setUniform4f("colour", 1, 0, 0, 1);
  shader.setUniform1i("tex0", 0);
  shader.begin();
  shader.setUniform2f("resolution", 64, 64);
  ofRect(0, 0, 64, 64);
  shader.end();
  check("GL error after drawing");
  GLint program = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  if (program != 0) fail("a program stays bound", program);
  return 0;
}
