// Saving the drawing area to a PNG file through libpng.

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ofGraphics.h"
#include "ofGraphicsDetail.h"
#include "ofPlatform.h"
#include "ofRenderTarget.h"
#include "ofUtils.h"

namespace ofGraphicsDetail {
// Reads a w x h block of the currently bound read framebuffer into target, bottom row first. With
// the default framebuffer bound (binding 0) it reads the back buffer when double-buffered and the
// front one otherwise, then restores the previous read buffer. Pack state is pushed and popped, so
// the caller's own settings survive.
void readDrawnPixels(int x, int y, int w, int h, GLenum format, int alignment, void* target) {
  GLint canvas = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &canvas);
  GLint previousRead = GL_BACK;
  glGetIntegerv(GL_READ_BUFFER, &previousRead);
  GLboolean doubleBuffered = GL_TRUE;
  glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
  if (!canvas) glReadBuffer(doubleBuffered ? GL_BACK : GL_FRONT);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  // With no row length and no skips, rows lie back to back, each w pixels padded to alignment.
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glReadPixels(x, y, w, h, format, GL_UNSIGNED_BYTE, target);
  glPopClientAttrib();
  if (!canvas) glReadBuffer(static_cast<GLenum>(previousRead));
}

// Reads with alignment 1, so each row is exactly w*channels bytes, then swaps rows in place. With
// h=4 it swaps rows 0 and 3, then 1 and 2; an odd middle row stays; h of 0 or 1 swaps nothing.
void readDrawnPixelsTopDown(int x, int y, int w, int h, GLenum format, int channels,
                            unsigned char* target) {
  readDrawnPixels(x, y, w, h, format, 1, target);
  const size_t stride = static_cast<size_t>(w) * static_cast<size_t>(channels);
  std::vector<unsigned char> row(stride);
  for (int top = 0, bottom = h - 1; top < bottom; top++, bottom--) {
    unsigned char* a = target + static_cast<size_t>(top) * stride;
    unsigned char* b = target + static_cast<size_t>(bottom) * stride;
    std::memcpy(row.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, row.data(), stride);
  }
}
}  // namespace ofGraphicsDetail

// Returns true only when libpng wrote the whole image and the file closed with no stream error.
bool ofSaveScreen(const std::string& given) {
  const std::string path = ofToDataPath(given);
  if (!ofPlatformHasGLContext()) {
    ofLog(OF_LOG_ERROR, "ofSaveScreen called before ofSetupOpenGL: call ofSetupOpenGL first");
    return false;
  }
  const ofRenderTarget target = ofGetRenderTarget();
  const int w = target.width;
  const int h = target.height;
  if (w <= 0 || h <= 0) {
    ofLog(OF_LOG_ERROR, "ofSaveScreen: nothing to save, the drawing area is %d x %d", w, h);
    return false;
  }

  // Three bytes a pixel at alignment 1 leaves no padding. With w=100 a row is 300 bytes, and
  // pixels holds 300*h.
  const size_t stride = static_cast<size_t>(w) * 3;
  std::vector<png_byte> pixels(stride * static_cast<size_t>(h));
  ofGraphicsDetail::readDrawnPixels(0, 0, w, h, GL_RGB, 1, pixels.data());

  // A file we create and fail to finish is removed; one that was there is not
  // (it may be no ordinary file at all).
  struct stat before;
  // Any stat failure, not only a missing file, counts as not existing.
  const bool existed = stat(path.c_str(), &before) == 0;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    ofLog(OF_LOG_ERROR, "ofSaveScreen: cannot write %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGB;
  // A negative stride: OpenGL's rows run bottom-up, a picture file's top-down.
  bool ok = png_image_write_to_stdio(&image, file, 0, pixels.data(),
                                     -static_cast<png_int_32>(stride), nullptr) != 0;
  // When ok is false this holds libpng's reason.
  std::string reason = image.message;
  png_image_free(&image);
  // A failed flush along the way leaves only the error flag behind.
  const bool streamFailed = std::ferror(file) != 0;
  // A close or stream error only turns success into failure; an earlier libpng failure keeps its
  // own message.
  if ((std::fclose(file) != 0 || streamFailed) && ok) {
    ok = false;
    reason = std::strerror(errno);
  }
  if (!ok) {
    if (!existed) std::remove(path.c_str());
    ofLog(OF_LOG_ERROR, "ofSaveScreen: cannot write %s: %s", path.c_str(), reason.c_str());
  }
  return ok;
}
