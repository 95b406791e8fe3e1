/*
 * Opens one GLUT window in main before any test runs, records the GL and style state as it stands
 * then, and gives tests helpers to start a frame, read the back buffer top-down, count lit pixels,
 * count primitives GL assembled in feedback mode and capture what a call logs. attachGlutWindow
 * lets a test drive the window's passes again on the same context without opening a second window.
 * Every readback goes through readRect, which waits for GL to finish first.
 */
#include "gl_fixture.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <iostream>
#include <vector>

static ofAppGlutWindow glutWindow;
static StartupState startup;

std::ostream& operator<<(std::ostream& os, const Rgba& p) {
  return os << "rgba(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}

const StartupState& startupState() { return startup; }

void attachGlutWindow() {
  // Built only so its constructor resets the shared state; it is destroyed on return.
  ofAppGlutWindow reset;  // its constructor resets the shared window state
  // One object for the whole run; its setupOpenGL does nothing, so no second window opens.
  static AttachedGlutWindow attached;
  ofSetupOpenGL(&attached, kWinW, kWinH, OF_SCREEN_WINDOW);
  attached.setWindowShape(kWinW, kWinH);  // the size a freshly opened window records
}

void pumpEvents() {
  for (int i = 0; i < 20; i++) glutMainLoopEvent();
}

void beginFrame() {
  // What the window does after each draw(): texturing kept on by pictures goes back.
  ofResetGLState();
  glViewport(0, 0, ofGetWidth(), ofGetHeight());
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ofSetupScreen();
}

std::vector<Rgba> readRect(int x, int y, int w, int h) {
  glFinish();
  std::vector<Rgba> raw(static_cast<size_t>(w) * h);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  const int H = ofGetHeight();
  // Screen y counts from the top, GL rows from the bottom: with a height of 768, y = 10 and h = 1
  // read GL row 757.
  glReadPixels(x, H - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL rows run bottom-up; return them top-down.
  std::vector<Rgba> out(raw.size());
  for (int row = 0; row < h; row++)
    for (int col = 0; col < w; col++) out[row * w + col] = raw[(h - 1 - row) * w + col];
  return out;
}

Rgba readPixel(int x, int y) { return readRect(x, y, 1, 1)[0]; }

int countLit(int x, int y, int w, int h) {
  int n = 0;
  // Alpha is ignored; any non-zero colour channel counts as lit.
  for (const Rgba& p : readRect(x, y, w, h)) n += (p.r | p.g | p.b) != 0;
  return n;
}

Assembled assemble(const std::function<void()>& draw) {
  // If a draw overflows these 65536 floats, glRenderMode returns a negative count and the loop
  // below counts nothing.
  static std::vector<GLfloat> buf(1 << 16);
  glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_2D, buf.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const int n = glRenderMode(GL_RENDER);
  Assembled a;
  for (int i = 0; i < n;) {
    const int token = static_cast<int>(buf[i++]);
    if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      a.lines++;
      // A line token is followed by two 2-D vertices, four floats.
      i += 4;
    } else if (token == GL_POLYGON_TOKEN) {
      a.polygons++;
      // A polygon token is followed by a vertex count, then two floats per vertex: a triangle
      // skips 1 + 6.
      i += 1 + 2 * static_cast<int>(buf[i]);
    } else {
      a.other++;
      // A pass-through token carries one value; the other tokens here carry one 2-D vertex.
      i += token == GL_PASS_THROUGH_TOKEN ? 1 : 2;
    }
  }
  return a;
}

const float* vertexArray() {
  GLvoid* p = nullptr;
  glGetPointerv(GL_VERTEX_ARRAY_POINTER, &p);
  return static_cast<const float*>(p);
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ofSetupOpenGL(&glutWindow, kWinW, kWinH, OF_SCREEN_WINDOW);
  // Finishes the window set-up ofRunApp would do, without entering its loop.
  glutWindow.initializeWindow();  // as ofRunApp does; the tests drive the passes

  // Taken before any test draws, so tests can compare against the untouched state.
  glGetFloatv(GL_CURRENT_COLOR, startup.color);
  startup.blend = glIsEnabled(GL_BLEND);
  startup.vertexArray = glIsEnabled(GL_VERTEX_ARRAY);
  startup.normalArray = glIsEnabled(GL_NORMAL_ARRAY);
  startup.colorArray = glIsEnabled(GL_COLOR_ARRAY);
  startup.texCoordArray = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
  for (int i = 0; i < 4; i++) startup.bg[i] = ofBgColorPtr()[i];
  startup.clearAuto = ofbClearBg();
  startup.style = ofGetStyle();

  // Lets the window map and configure before the first test reads pixels.
  pumpEvents();
  return RUN_ALL_TESTS();
}

std::string logged(const std::function<void()>& call) {
  testing::internal::CaptureStdout();
  call();
  // Flushed so output still buffered in stdout is part of the capture.
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}
