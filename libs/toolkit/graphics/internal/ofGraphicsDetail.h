#pragma once

// What the drawing layer's own files, and the layers above it, call in its insides; not
// installed. Each declaration names the file that defines it.

#include "ofConstants.h"

namespace ofGraphicsDetail {

// ---- ofRenderTarget.cpp: what is being drawn into

// How the window is measured; the runner installs it (its ofGetWidth and ofGetHeight), so
// this layer never includes the runner, and the window asks it too, so that a window the
// runner was given in its place (tests do) is the one measured.
void setWindowSizeSource(void (*windowSize)(int& width, int& height));
// The window's size as the runner reports it; 0 x 0 before one is installed.
void windowSize(int& width, int& height);
// The window's display pass: its size, measured once, holds until the pass ends.
void beginWindowPass(int width, int height);
void endWindowPass();
// An off-screen canvas takes the drawing until it is popped; canvases nest.
void pushCanvasTarget(int width, int height, unsigned int framebuffer);
void popCanvasTarget();

// ---- ofGraphics.cpp

// Line smoothing around one primitive; the blend state is put back after.
void beginSmoothing();
void finishSmoothing();
// Whether ofSetCircleResolution (or a first circle) built the table yet.
bool circleTableBuilt();
// Inside a canvas alpha accumulates on its own terms (see ofFbo::begin).
void setCanvasBlending(bool inCanvas);
// Consecutive pictures share one texturing state; any other drawing ends the batch first,
// putting back the texture binding and environment it found.
void beginTexturedDraw(unsigned int texture);
void endTextureBatch();

// ---- ofSaveScreen.cpp

// Reads what is being drawn: the back buffer of a double-buffered window, or the canvas bound
// for reading. Rows come bottom-up, as GL gives them; the pack state and read buffer are put
// back.
void readDrawnPixels(int x, int y, int w, int h, GLenum format, int alignment, void* target);
// The same with the rows turned top-down, as pictures hold them; @p channels bytes a pixel,
// rows packed.
void readDrawnPixelsTopDown(int x, int y, int w, int h, GLenum format, int channels,
                            unsigned char* target);

// ---- ofTransform.cpp: the frame's bracket around draw()

struct StackDepths {
  int matrix;  // model-view stack depth
  int style;   // saved styles
};
StackDepths markStackDepths();
// Pops what draw() left open above the mark, warning once per kind.
void closeStacksAbove(const StackDepths& mark);

}  // namespace ofGraphicsDetail
