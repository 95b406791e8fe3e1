#define GL_GLEXT_PROTOTYPES 1
#include <cstring>

#include "ofConstants.h"
#include "ofPlatform.h"
#include "ofTexture.h"
#include "ofVideoDecoder.h"

namespace ofVideoDetail {

Upload::Upload() : texture_(std::make_unique<ofTexture>()) {}

Upload::~Upload() { release(); }

void Upload::release() {
  if (!ofPlatformHasGLContext()) {
    pbo_ = 0;
    return;
  }
  if (pbo_) glDeleteBuffers(1, &pbo_);
  pbo_ = 0;
  texture_->clear();
}

void Upload::load(const unsigned char* rgb, int w, int h) {
  if (!rgb || !ofPlatformHasGLContext()) return;
  if (!texture_->isAllocated() || texture_->getWidth() != w || texture_->getHeight() != h) {
    texture_->clear();
    texture_->loadData(rgb, w, h, GL_RGB);
    return;
  }
  GLint boundTexture = 0, boundUnpack = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
  glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &boundUnpack);
  if (!pbo_) glGenBuffers(1, &pbo_);
  const GLsizeiptr bytes = GLsizeiptr(w) * h * 3;
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, pbo_);
  glBufferData(GL_PIXEL_UNPACK_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  void* dst = glMapBufferRange(GL_PIXEL_UNPACK_BUFFER, 0, bytes,
                               GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
  if (dst) {
    std::memcpy(dst, rgb, size_t(bytes));
    glUnmapBuffer(GL_PIXEL_UNPACK_BUFFER);
    glBindTexture(GL_TEXTURE_2D, texture_->getTextureId());
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, GLuint(boundTexture));
  }
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, GLuint(boundUnpack));
}

}  // namespace ofVideoDetail
