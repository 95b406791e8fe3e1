// A GL texture of the toolkit's own.

#define GL_GLEXT_PROTOTYPES 1

#include "ofTexture.h"

#include <memory>
#include <new>
#include <vector>

#include "ofGraphics.h"
#include "ofGraphicsDetail.h"
#include "ofPlatform.h"
#include "ofRenderTarget.h"
#include "ofTextureQuad.h"
#include "ofUtils.h"

namespace {

// GL keeps error flags until they are read, so this drains every queued one; a later glGetError
// then reports only calls made after it, and a stale error from earlier drawing cannot fail
// make(), upload() or the setters.
void clearErrors() {
  while (glGetError() != GL_NO_ERROR) {
  }
}

// The pixel format GL expects beside an internal format when there are no pixels to give.
GLenum externalFormatOf(int internal) {
  // Luminance, alpha and RGB forms, sized or not, map to their base format; anything else,
  // including unknown values, gets GL_RGBA. Whether the internal format is accepted is left to
  // glTexImage2D's error in make().
  switch (internal) {
    case GL_LUMINANCE:
    case GL_LUMINANCE8:
      return GL_LUMINANCE;
    case GL_ALPHA:
    case GL_ALPHA8:
      return GL_ALPHA;
    case GL_RGB:
    case GL_RGB8:
    case GL_RGB16F:
    case GL_RGB32F:
      return GL_RGB;
    default:
      return GL_RGBA;
  }
}

// For example, GL_RGB gives GL_RGB8. Any other value gives GL_RGBA8, though upload() rejects other
// values before calling this.
GLint internalFormatFor(int glFormat) {
  return glFormat == GL_LUMINANCE ? GL_LUMINANCE8 : glFormat == GL_RGB ? GL_RGB8 : GL_RGBA8;
}

// Binds on unit 0 for a moment, and puts the old binding back.
class BindForWork {
 public:
  // The picture batch is ended before the current binding is read, so the destructor puts back the
  // binding the batch restored rather than the batch's texture.
  explicit BindForWork(GLuint texture) {
    ofGraphicsDetail::endTextureBatch();
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture);
  }
  // As a scope guard it restores the binding on every exit from the scope, early returns included.
  ~BindForWork() { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous)); }

 private:
  GLint previous = 0;
};

bool hasContext(const char* call) {
  if (ofPlatformHasGLContext()) return true;
  ofLog(OF_LOG_ERROR, "%s called before the window is open: call it in setup or later", call);
  return false;
}

}  // namespace

ofTexture::ofTexture() = default;

// The in-class initialisers run first, so the clear() inside the assignment sees id 0 and deletes
// nothing.
ofTexture::ofTexture(const ofTexture& other) { *this = other; }

ofTexture& ofTexture::operator=(const ofTexture& other) {
  if (this == &other) return *this;
  // The old texture is released first, so on any early return below this object is left empty.
  clear();
  // A source without a texture, or a call without a context, gives an empty copy.
  if (!other.id || !ofPlatformHasGLContext()) return *this;
  // Through memory, as floats, so every format keeps its texels.
  std::vector<float> texels;
  try {
    // The cast to size_t comes before the multiplication so the count cannot overflow int; for
    // example, 256 x 256 gives 262144 floats, 1 MiB.
    texels.resize(static_cast<size_t>(other.width) * other.height * 4);
  } catch (const std::bad_alloc&) {
    ofLog(OF_LOG_ERROR, "ofTexture copy: not enough memory for %d x %d texels", other.width,
          other.height);
    return *this;
  }
  // These defaults match what make() sets.
  GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR, wrapS = GL_CLAMP_TO_EDGE,
        wrapT = GL_CLAMP_TO_EDGE;
  {
    BindForWork bound(other.id);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    // Pack state is pushed and set so the rows land tightly in the vector; float RGBA rows are 16
    // bytes a texel, so 4-byte alignment adds no padding. The pop puts back the caller's pack
    // settings.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // Only level 0 is read; the smaller levels are rebuilt below instead of copied.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
    glPopClientAttrib();
  }
  // Same size and internal format as the source. If make() fails this object stays empty, since it
  // was cleared above.
  if (!make(other.width, other.height, other.internalFormat, "ofTexture copy")) return *this;
  BindForWork bound(id);
  // GL converts the floats into the new texture's internal format.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_FLOAT, texels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
  // Any other min filter is a mipmap form, which needs levels the new texture lacks; rebuilding
  // them from level 0 keeps it complete for sampling.
  if (minFilter != GL_LINEAR && minFilter != GL_NEAREST) glGenerateMipmap(GL_TEXTURE_2D);
  // The texels were copied row for row, so the orientation is unchanged.
  bottomUp = other.bottomUp;
  return *this;
}

