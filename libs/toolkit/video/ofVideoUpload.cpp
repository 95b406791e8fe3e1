// Straight from memory into the texture: on this machine's renderer (Mesa's
// llvmpipe) a pixel buffer made the upload slower, not faster (1080p RGB, 300
// frames uploaded and not drawn, under load: 20.5 fps through an orphaned
// buffer, 36.7 fps straight), since the driver copies the buffer once more.

#include "ofConstants.h"
#include "ofPlatform.h"
#include "ofTexture.h"
#include "ofVideoDetail.h"

namespace ofVideoDetail {

Upload::Upload() : texture_(std::make_unique<ofTexture>()) {}

Upload::~Upload() { release(); }

void Upload::release() {
  if (ofPlatformHasGLContext()) texture_->clear();
}

void Upload::load(const unsigned char* rgb, int w, int h) {
  if (!rgb || !ofPlatformHasGLContext()) return;
  if (texture_->isAllocated() && (texture_->getWidth() != w || texture_->getHeight() != h))
    texture_->clear();
  texture_->loadData(rgb, w, h, GL_RGB);
}

}  // namespace ofVideoDetail
