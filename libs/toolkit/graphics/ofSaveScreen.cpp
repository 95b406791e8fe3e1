// Saving the drawing area to a PNG file through libpng.

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofPlatform.h"
#include "ofUtils.h"

namespace {

// What libpng reported before it gave up; its own handler would print to stderr.
struct PngFailure {
  char message[256] = "";
};

[[noreturn]] void pngError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->message, sizeof failure->message, "%s", message);
  png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// Writes the rows (top first, RGB) to an open file. False, with the reason in
// failure, when libpng gives up. Kept apart so that nothing with a destructor
// lives in the frame that setjmp returns to twice.
bool writePng(FILE* file, int w, int h, const std::vector<png_bytep>& rows, PngFailure& failure) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, pngError, pngWarning);
  if (!png) {
    std::snprintf(failure.message, sizeof failure.message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!info) std::snprintf(failure.message, sizeof failure.message, "out of memory");
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool ofSaveScreen(const std::string& path) {
  if (!ofPlatformHasGLContext()) {
    ofLog(OF_LOG_ERROR, "ofSaveScreen called before ofSetupOpenGL: call ofSetupOpenGL first");
    return false;
  }
  const int w = ofGetWidth();
  const int h = ofGetHeight();
  if (w <= 0 || h <= 0) {
    ofLog(OF_LOG_ERROR, "ofSaveScreen: nothing to save, the drawing area is %d x %d", w, h);
    return false;
  }

  // What is being drawn: the back buffer of a double-buffered window.
  GLint previousRead = GL_BACK;
  glGetIntegerv(GL_READ_BUFFER, &previousRead);
  GLboolean doubleBuffered = GL_TRUE;
  glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
  glReadBuffer(doubleBuffered ? GL_BACK : GL_FRONT);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  const size_t stride = static_cast<size_t>(w) * 3;
  std::vector<png_byte> pixels(stride * static_cast<size_t>(h));
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  glPopClientAttrib();
  glReadBuffer(static_cast<GLenum>(previousRead));

  // OpenGL's rows run bottom-up; a picture file's run top-down.
  std::vector<png_bytep> rows(static_cast<size_t>(h));
  for (int y = 0; y < h; y++) rows[y] = pixels.data() + stride * static_cast<size_t>(h - 1 - y);

  // A file we create and fail to finish is removed; one that was there is not
  // (it may be no ordinary file at all).
  struct stat before;
  const bool existed = stat(path.c_str(), &before) == 0;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    ofLog(OF_LOG_ERROR, "ofSaveScreen: cannot write %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  PngFailure failure;
  bool ok = writePng(file, w, h, rows, failure);
  // A failed flush along the way leaves only the error flag behind.
  const bool streamFailed = std::ferror(file) != 0;
  if ((std::fclose(file) != 0 || streamFailed) && ok) {
    ok = false;
    std::snprintf(failure.message, sizeof failure.message, "%s", std::strerror(errno));
  }
  if (!ok) {
    if (!existed) std::remove(path.c_str());
    ofLog(OF_LOG_ERROR, "ofSaveScreen: cannot write %s: %s", path.c_str(), failure.message);
  }
  return ok;
}