// The members start at their defaults, so clear() in the assignment frees nothing.
ofTexture::ofTexture(ofTexture&& other) noexcept { *this = std::move(other); }

ofTexture& ofTexture::operator=(ofTexture&& other) noexcept {
  if (this == &other) return *this;
  // This object's own texture is freed before it takes the other's.
  clear();
  id = other.id;
  width = other.width;
  height = other.height;
  internalFormat = other.internalFormat;
  bottomUp = other.bottomUp;
  // With id 0 the source's clear() and destructor delete nothing, so the texture has one owner.
  // Its internalFormat and bottomUp keep their values.
  other.id = 0;
  other.width = other.height = 0;
  return *this;
}

ofTexture::~ofTexture() { clear(); }

void ofTexture::clear() {
  // Without a context (after the window closed) the texture went with it.
  if (id && ofPlatformHasGLContext()) {
    // An open picture batch may have this texture bound, so it is ended before the name is
    // deleted.
    ofGraphicsDetail::endTextureBatch();
    glDeleteTextures(1, &id);
  }
  id = 0;
  width = height = 0;
  internalFormat = 0;
  bottomUp = false;
}

// The texture is built in `fresh` and adopted only after GL reports no error, so a failing call
// leaves the current texture as it was.
bool ofTexture::make(int w, int h, int format, const char* call) {
  if (!hasContext(call)) return false;
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  // For example, with a limit of 8192, 9000 x 10 is rejected before anything is made.
  if (w <= 0 || h <= 0 || w > maxSize || h > maxSize) {
    ofLog(OF_LOG_ERROR, "%s: %d x %d is no size for a texture (1 to %d a side)", call, w, h,
          maxSize);
    return false;
  }
  // So that the check after glTexImage2D sees only this texture's errors.
  clearErrors();
  GLuint fresh = 0;
  glGenTextures(1, &fresh);
  {
    BindForWork bound(fresh);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Zeroed texels: GL leaves a texture made without data undefined.
    std::vector<unsigned char> zeros(static_cast<size_t>(w) * h * 4);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Tight, unskipped unpacking makes GL read the buffer from its first byte; push and pop put
    // back the caller's unpack state.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, externalFormatOf(format), GL_UNSIGNED_BYTE,
                 zeros.data());
    glPopClientAttrib();
  }
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) {
    glDeleteTextures(1, &fresh);
    ofLog(OF_LOG_ERROR,
          "%s: the GL could not make a %d x %d texture of format 0x%x (GL error 0x%x); use "
          "GL_RGBA, GL_RGB, GL_LUMINANCE or a sized form of them",
          call, w, h, static_cast<unsigned>(format), error);
    return false;
  }
  // The old texture is released only now, on success.
  clear();
  id = fresh;
  width = w;
  height = h;
  internalFormat = format;
  return true;
}

bool ofTexture::allocate(int w, int h, int glInternalFormat) {
  return make(w, h, glInternalFormat, "ofTexture::allocate");
}

