// GL 1.4 and 2.0 entry points (glBlendFuncSeparate, glUseProgram) come through glext.h.
#define GL_GLEXT_PROTOTYPES 1

#include "ofGraphics.h"

#include <cmath>

#include "ofBitmapFont.h"
#include "ofDrawSink.h"
#include "ofGraphicsDetail.h"
#include "ofPlatform.h"
#include "ofRenderTarget.h"
#include "ofUtils.h"

// Module state of the drawing module, one instance per process.
static float bgColor[4] = {0, 0, 0, 0};  // clear colour, channel / 255
static bool bBakgroundAuto = true;       // the window clears every frame
static float drawMode = OF_FILLED;       // OF_FILLED or OF_OUTLINE
static bool bSmoothHinted = false;       // lines and outlines are smoothed
static ofStyle currentStyle;             // mirror of the style in force
static bool bCanvasAlpha = false;        // drawing into an off-screen canvas

static int cornerMode = OF_RECTMODE_CORNER;  // how ofRect reads its point
static bool bSetupCircle = false;            // the circle table is built
static int numCirclePts = 0;                 // points in the circle table
static float circlePts[1024 * 2];            // unit circle: cos, sin, cos, sin, ...
static float circlePtsScaled[1024 * 2];      // the circle being drawn
static float linePoints[4];                  // the line being drawn
static float rectPoints[8];                  // the rectangle being drawn

// ---- canvas ----------------------------------------------------------------

void ofSetupGraphicDefaults() {
  glEnableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  ofDisableSmoothing();
  ofDisableAlphaBlending();
  ofBackground(200, 200, 200);
  ofSetColor(255, 255, 255, 255);
}

void ofSetupScreen() {
  // A minimised window has no aspect to project: 0 on a side keeps the last projection.
  const ofRenderTarget target = ofGetRenderTarget();
  ofSetupScreen(target.width, target.height);
}

void ofSetupScreen(int w, int h) {
  if (w <= 0 || h <= 0) return;
  const float screenFov = 60.0f;
  const float eyeX = static_cast<float>(w) / 2.0f;
  const float eyeY = static_cast<float>(h) / 2.0f;
  const float halfFov = static_cast<float>(PI * screenFov / 360.0);
  const float theTan = std::tan(halfFov);
  // From this distance a 60 degree view shows exactly h units of z = 0.
  const float dist = eyeY / theTan;
  const float nearDist = dist / 10.0f;
  const float farDist = dist * 10.0f;
  const float aspect = static_cast<float>(w) / static_cast<float>(h);

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(screenFov, aspect, nearDist, farDist);

  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(eyeX, eyeY, dist, eyeX, eyeY, 0.0, 0.0, 1.0, 0.0);

  // y down, origin at the top-left corner.
  glScalef(1, -1, 1);
  glTranslatef(0, static_cast<float>(-h), 0);
}

