// The off-screen canvas: a framebuffer object with a colour texture and a
// depth renderbuffer (GL 3.0 or ARB_framebuffer_object; Mesa has both).

#define GL_GLEXT_PROTOTYPES 1

#include "ofFbo.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "ofConstants.h"
#include "ofGraphics.h"
#include "ofGraphicsDetail.h"
#include "ofPlatform.h"
#include "ofUtils.h"

namespace {

// Shared by every ofFbo, so only one canvas can be drawn into at a time. begin() sets it and end()
// clears it; allocate(), draw() and the destructor compare it with this.
const ofFbo* drawingInto = nullptr;  // the canvas between begin() and end()

bool hasFramebufferObjects() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (version && std::atoi(version) >= 3) return true;
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return extensions && std::strstr(extensions, "GL_ARB_framebuffer_object");
}

// glGetError returns one pending flag per call, so it loops until none is left. The single
// glGetError in allocate() then reports only errors raised after this point.
void clearErrors() {
  while (glGetError() != GL_NO_ERROR) {
  }
}

}  // namespace

ofFbo::ofFbo() = default;

ofFbo::~ofFbo() {
  // Ending first puts back the window's framebuffer, viewport and matrices and clears drawingInto.
  // Otherwise drawingInto would point at a destroyed object, and every later begin() would refuse.
  if (drawingInto == this) end();
  release();
}

// GL names are deleted only while a context exists; without one, only the fields are reset. Zeroed
// fields make isAllocated() false and the sizes 0.
void ofFbo::release() {
  if (framebuffer && ofPlatformHasGLContext()) {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depth);
  }
  colour.clear();
  framebuffer = depth = 0;
  width = height = 0;
}

bool ofFbo::allocate(int w, int h) {
  if (!ofPlatformHasGLContext()) {
    ofLog(OF_LOG_ERROR, "ofFbo::allocate called before the window is open: call it in setup");
    return false;
  }
  // Reallocating here would release the framebuffer that is bound for drawing.
  if (drawingInto == this) {
    ofLog(OF_LOG_ERROR, "ofFbo::allocate: called between begin() and end(); call end() first");
    return false;
  }
  if (!hasFramebufferObjects()) {
    ofLog(OF_LOG_ERROR, "ofFbo::allocate: this GL has no framebuffer objects (GL 3.0 needed)");
    return false;
  }
  GLint maxTexture = 0, maxRenderbuffer = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
  // The colour texture and the depth renderbuffer must both fit, so the smaller limit bounds each
  // side. For example, limits of 16384 and 8192 allow 1 to 8192.
  const int maxSide = maxTexture < maxRenderbuffer ? maxTexture : maxRenderbuffer;
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
    ofLog(OF_LOG_ERROR, "ofFbo::allocate: %d x %d is no size for a canvas (1 to %d a side)", w, h,
          maxSide);
    return false;
  }

  // The steps below change these bindings. They are saved here and put back afterwards, so
  // allocating in setup or in the middle of drawing leaves the current target as it was.
  GLint previousTexture = 0, previousRenderbuffer = 0, previousFramebuffer = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
  glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRenderbuffer);
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
  clearErrors();

  // Built in a local and moved into colour only after everything succeeds, so a failure keeps any
  // canvas already there.
  ofTexture texture;
  if (!texture.make(w, h, GL_RGBA8, "ofFbo::allocate")) return false;
  texture.bottomUp = true;  // GL draws rows bottom-up
  const GLuint tex = texture.getTextureId();
  GLuint rb = 0, fb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glGenFramebuffers(1, &fb);
  glBindFramebuffer(GL_FRAMEBUFFER, fb);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
  // Checked while fb is bound; only a complete framebuffer is cleared.
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) {
    // Transparent black, whatever the clear colour is.
    GLfloat clearColour[4];
    // The current clear colour is read and put back after the clear, so the caller's clear colour
    // is unchanged.
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
  glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
  // Read after the bindings are restored, so it catches any error raised since clearErrors(), the
  // restores included.
  const GLenum error = glGetError();
  // On failure the new framebuffer and renderbuffer are deleted, and the local texture is never
  // moved into colour.
  if (status != GL_FRAMEBUFFER_COMPLETE || error != GL_NO_ERROR) {
    glDeleteFramebuffers(1, &fb);
    glDeleteRenderbuffers(1, &rb);
    ofLog(OF_LOG_ERROR,
          "ofFbo::allocate: the GL could not make a %d x %d canvas (status 0x%x, "
          "error 0x%x)",
          w, h, status, error);
    return false;
  }
  // The old canvas is released only now, after the new one has proved complete and error-free.
  release();
  framebuffer = fb;
  colour = std::move(texture);
  depth = rb;
  width = w;
  height = h;
  return true;
}