bool ofTexture::upload(const unsigned char* pixels, int w, int h, int glFormat, const char* call,
                       const std::string& name) {
  // The ": " after the name appears only when a name is given.
  const char* sep = name.empty() ? "" : ": ";
  if (glFormat != GL_LUMINANCE && glFormat != GL_RGB && glFormat != GL_RGBA) {
    ofLog(OF_LOG_ERROR,
          "%s: %s%sformat 0x%x is not one it takes: use GL_LUMINANCE, GL_RGB or "
          "GL_RGBA",
          call, name.c_str(), sep, static_cast<unsigned>(glFormat));
    return false;
  }
  if (!pixels) {
    ofLog(OF_LOG_ERROR, "%s: %s%sthe pixels are a null pointer", call, name.c_str(), sep);
    return false;
  }
  // An allocated texture of another size is rejected, not reallocated; an unallocated one gets an
  // 8-bit texture of the matching base format below.
  if (id && (w != width || h != height)) {
    ofLog(OF_LOG_ERROR,
          "%s: %s%s%d x %d pixels do not fit the %d x %d texture; allocate(%d, %d) first", call,
          name.c_str(), sep, w, h, width, height, w, h);
    return false;
  }
  if (!id && !make(w, h, internalFormatFor(glFormat), call)) return false;
  clearErrors();
  {
    BindForWork bound(id);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Alignment 1 because rows are tightly packed: a 3-pixel RGB row is 9 bytes, which the default
    // alignment of 4 would read as 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    // The whole texture is filled from its origin; GL converts from glFormat when allocate() chose
    // another internal format.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, static_cast<GLenum>(glFormat), GL_UNSIGNED_BYTE,
                    pixels);
    glPopClientAttrib();
  }
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) {
    ofLog(OF_LOG_ERROR, "%s: %s%sthe GL could not fill the %d x %d texture (GL error 0x%x)", call,
          name.c_str(), sep, w, h, error);
    return false;
  }
  bottomUp = false;
  return true;
}

bool ofTexture::loadData(const unsigned char* pixels, int w, int h, int glFormat) {
  // upload() checks the context only when it calls make(); an allocated texture would otherwise go
  // straight to GL calls.
  if (!hasContext("ofTexture::loadData")) return false;
  return upload(pixels, w, h, glFormat, "ofTexture::loadData", "");
}

bool ofTexture::loadScreenData(int x, int y, int w, int h) {
  if (!hasContext("ofTexture::loadScreenData")) return false;
  // What is drawn into: the window, or the canvas begun.
  const ofRenderTarget target = ofGetRenderTarget();
  const int surfaceW = target.width, surfaceH = target.height;
  // Written as x > surfaceW - w so that x + w cannot overflow; for example, an 800-wide surface
  // and w 200 allow x from 0 to 600.
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x > surfaceW - w || y > surfaceH - h) {
    ofLog(OF_LOG_ERROR,
          "ofTexture::loadScreenData: the rectangle %d, %d, %d x %d is not inside the %d x %d "
          "being drawn",
          x, y, w, h, surfaceW, surfaceH);
    return false;
  }
  // A texture of the right size but another format is kept as it is.
  if ((!id || w != width || h != height) && !make(w, h, GL_RGBA, "ofTexture::loadScreenData"))
    return false;
  clearErrors();
  {
    BindForWork bound(id);
    // GL's window y counts up from the bottom, so the rectangle's top row y becomes GL row
    // surfaceH - y - h; for example, a 600-high surface, y 100 and h 50 give 450.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, surfaceH - y - h, w, h);
  }
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) {
    ofLog(OF_LOG_ERROR, "ofTexture::loadScreenData: the GL could not copy (GL error 0x%x)", error);
    return false;
  }
  // GL's rows run bottom-up.
  bottomUp = true;
  return true;
}

void ofTexture::draw(float x, float y) const {
  // An unallocated texture has size 0, and the four-argument draw returns at once.
  draw(x, y, static_cast<float>(width), static_cast<float>(height));
}

void ofTexture::draw(float x, float y, float w, float h) const {
  if (!id || !ofPlatformHasGLContext()) return;
  // The flag lets the quad turn a bottom-up texture's rows so it appears upright.
  ofDrawTextureQuad(id, x, y, w, h, bottomUp);
}

void ofTexture::bind(int unit) const {
  if (!id) {
    ofLog(OF_LOG_ERROR, "ofTexture::bind: the texture is not allocated, call allocate first");
    return;
  }
  GLint units = 0;
  glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);  // the fixed-function units
  GLint combined = 0;
  glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &combined);
  // Units up to the combined image limit can be bound for shaders; only the lower fixed-function
  // units get enabling and a texture matrix below.
  if (unit < 0 || unit >= combined) {
    ofLog(OF_LOG_ERROR, "ofTexture::bind: unit %d does not exist (0 to %d)", unit, combined - 1);
    return;
  }
  // The batch is ended so it puts back unit 0's state before this binding replaces it.
  ofGraphicsDetail::endTextureBatch();
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, id);
  if (unit < units) {
    glEnable(GL_TEXTURE_2D);
    GLint mode = GL_MODELVIEW;
    // The matrix mode is saved so the caller's mode is restored after the texture matrix is
    // loaded.
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_TEXTURE);
    // Every bind loads the identity, replacing any texture matrix the caller had set on this unit.
    glLoadIdentity();
    if (bottomUp) {
      // Translating then scaling maps t to 1 - t; for example, t 0.25 samples at 0.75, so
      // coordinate 0 reaches GL's last row, the picture's top.
      glTranslatef(0, 1, 0);
      glScalef(1, -1, 1);
    }
    glMatrixMode(static_cast<GLenum>(mode));
  }
  // Whichever unit was active before, unit 0 is active afterwards.
  glActiveTexture(GL_TEXTURE0);
}

