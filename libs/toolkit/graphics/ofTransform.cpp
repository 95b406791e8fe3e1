// The two stacks of the drawing module: the transform (OpenGL's model-view
// stack) and the style (a stack of ofStyle records of our own).

#include <cmath>

#include "ofGraphics.h"
#include "ofGraphicsDetail.h"
#include "ofUtils.h"
#include "ofUtilsDetail.h"

namespace {

// Module state of the style stack.
constexpr int kMaxStyles = 32;  // saved styles at most
struct SavedStyle {
  ofStyle style;     // the style at the push
  bool circleBuilt;  // whether a circle table existed then
};
SavedStyle savedStyles[kMaxStyles];  // the stack, bottom first
int numSavedStyles = 0;              // styles on it

// The stack depths are asked of GL rather than counted, so raw glPushMatrix
// calls in a sketch cannot put a count out of step.
GLint modelviewDepth(GLenum which) {
  GLint depth = 0;
  glGetIntegerv(which, &depth);
  return depth;
}

}  // namespace

// ---- transforms -----------------------------------------------------------

void ofPushMatrix() {
  if (modelviewDepth(GL_MODELVIEW_STACK_DEPTH) >= modelviewDepth(GL_MAX_MODELVIEW_STACK_DEPTH)) {
    ofLog(OF_LOG_ERROR,
          "ofPushMatrix: the transform stack is full (%d deep); pop each push with ofPopMatrix",
          modelviewDepth(GL_MAX_MODELVIEW_STACK_DEPTH));
    return;
  }
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
}

void ofPopMatrix() {
  // Depth 1 is the screen set-up's own matrix: there is nothing pushed.
  if (modelviewDepth(GL_MODELVIEW_STACK_DEPTH) <= 1) {
    ofLog(OF_LOG_ERROR, "ofPopMatrix: no transform to restore; call ofPushMatrix first");
    return;
  }
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void ofTranslate(float x, float y) { ofTranslate(x, y, 0.0f); }

void ofTranslate(float x, float y, float z) {
  if (!ofUtilsDetail::allFinite({x, y, z})) {
    ofLog(OF_LOG_ERROR, "ofTranslate: coordinates must be finite numbers; nothing moved");
    return;
  }
  glTranslatef(x, y, z);
}

void ofRotate(float degrees) { ofRotate(degrees, 0.0f, 0.0f, 1.0f); }

void ofRotate(float degrees, float ax, float ay, float az) {
  if (!ofUtilsDetail::allFinite({degrees, ax, ay, az})) {
    ofLog(OF_LOG_ERROR, "ofRotate: angle and axis must be finite numbers; nothing turned");
    return;
  }
  if (ax == 0.0f && ay == 0.0f && az == 0.0f) {
    ofLog(OF_LOG_ERROR, "ofRotate: the axis (0, 0, 0) has no direction; give a non-zero axis");
    return;
  }
  glRotatef(degrees, ax, ay, az);
}

void ofScale(float sx, float sy) { ofScale(sx, sy, 1.0f); }

void ofScale(float sx, float sy, float sz) {
  if (!ofUtilsDetail::allFinite({sx, sy, sz})) {
    ofLog(OF_LOG_ERROR, "ofScale: factors must be finite numbers; nothing scaled");
    return;
  }
  glScalef(sx, sy, sz);
}

// ---- style stack ------------------------------------------------------------

void ofPushStyle() {
  if (numSavedStyles == kMaxStyles) {
    ofLog(OF_LOG_ERROR,
          "ofPushStyle: the style stack is full (%d deep); pop each push with "
          "ofPopStyle",
          kMaxStyles);
    return;
  }
  savedStyles[numSavedStyles++] = {ofGetStyle(), ofGraphicsDetail::circleTableBuilt()};
}

void ofPopStyle() {
  if (numSavedStyles == 0) {
    ofLog(OF_LOG_ERROR, "ofPopStyle: no style to restore; call ofPushStyle first");
    return;
  }
  const SavedStyle& saved = savedStyles[--numSavedStyles];
  const ofStyle& s = saved.style;

  ofSetColor(s.color);
  if (s.bFill)
    ofFill();
  else
    ofNoFill();
  ofSetLineWidth(s.lineWidth);
  if (s.blending)
    ofEnableAlphaBlending();
  else
    ofDisableAlphaBlending();
  if (s.smoothing)
    ofEnableSmoothing();
  else
    ofDisableSmoothing();
  ofSetRectMode(s.rectMode);

  // Before the first circle the style says 20 while no table exists; once one
  // was built in between, the way back is the table the first circle builds.
  const int resolution = saved.circleBuilt ? s.circleResolution : 22;
  if (ofGraphicsDetail::circleTableBuilt() && resolution != ofGetStyle().circleResolution)
    ofSetCircleResolution(resolution);
}

// ---- the frame's own bracket -----------------------------------------------

// A push left open by draw() would pile up frame after frame until the stack
// is full; the window marks both depths before draw() and closes what is
// left above them after it, so each frame starts as documented.
namespace ofGraphicsDetail {

StackDepths markStackDepths() { return {modelviewDepth(GL_MODELVIEW_STACK_DEPTH), numSavedStyles}; }

void closeStacksAbove(const StackDepths& mark) {
  static bool matrixWarned = false, styleWarned = false;
  const int extraMatrices = modelviewDepth(GL_MODELVIEW_STACK_DEPTH) - mark.matrix;
  if (extraMatrices > 0) {
    if (!matrixWarned)
      ofLog(OF_LOG_WARNING,
            "ofPushMatrix: draw() left %d transform level%s open; the frame closes %s. Pop each "
            "push with ofPopMatrix",
            extraMatrices, extraMatrices == 1 ? "" : "s", extraMatrices == 1 ? "it" : "them");
    matrixWarned = true;
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_MODELVIEW);
    for (int i = 0; i < extraMatrices; i++) glPopMatrix();
    glMatrixMode(static_cast<GLenum>(mode));
  }
  // The current style carries over between frames, as always: only the
  // saved levels go.
  const int extraStyles = numSavedStyles - mark.style;
  if (extraStyles > 0) {
    if (!styleWarned)
      ofLog(OF_LOG_WARNING,
            "ofPushStyle: draw() left %d style level%s open; the frame drops %s and keeps the "
            "current style. Pop each push with ofPopStyle",
            extraStyles, extraStyles == 1 ? "" : "s", extraStyles == 1 ? "it" : "them");
    styleWarned = true;
    numSavedStyles = mark.style;
  }
}

}  // namespace ofGraphicsDetail
