// The render target: the window, measured once a display pass, or the canvases begun on it.

#include "ofRenderTarget.h"

#include "ofGraphicsDetail.h"

namespace {

// Module state of the render target.
void (*windowSizeOf)(int&, int&) = nullptr;  // the runner's, once linked in
bool inWindowPass = false;                   // between beginWindowPass and endWindowPass
int passWidth = 0;                           // the window's size measured for this pass
int passHeight = 0;
constexpr int kMaxCanvases = 16;        // nesting deeper than this is a runaway begin()
ofRenderTarget canvases[kMaxCanvases];  // the canvases begun, innermost last
int numCanvases = 0;                    // canvases on the stack
int canvasesLost = 0;                   // pushes beyond the stack, popped without effect

}  // namespace

ofRenderTarget ofGetRenderTarget() {
  if (numCanvases > 0) return canvases[numCanvases - 1];
  ofRenderTarget window;
  if (inWindowPass) {
    window.kind = OF_RENDER_TARGET_WINDOW;
    window.width = passWidth;
    window.height = passHeight;
  } else if (windowSizeOf) {
    window.kind = OF_RENDER_TARGET_WINDOW;
    windowSizeOf(window.width, window.height);
  }
  return window;
}

namespace ofGraphicsDetail {

void setWindowSizeSource(void (*source)(int& width, int& height)) { windowSizeOf = source; }

void windowSize(int& width, int& height) {
  width = height = 0;
  if (windowSizeOf) windowSizeOf(width, height);
}

void beginWindowPass(int width, int height) {
  inWindowPass = true;
  passWidth = width;
  passHeight = height;
}

void endWindowPass() { inWindowPass = false; }

void pushCanvasTarget(int width, int height, unsigned int framebuffer) {
  if (numCanvases == kMaxCanvases) {
    canvasesLost++;
    return;
  }
  ofRenderTarget& canvas = canvases[numCanvases++];
  canvas.kind = OF_RENDER_TARGET_CANVAS;
  canvas.width = width;
  canvas.height = height;
  canvas.framebuffer = framebuffer;
}

void popCanvasTarget() {
  if (canvasesLost > 0) {
    canvasesLost--;
  } else if (numCanvases > 0) {
    numCanvases--;
  }
}

}  // namespace ofGraphicsDetail