// The texture's id is not checked; whatever is bound on the unit is unbound.
void ofTexture::unbind(int unit) const {
  GLint units = 0, combined = 0;
  glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
  glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &combined);
  if (unit < 0 || unit >= combined) {
    ofLog(OF_LOG_ERROR, "ofTexture::unbind: unit %d does not exist (0 to %d)", unit, combined - 1);
    return;
  }
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, 0);
  if (unit < units) {
    glDisable(GL_TEXTURE_2D);
    // bind() loaded the identity for a top-down texture, so only a flip needs undoing.
    if (bottomUp) {
      GLint mode = GL_MODELVIEW;
      glGetIntegerv(GL_MATRIX_MODE, &mode);
      glMatrixMode(GL_TEXTURE);
      glLoadIdentity();
      glMatrixMode(static_cast<GLenum>(mode));
    }
  }
  glActiveTexture(GL_TEXTURE0);
}

int ofTexture::getWidth() const { return width; }
int ofTexture::getHeight() const { return height; }
bool ofTexture::isAllocated() const { return id != 0; }
unsigned int ofTexture::getTextureId() const { return id; }
bool ofTexture::isBottomUp() const { return bottomUp; }

void ofTexture::setTextureWrap(int wrapS, int wrapT) {
  if (!id) {
    ofLog(OF_LOG_ERROR,
          "ofTexture::setTextureWrap: the texture is not allocated, call allocate "
          "first");
    return;
  }
  clearErrors();
  BindForWork bound(id);
  // The old values are kept so a rejected pair can be put back: with a valid wrapS and an invalid
  // wrapT, GL would otherwise have changed S alone.
  GLint oldS = 0, oldT = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &oldS);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &oldT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
  // clearErrors() above leaves only the two glTexParameteri calls in this check.
  if (glGetError() != GL_NO_ERROR) {
    // Both or neither.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, oldS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, oldT);
    ofLog(OF_LOG_ERROR,
          "ofTexture::setTextureWrap: 0x%x, 0x%x is no wrapping; use "
          "GL_CLAMP_TO_EDGE, GL_REPEAT or GL_MIRRORED_REPEAT",
          static_cast<unsigned>(wrapS), static_cast<unsigned>(wrapT));
  }
}

void ofTexture::setTextureMinMagFilter(int minFilter, int magFilter) {
  if (!id) {
    ofLog(OF_LOG_ERROR,
          "ofTexture::setTextureMinMagFilter: the texture is not allocated, call "
          "allocate first");
    return;
  }
  clearErrors();
  BindForWork bound(id);
  GLint oldMin = 0, oldMag = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &oldMin);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &oldMag);
  // A mipmap min filter is accepted here even before generateMipmap() has made the levels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
  if (glGetError() != GL_NO_ERROR) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, oldMin);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, oldMag);
    ofLog(OF_LOG_ERROR,
          "ofTexture::setTextureMinMagFilter: 0x%x, 0x%x are no filters; use "
          "GL_NEAREST or GL_LINEAR (a mipmap form for the first)",
          static_cast<unsigned>(minFilter), static_cast<unsigned>(magFilter));
  }
}

void ofTexture::generateMipmap() {
  if (!id) {
    ofLog(OF_LOG_ERROR,
          "ofTexture::generateMipmap: the texture is not allocated, call allocate "
          "first");
    return;
  }
  BindForWork bound(id);
  // The levels are built from level 0's current texels.
  glGenerateMipmap(GL_TEXTURE_2D);
}