bool ofFbo::isAllocated() const { return framebuffer != 0; }
int ofFbo::getWidth() const { return width; }
int ofFbo::getHeight() const { return height; }

void ofFbo::begin() {
  if (!framebuffer) {
    ofLog(OF_LOG_ERROR, "ofFbo::begin: the canvas is not allocated, call allocate(w, h) first");
    return;
  }
  if (drawingInto) {
    ofLog(OF_LOG_ERROR, "ofFbo::begin: %s is being drawn into already; call end() first",
          drawingInto == this ? "this canvas" : "another canvas");
    return;
  }
  // These are the values end() restores. Both matrices are read directly, without changing the
  // matrix mode.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &savedFramebuffer);
  glGetIntegerv(GL_VIEWPORT, savedViewport);
  glGetIntegerv(GL_MATRIX_MODE, &savedMatrixMode);
  glGetFloatv(GL_PROJECTION_MATRIX, savedProjection);
  glGetFloatv(GL_MODELVIEW_MATRIX, savedModelview);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  ofSetupScreen(width, height);
  // end() undoes these two calls with setCanvasBlending(false) and popCanvasTarget().
  ofGraphicsDetail::setCanvasBlending(true);
  ofGraphicsDetail::pushCanvasTarget(width, height, framebuffer);
  // Set last, after every early return, so a refused begin() leaves no canvas marked as being
  // drawn into.
  drawingInto = this;
}

void ofFbo::end() {
  // Only the canvas that called begin() may end, so an unmatched end() cannot restore values saved
  // by another canvas.
  if (drawingInto != this) {
    ofLog(OF_LOG_ERROR, "ofFbo::end: this canvas is not being drawn into; call begin() first");
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(savedFramebuffer));
  glViewport(savedViewport[0], savedViewport[1], savedViewport[2], savedViewport[3]);
  // glLoadMatrixf acts on the current mode, so each matrix is loaded in its own mode. The saved
  // mode is restored last.
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(savedProjection);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(savedModelview);
  glMatrixMode(static_cast<GLenum>(savedMatrixMode));
  ofGraphicsDetail::setCanvasBlending(false);
  ofGraphicsDetail::popCanvasTarget();
  drawingInto = nullptr;
}

void ofFbo::draw(float x, float y) {
  // Draws at full size: a 640 x 480 canvas covers 640 x 480 from (x, y).
  draw(x, y, static_cast<float>(width), static_cast<float>(height));
}

void ofFbo::draw(float x, float y, float w, float h) {
  // An unallocated canvas draws nothing and logs nothing, unlike begin().
  if (!framebuffer) return;
  if (drawingInto == this) {
    ofLog(OF_LOG_ERROR, "ofFbo::draw: a canvas cannot be drawn into itself; call end() first");
    return;
  }
  colour.draw(x, y, w, h);
}

ofTexture& ofFbo::getTexture() { return colour; }
const ofTexture& ofFbo::getTexture() const { return colour; }

bool ofFbo::readToImage(ofImage& image) const {
  if (!framebuffer) {
    ofLog(OF_LOG_ERROR, "ofFbo::readToImage: the canvas is not allocated, call allocate first");
    return false;
  }
  // Four bytes a pixel (RGBA). For example, 640 x 480 needs 1,228,800 bytes. With nothrow, a
  // failed allocation logs an error and returns false instead of throwing.
  const size_t stride = static_cast<size_t>(width) * 4;
  std::unique_ptr<unsigned char[]> rows(new (std::nothrow) unsigned char[stride * height]);
  if (!rows) {
    ofLog(OF_LOG_ERROR, "ofFbo::readToImage: not enough memory for %d x %d pixels", width, height);
    return false;
  }
  GLint previous = 0;
  // Only the read binding is switched and restored, so a draw target set by begin() stays as it
  // is.
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  ofGraphicsDetail::readDrawnPixelsTopDown(0, 0, width, height, GL_RGBA, 4, rows.get());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
  // setFromPixels copies the rows, so the buffer can be freed when rows goes out of scope; its
  // size checks can still fail.
  return image.setFromPixels(rows.get(), width, height, OF_IMAGE_COLOR_ALPHA);
}