void ofBackground(int r, int g, int b) {
  bgColor[0] = static_cast<float>(r) / 255.0f;
  bgColor[1] = static_cast<float>(g) / 255.0f;
  bgColor[2] = static_cast<float>(b) / 255.0f;
  bgColor[3] = 1.0f;
  // With automatic clearing the window uses the colour at the next frame.
  if (!ofbClearBg()) {
    glClearColor(bgColor[0], bgColor[1], bgColor[2], bgColor[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
}

void ofBackground(const ofColor& color) {
  ofBackground(static_cast<int>(std::lround(color.r)), static_cast<int>(std::lround(color.g)),
               static_cast<int>(std::lround(color.b)));
}

void ofClear(float r, float g, float b, float a) {
  if (!ofPlatformHasGLContext()) {
    ofLog(OF_LOG_ERROR, "ofClear: no OpenGL context yet; call it from setup, update or draw");
    return;
  }
  const ofColor c(r, g, b, a);
  // The window's clear colour is the background's; keep it for the next frame.
  GLfloat previous[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
  glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearColor(previous[0], previous[1], previous[2], previous[3]);
}

void ofClear(const ofColor& color) { ofClear(color.r, color.g, color.b, color.a); }

void ofSetBackgroundAuto(bool bAuto) { bBakgroundAuto = bAuto; }
bool ofbClearBg() { return bBakgroundAuto; }
float* ofBgColorPtr() { return bgColor; }

// ---- style -----------------------------------------------------------------

static float clampUnit(float q) { return q < 0.0f ? 0.0f : (q >= 1.0f ? 1.0f : q); }

// Opaque: full alpha, whatever alpha was set before.
void ofSetColor(int _r, int _g, int _b) { ofSetColor(_r, _g, _b, 255); }

void ofSetColor(int _r, int _g, int _b, int _a) {
  const float r = clampUnit(static_cast<float>(_r) / 255.0f);
  const float g = clampUnit(static_cast<float>(_g) / 255.0f);
  const float b = clampUnit(static_cast<float>(_b) / 255.0f);
  const float a = clampUnit(static_cast<float>(_a) / 255.0f);
  currentStyle.color.r = r * 255.0f;
  currentStyle.color.g = g * 255.0f;
  currentStyle.color.b = b * 255.0f;
  currentStyle.color.a = a * 255.0f;
  glColor4f(r, g, b, a);
}

void ofSetColor(int hexColor) {
  ofSetColor((hexColor >> 16) & 0xFF, (hexColor >> 8) & 0xFF, hexColor & 0xFF);
}

void ofSetColor(const ofColor& color) {
  // Channels are kept as given, fractions included; the constructors clamped them.
  const ofColor c(color.r, color.g, color.b, color.a);
  currentStyle.color = c;
  glColor4f(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

void ofFill() {
  drawMode = OF_FILLED;
  currentStyle.bFill = true;
}

void ofNoFill() {
  drawMode = OF_OUTLINE;
  currentStyle.bFill = false;
}

void ofSetLineWidth(float lineWidth) {
  glLineWidth(lineWidth);
  currentStyle.lineWidth = lineWidth;
}

// Inside an off-screen canvas the alpha channel adds up on its own terms, so a canvas
// cleared opaque stays opaque; the window keeps the one blend function for all channels.
static void applyBlendFunc() {
  if (bCanvasAlpha) {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void ofEnableAlphaBlending() {
  glEnable(GL_BLEND);
  applyBlendFunc();
  currentStyle.blending = true;
}

void ofDisableAlphaBlending() {
  glDisable(GL_BLEND);
  currentStyle.blending = false;
}

void ofEnableSmoothing() {
  bSmoothHinted = true;
  currentStyle.smoothing = true;
}

void ofDisableSmoothing() {
  bSmoothHinted = false;
  currentStyle.smoothing = false;
}

void ofSetRectMode(int mode) {
  cornerMode = mode;
  currentStyle.rectMode = mode;
}

void ofSetLineJoin(ofLineJoin join) { currentStyle.lineJoin = join; }
void ofSetLineCap(ofLineCap cap) { currentStyle.lineCap = cap; }
void ofSetMiterLimit(float limit) {
  if (!(limit >= 1.0f) || !std::isfinite(limit)) {
    ofLog(OF_LOG_ERROR, "ofSetMiterLimit: the limit must be at least 1 (it was %g); unchanged",
          static_cast<double>(limit));
    return;
  }
  currentStyle.miterLimit = limit;
}
const ofStyle& ofGetStyle() { return currentStyle; }

// Saves the blend and smoothing state so a smoothed primitive leaves
// blending as the caller had it.
static void startSmoothing() {
  // Settled before the push, or the pop would switch texturing back on.
  ofGraphicsDetail::endTextureBatch();
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_BLEND);
  applyBlendFunc();
}

static void endSmoothing() { glPopAttrib(); }

// ---- primitives ------------------------------------------------------------

static void drawVertexArray(const float* points, GLenum mode, int count) {
  ofGraphicsDetail::endTextureBatch();
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, points);
  glDrawArrays(mode, 0, count);
}

void ofLine(float x1, float y1, float x2, float y2) {
  if (ofCurrentDrawSink) ofSinkLine(x1, y1, x2, y2);
  if (bSmoothHinted) startSmoothing();
  linePoints[0] = x1;
  linePoints[1] = y1;
  linePoints[2] = x2;
  linePoints[3] = y2;
  drawVertexArray(linePoints, GL_LINES, 2);
  if (bSmoothHinted) endSmoothing();
}

void ofRect(float x, float y, float w, float h) {
  const bool smooth = bSmoothHinted && drawMode == OF_OUTLINE;
  if (smooth) startSmoothing();
  if (cornerMode == OF_RECTMODE_CORNER) {
    rectPoints[0] = x;
    rectPoints[1] = y;
    rectPoints[2] = x + w;
    rectPoints[3] = y;
    rectPoints[4] = x + w;
    rectPoints[5] = y + h;
    rectPoints[6] = x;
    rectPoints[7] = y + h;
  } else {
    rectPoints[0] = x - w / 2.0f;
    rectPoints[1] = y - h / 2.0f;
    rectPoints[2] = x + w / 2.0f;
    rectPoints[3] = y - h / 2.0f;
    rectPoints[4] = x + w / 2.0f;
    rectPoints[5] = y + h / 2.0f;
    rectPoints[6] = x - w / 2.0f;
    rectPoints[7] = y + h / 2.0f;
  }
  drawVertexArray(rectPoints, drawMode == OF_FILLED ? GL_TRIANGLE_FAN : GL_LINE_LOOP, 4);
  if (ofCurrentDrawSink)
    ofSinkRect(rectPoints[0], rectPoints[1], rectPoints[4] - rectPoints[0],
               rectPoints[5] - rectPoints[1]);
  if (smooth) endSmoothing();
}

void ofSetCircleResolution(int res) {
  if (res > 1023) res = 1024;
  if (res < 1) res = 1;
  if (res <= 1 || res == numCirclePts) return;

  numCirclePts = res;
  currentStyle.circleResolution = res;

  // The angle is accumulated in single precision, step by step, and each
  // point taken in double from that float angle.
  const float angleAdder = static_cast<float>(2.0 * PI / res);
  float angle = 0.0f;
  for (int i = 0; i < res; i++) {
    circlePts[i * 2] = static_cast<float>(std::cos(static_cast<double>(angle)));
    circlePts[i * 2 + 1] = static_cast<float>(std::sin(static_cast<double>(angle)));
    angle += angleAdder;
  }
  bSetupCircle = true;
}

static void setupCircle() { ofSetCircleResolution(22); }

void ofCircle(float x, float y, float radius) {
  if (!bSetupCircle) setupCircle();
  const bool smooth = bSmoothHinted && drawMode == OF_OUTLINE;
  if (smooth) startSmoothing();
  for (int i = 0; i < numCirclePts; i++) {
    circlePtsScaled[i * 2] = circlePts[i * 2] * radius + x;
    circlePtsScaled[i * 2 + 1] = circlePts[i * 2 + 1] * radius + y;
  }
  drawVertexArray(circlePtsScaled, drawMode == OF_FILLED ? GL_TRIANGLE_FAN : GL_LINE_LOOP,
                  numCirclePts);
  // A coarse resolution is the shape the sketch wants (a hexagon), a fine one a circle.
  if (ofCurrentDrawSink && numCirclePts < 12)
    ofSinkPolygon(circlePtsScaled, numCirclePts, true, true);
  else if (ofCurrentDrawSink)
    ofSinkEllipse(x, y, radius * 2, radius * 2, true);
  if (smooth) endSmoothing();
}

// ---- text ------------------------------------------------------------------

void ofDrawBitmapString(std::string textString, float x, float y) {
  ofGraphicsDetail::endTextureBatch();  // glBitmap's fragments are textured too
  if (ofCurrentDrawSink) ofSinkBitmapText(textString, x, y);
  // Pixel-store state is set once per string, not per glyph.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, 0);
  glPixelStorei(GL_UNPACK_LSB_FIRST, 0);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Under lighting the raster colour would be lit and the lighting program would shade the
  // glyphs (to nothing, having no normal): a label is drawn flat, and lighting put back.
  const bool lit = glIsEnabled(GL_LIGHTING);
  GLint program = 0;
  if (lit) {
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glUseProgram(0);
    glDisable(GL_LIGHTING);
  }

  const size_t len = textString.size();
  float yOffset = 0;
  const float fontSize = 8.0f;

  glRasterPos2f(x, y);
  for (size_t c = 0; c < len; c++) {
    const signed char ch = static_cast<signed char>(textString[c]);
    if (ch == '\n') {
      // 13.6 pixels a line, kept in a float; each line starts on a whole pixel.
      yOffset = static_cast<float>(yOffset + fontSize * 1.7);
      glRasterPos2f(x, y + static_cast<float>(static_cast<int>(yOffset)));
    } else if (ch > 31) {
      ofDrawBitmapCharacter(ch);
    }
  }

  if (lit) {
    glEnable(GL_LIGHTING);
    glUseProgram(static_cast<GLuint>(program));
  }
  glPopClientAttrib();
}

// ---- shared with the stacks, shapes and canvas (ofTransform.cpp, ofShapes.cpp, ofFbo.cpp)

namespace ofGraphicsDetail {
void beginSmoothing() { startSmoothing(); }
void finishSmoothing() { endSmoothing(); }
bool circleTableBuilt() { return bSetupCircle; }
void setCanvasBlending(bool inCanvas) {
  bCanvasAlpha = inCanvas;
  if (currentStyle.blending) applyBlendFunc();
}
}  // namespace ofGraphicsDetail

// ---- pictures in batches -----------------------------------------------------
// Consecutive textured quads share one texturing state: the first saves what it
// finds, the next drawing of another kind puts it back.
namespace {
struct TextureBatch {
  bool open = false;
  bool wasEnabled = false;
  GLint previousBinding = 0;
  GLint previousEnv = GL_MODULATE;
};
TextureBatch textureBatch;
}  // namespace

namespace ofGraphicsDetail {
void beginTexturedDraw(unsigned int texture) {
  if (!textureBatch.open) {
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &textureBatch.previousBinding);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &textureBatch.previousEnv);
    textureBatch.wasEnabled = glIsEnabled(GL_TEXTURE_2D);
    if (textureBatch.previousEnv != GL_MODULATE)
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    textureBatch.open = true;
  }
  // Both are no-ops for GL when nothing changed, and right when the sketch's own
  // GL changed them in between.
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
}

void endTextureBatch() {
  if (!textureBatch.open) return;
  textureBatch.open = false;
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textureBatch.previousBinding));
  if (textureBatch.previousEnv != GL_MODULATE)
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureBatch.previousEnv);
  if (!textureBatch.wasEnabled) glDisable(GL_TEXTURE_2D);
}
}  // namespace ofGraphicsDetail

void ofResetGLState() { ofGraphicsDetail::endTextureBatch(); }
