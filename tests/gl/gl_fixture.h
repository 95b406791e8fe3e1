#pragma once

// One real GLUT window with its OpenGL context (Mesa on Xvfb), opened once
// for the whole test program, and helpers to draw a frame and read back
// what it put in the framebuffer.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ofMain.h"

constexpr int kWinW = 1024;
constexpr int kWinH = 768;

struct Rgba {
  uint8_t r, g, b, a;
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
std::ostream& operator<<(std::ostream& os, const Rgba& p);

// The state right after the window was opened, before any test ran.
struct StartupState {
  float color[4];
  bool blend, vertexArray, normalArray, colorArray, texCoordArray;
  float bg[4];
  bool clearAuto;
  ofStyle style;
};
const StartupState& startupState();

// Re-points the runner at the shared GLUT window without opening another,
// with the window's state reset as a new window object has it.
class AttachedGlutWindow : public ofAppGlutWindow {
 public:
  void setupOpenGL(int, int, int) override {}
};
void attachGlutWindow();

// Processes pending window-system events (map, configure, expose).
void pumpEvents();

// Starts a frame as the window's display pass does: viewport, clear to
// black, pixel projection. Then draw, then read back.
void beginFrame();

// Pixels of the back buffer in screen coordinates (origin top-left).
Rgba readPixel(int x, int y);
std::vector<Rgba> readRect(int x, int y, int w, int h);

// What a call wrote to the log (standard output).
std::string logged(const std::function<void()>& call);

// Counts pixels of the rectangle that differ from black.
int countLit(int x, int y, int w, int h);

// What GL assembled from one draw, captured in feedback mode (nothing is
// rasterized meanwhile).
struct Assembled {
  int lines = 0;
  int polygons = 0;
  int other = 0;
};
Assembled assemble(const std::function<void()>& draw);

// The client-side array the last primitive handed to GL.
const float* vertexArray();
