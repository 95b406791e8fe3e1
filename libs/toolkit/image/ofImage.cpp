// Pictures: pixels in memory and the texture that draws them.

#define GL_GLEXT_PROTOTYPES 1  // GL_READ_FRAMEBUFFER_BINDING

#include "ofImage.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "ofGraphics.h"
#include "ofGraphicsDetail.h"
#include "ofImageLoaders.h"
#include "ofPlatform.h"
#include "ofRenderTarget.h"
#include "ofUtils.h"

namespace {

// Bytes a pixel: grey 1, colour with alpha 4, and any other value 3. setFromPixels rejects unknown
// types before relying on this.
int channelsOf(ofImageType type) {
  return type == OF_IMAGE_GRAYSCALE ? 1 : type == OF_IMAGE_COLOR_ALPHA ? 4 : 3;
}

// Maps a decoder's channel count back to a type: 1 is grey, 4 is colour with alpha, and any other
// count is OF_IMAGE_COLOR.
ofImageType typeOf(int channels) {
  return channels == 1 ? OF_IMAGE_GRAYSCALE : channels == 4 ? OF_IMAGE_COLOR_ALPHA : OF_IMAGE_COLOR;
}

// Rounds to the nearest byte and clamps: 127.4 gives 127, 127.5 gives 128, 300 gives 255, and -3
// gives 0. The negated comparison is false for NaN, which therefore gives 0.
unsigned char toByte(float v) {
  if (!(v > 0.0f)) return 0;  // NaN too
  if (v >= 255.0f) return 255;
  return static_cast<unsigned char>(v + 0.5f);
}

// Returns the lowercased text after the last dot, or "" when there is no dot or the dot is in a
// directory name. "a.b/pic" gives "", "Pic.PNG" gives "png", and "pic." gives "".
std::string lowerExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot + 1);
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return ext;
}

// One axis of a resampling: for each target pixel, the source pixels and their weights.
struct Tap {
  // Index of a source pixel along the axis.
  int source;
  // That pixel's share; the weights of one target pixel sum to 1 in both branches.
  float weight;
};
std::vector<std::vector<Tap>> resampleTaps(int from, int to) {
  std::vector<std::vector<Tap>> taps(static_cast<size_t>(to));
  const double scale = static_cast<double>(from) / to;
  for (int d = 0; d < to; d++) {
    auto& list = taps[static_cast<size_t>(d)];
    if (to <= from) {
      // Shrinking: the mean of the source pixels the target covers.
      const double a = d * scale, b = (d + 1) * scale;
      for (int s = static_cast<int>(a); s < from && s < b; s++) {
        const double overlap = std::min(b, s + 1.0) - std::max(a, static_cast<double>(s));
        if (overlap > 0) list.push_back({s, static_cast<float>(overlap / (b - a))});
      }
    } else {
      // Enlarging: linear between the two nearest pixel centres.
      double f = (d + 0.5) * scale - 0.5;
      // Enlarging 2 to 4 (scale 0.5): f is -0.25, clamped to 0, giving {0:1}. Then f = 0.25 gives
      // {0:0.75, 1:0.25}, f = 0.75 gives {0:0.25, 1:0.75}, and f = 1.25 is clamped to 1, giving
      // {1:1}. The clamp and the t > 0 test keep every tap inside the source.
      f = std::max(0.0, std::min(f, from - 1.0));
      const int s0 = static_cast<int>(f);
      const float t = static_cast<float>(f - s0);
      list.push_back({s0, 1.0f - t});
      if (t > 0.0f) list.push_back({std::min(s0 + 1, from - 1), t});
    }
  }
  return taps;
}

}  // namespace

ofImage::ofImage() = default;

ofImage::ofImage(const ofImage& other) { *this = other; }

// Copies exactly width x height x channels bytes. A copy of an empty picture empties this one. The
// texture is not copied; it is marked stale and made again from the pixels when next needed. If
// the plain new throws, this picture is unchanged.
ofImage& ofImage::operator=(const ofImage& other) {
  if (this == &other) return *this;
  if (!other.pixels) {
    clear();
    return *this;
  }
  const size_t n = static_cast<size_t>(other.width) * other.height * channelsOf(other.type);
  std::unique_ptr<unsigned char[]> copy(new unsigned char[n]);
  std::memcpy(copy.get(), other.pixels.get(), n);
  pixels = std::move(copy);
  width = other.width;
  height = other.height;
  type = other.type;
  textureStale = true;
  return *this;
}

ofImage::ofImage(ofImage&& other) noexcept { *this = std::move(other); }

// Clears this picture first, then takes the pixels, the texture and its staleness. The source is
// left 0 x 0 with no pixels.
ofImage& ofImage::operator=(ofImage&& other) noexcept {
  if (this == &other) return *this;
  clear();
  width = other.width;
  height = other.height;
  type = other.type;
  pixels = std::move(other.pixels);
  texture = std::move(other.texture);
  textureType = other.textureType;
  textureStale = other.textureStale;
  other.width = other.height = 0;
  other.textureStale = false;
  return *this;
}

ofImage::~ofImage() { clear(); }

// textureStale is reset because there are no pixels left to upload.
void ofImage::clear() {
  texture.clear();
  pixels.reset();
  width = height = 0;
  type = OF_IMAGE_COLOR;
  textureStale = false;
}

int ofImage::getWidth() const { return width; }
int ofImage::getHeight() const { return height; }
ofImageType ofImage::getImageType() const { return type; }
bool ofImage::isAllocated() const { return pixels != nullptr; }
unsigned char* ofImage::getPixels() { return pixels.get(); }
const unsigned char* ofImage::getPixels() const { return pixels.get(); }

// Every change of pixels comes through here. With a context, sides beyond the largest texture are
// refused. The new pixels are then swapped in and the texture made. If that fails, the old pixels
// and sizes are put back and marked stale, since the texture may have been replaced or cleared.
bool ofImage::take(int w, int h, ofImageType newType, std::unique_ptr<unsigned char[]> bytes,
                   const char* call, const std::string& name) {
  if (ofPlatformHasGLContext()) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (w > maxSize || h > maxSize) {
      ofLog(OF_LOG_ERROR, "%s: %s%s%d x %d pixels is larger than the GL's textures (%d a side)",
            call, name.c_str(), name.empty() ? "" : ": ", w, h, maxSize);
      return false;
    }
  }
  // The old picture is kept until the new one has its texture.
  std::unique_ptr<unsigned char[]> old = std::move(pixels);
  const int oldW = width, oldH = height;
  const ofImageType oldType = type;
  pixels = std::move(bytes);
  width = w;
  height = h;
  type = newType;
  textureStale = true;
  if (!makeTexture(call, name)) {
    pixels = std::move(old);
    width = oldW;
    height = oldH;
    type = oldType;
    textureStale = true;
    return false;
  }
  return true;
}

bool ofImage::makeTexture(const char* call, const std::string& name) const {
  // Without a context, textureStale stays set, so draw() or getTexture() makes the texture later.
  if (!ofPlatformHasGLContext()) return true;  // made at the first draw
  textureStale = false;
  if (!pixels) return true;
  const GLenum format = type == OF_IMAGE_GRAYSCALE ? GL_LUMINANCE
                        : type == OF_IMAGE_COLOR   ? GL_RGB
                                                   : GL_RGBA;
  // A texture is remade only when its size or kind differs from the pixels'; otherwise upload()
  // rewrites the one already there.
  if (texture.isAllocated() &&
      (texture.getWidth() != width || texture.getHeight() != height || textureType != type)) {
    // Another size or kind: a new texture.
    ofTexture fresh;
    if (!fresh.make(width, height,
                    type == OF_IMAGE_GRAYSCALE ? GL_LUMINANCE8
                    : type == OF_IMAGE_COLOR   ? GL_RGB8
                                               : GL_RGBA8,
                    call))
      return false;
    texture = std::move(fresh);
  }
  if (!texture.upload(pixels.get(), width, height, static_cast<int>(format), call, name)) {
    texture.clear();
    return false;
  }
  textureType = type;
  return true;
}

bool ofImage::loadImage(const std::string& given) {
  const std::string path = ofToDataPath(given);
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    ofLog(OF_LOG_ERROR, "ofImage::loadImage: cannot open %s: %s", path.c_str(),
          std::strerror(errno));
    return false;
  }
  struct stat info;
  std::string reason;
  std::unique_ptr<unsigned char[]> data;
  size_t size = 0;
  // fstat checks the file before any allocation: it must be a regular file, not empty, and no
  // larger than OF_IMAGE_MAX_BYTES.
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = "not a regular file";
  } else if (info.st_size == 0) {
    reason = "the file is empty";
  } else if (static_cast<unsigned long long>(info.st_size) > OF_IMAGE_MAX_BYTES) {
    reason = "the file is larger than 1 GB";
  } else {
    size = static_cast<size_t>(info.st_size);
    data.reset(new (std::nothrow) unsigned char[size]);
    if (data) ofAdviseHugePages(data.get(), size);
    if (!data)
      reason = "not enough memory to read it";
    else if (std::fread(data.get(), 1, size, file) != size)
      reason = std::ferror(file) ? std::strerror(errno) : "the file shrank while being read";
  }
  // Closed on every path before returning, whether or not the read succeeded.
  std::fclose(file);
  if (!reason.empty()) {
    ofLog(OF_LOG_ERROR, "ofImage::loadImage: cannot read %s: %s", path.c_str(), reason.c_str());
    return false;
  }

  ofDecodedPixels decoded;
  bool ok = false;
  // The decoder is chosen by the leading bytes, so the file's name does not matter. The size tests
  // keep the comparisons inside the buffer.
  if (size >= 8 && std::memcmp(data.get(), "\x89PNG\r\n\x1a\n", 8) == 0)
    ok = ofDecodePng(data.get(), size, decoded, reason);
  else if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
    ok = ofDecodeJpeg(data.get(), size, decoded, reason);
  else
    reason = "not a PNG or JPEG file";
  if (!ok) {
    ofLog(OF_LOG_ERROR, "ofImage::loadImage: cannot load %s: %s", path.c_str(), reason.c_str());
    return false;
  }
  // The file's bytes are freed before take(), so they are not held while the texture is made.
  data.reset();
  return take(decoded.width, decoded.height, typeOf(decoded.channels), std::move(decoded.bytes),
              "ofImage::loadImage", path);
}

bool ofImage::saveImage(const std::string& given) const {
  const std::string path = ofToDataPath(given);
  if (!pixels) {
    ofLog(OF_LOG_ERROR, "ofImage::saveImage: %s: the image is empty, allocate or load it first",
          path.c_str());
    return false;
  }
  // Chosen by the extension alone, in any case; JPEG is written at quality 90.
  const std::string ext = lowerExtension(path);
  std::string reason;
  bool ok = false;
  if (ext == "png") {
    ok = ofEncodePng(path, pixels.get(), width, height, channelsOf(type), reason);
  } else if (ext == "jpg" || ext == "jpeg") {
    ok = ofEncodeJpeg(path, pixels.get(), width, height, channelsOf(type), 90, reason);
  } else {
    ofLog(OF_LOG_ERROR,
          "ofImage::saveImage: %s: unknown extension \"%s\", name the file .png, .jpg or .jpeg",
          path.c_str(), ext.c_str());
    return false;
  }
  if (!ok)
    ofLog(OF_LOG_ERROR, "ofImage::saveImage: cannot write %s: %s", path.c_str(), reason.c_str());
  return ok;
}

bool ofImage::allocate(int w, int h, ofImageType newType) {
  // A null source means a picture filled with zero bytes, and it selects "ofImage::allocate" as
  // the name in the logs.
  return setFromPixels(nullptr, w, h, newType);
}

bool ofImage::setFromPixels(const unsigned char* source, int w, int h, ofImageType newType) {
  const char* call = source ? "ofImage::setFromPixels" : "ofImage::allocate";
  if (newType != OF_IMAGE_GRAYSCALE && newType != OF_IMAGE_COLOR &&
      newType != OF_IMAGE_COLOR_ALPHA) {
    ofLog(OF_LOG_ERROR,
          "%s: unknown image type %d, use OF_IMAGE_GRAYSCALE, OF_IMAGE_COLOR or "
          "OF_IMAGE_COLOR_ALPHA",
          call, static_cast<int>(newType));
    return false;
  }
  const size_t channels = static_cast<size_t>(channelsOf(newType));
  // The byte count is checked in size_t before allocating. For example, 4000 x 3000 RGBA is
  // 48,000,000 bytes.
  if (w <= 0 || h <= 0 || w > OF_IMAGE_MAX_SIDE || h > OF_IMAGE_MAX_SIDE ||
      static_cast<size_t>(w) * h * channels > OF_IMAGE_MAX_BYTES) {
    ofLog(OF_LOG_ERROR, "%s: %d x %d is no size for an image (1 to %d a side, at most %zu MB)",
          call, w, h, OF_IMAGE_MAX_SIDE, OF_IMAGE_MAX_BYTES >> 20);
    return false;
  }
  const size_t n = static_cast<size_t>(w) * h * channels;
  std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[n]);
  if (!bytes) {
    ofLog(OF_LOG_ERROR, "%s: not enough memory for %d x %d pixels", call, w, h);
    return false;
  }
  // Reads exactly w x h x channels bytes, so source must hold that many, tightly packed.
  if (source)
    std::memcpy(bytes.get(), source, n);
  else
    std::memset(bytes.get(), 0, n);
  return take(w, h, newType, std::move(bytes), call, "");
}

ofColor ofImage::getColor(int x, int y) const {
  if (!pixels || x < 0 || y < 0 || x >= width || y >= height) return ofColor(0, 0, 0, 0);
  const int n = channelsOf(type);
  // Pixel offset: in a 10-pixel-wide RGB picture, (2, 1) starts at byte (1 x 10 + 2) x 3 = 36.
  const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * width + x) * n;
  if (n == 1) return ofColor(p[0], p[0], p[0], 255);
  return ofColor(p[0], p[1], p[2], n == 4 ? p[3] : 255);
}

void ofImage::setColor(int x, int y, const ofColor& color) {
  if (!pixels || x < 0 || y < 0 || x >= width || y >= height) return;
  const int n = channelsOf(type);
  unsigned char* p = pixels.get() + (static_cast<size_t>(y) * width + x) * n;
  if (n == 1) {
    // Grey takes the rounded mean: r 30, g 60, b 90 give 60.
    p[0] = toByte((color.r + color.g + color.b) / 3.0f);
    return;
  }
  p[0] = toByte(color.r);
  p[1] = toByte(color.g);
  p[2] = toByte(color.b);
  if (n == 4) p[3] = toByte(color.a);
}

// Only re-uploads the pixels; an empty picture is left alone and the result is ignored.
void ofImage::update() {
  if (pixels) makeTexture("ofImage::update", "");
}

bool ofImage::resize(int w, int h) {
  if (!pixels) {
    ofLog(OF_LOG_ERROR, "ofImage::resize: the image is empty, allocate or load it first");
    return false;
  }
  // Each output pixel sums source pixels weighted by the product of its y and x taps. The weights
  // sum to 1, so the result stays within 0 to 255. Shrinking 5 pixels across to 2, the first
  // column is 0.4 p0 + 0.4 p1 + 0.2 p2.
  const int n = channelsOf(type);
  if (w <= 0 || h <= 0 || w > OF_IMAGE_MAX_SIDE || h > OF_IMAGE_MAX_SIDE ||
      static_cast<size_t>(w) * h * n > OF_IMAGE_MAX_BYTES) {
    ofLog(OF_LOG_ERROR, "ofImage::resize: %d x %d is no size for an image (1 to %d a side)", w, h,
          OF_IMAGE_MAX_SIDE);
    return false;
  }
  std::unique_ptr<unsigned char[]> out(
      new (std::nothrow) unsigned char[static_cast<size_t>(w) * h * n]);
  if (!out) {
    ofLog(OF_LOG_ERROR, "ofImage::resize: not enough memory for %d x %d pixels", w, h);
    return false;
  }
  // The taps are computed once per axis, not once per pixel.
  const auto xs = resampleTaps(width, w);
  const auto ys = resampleTaps(height, h);
  const unsigned char* src = pixels.get();
  for (int dy = 0; dy < h; dy++) {
    for (int dx = 0; dx < w; dx++) {
      float sum[4] = {0, 0, 0, 0};
      for (const Tap& ty : ys[static_cast<size_t>(dy)]) {
        for (const Tap& tx : xs[static_cast<size_t>(dx)]) {
          const unsigned char* p = src + (static_cast<size_t>(ty.source) * width + tx.source) * n;
          const float weight = ty.weight * tx.weight;
          for (int c = 0; c < n; c++) sum[c] += p[c] * weight;
        }
      }
      unsigned char* q = out.get() + (static_cast<size_t>(dy) * w + dx) * n;
      for (int c = 0; c < n; c++) q[c] = toByte(sum[c]);
    }
  }
  // Goes through take(), so a failure keeps the old picture.
  return take(w, h, type, std::move(out), "ofImage::resize", "");
}

bool ofImage::grabScreen(int x, int y, int w, int h) {
  if (!ofPlatformHasGLContext()) {
    ofLog(OF_LOG_ERROR, "ofImage::grabScreen called before ofSetupOpenGL: call it inside draw");
    return false;
  }
  // Inside a canvas its own size and rows count, not the window's.
  const ofRenderTarget target = ofGetRenderTarget();
  const int targetW = target.width, targetH = target.height;
  // Written as x > targetW - w rather than x + w > targetW. For a 640-wide target, x 600 with w 50
  // fails because 600 > 590.
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x > targetW - w || y > targetH - h) {
    ofLog(OF_LOG_ERROR,
          "ofImage::grabScreen: the rectangle %d, %d, %d x %d is not inside the %d x %d %s", x, y,
          w, h, targetW, targetH, target.kind == OF_RENDER_TARGET_CANVAS ? "canvas" : "window");
    return false;
  }
  // GL's row for the rectangle's bottom edge is targetH - y - h. In a 480-row target, y 10 and h
  // 100 give 370. The rows come back top first, w x 3 bytes each.
  const size_t stride = static_cast<size_t>(w) * 3;
  std::unique_ptr<unsigned char[]> grabbed(new (std::nothrow) unsigned char[stride * h]);
  if (!grabbed) {
    ofLog(OF_LOG_ERROR, "ofImage::grabScreen: not enough memory for %d x %d pixels", w, h);
    return false;
  }
  // GL counts rows from the bottom.
  ofGraphicsDetail::readDrawnPixelsTopDown(x, targetH - y - h, w, h, GL_RGB, 3, grabbed.get());
  return take(w, h, OF_IMAGE_COLOR, std::move(grabbed), "ofImage::grabScreen", "");
}

void ofImage::draw(float x, float y) {
  draw(x, y, static_cast<float>(width), static_cast<float>(height));
}

void ofImage::draw(float x, float y, float w, float h) {
  if (!pixels || !ofPlatformHasGLContext()) return;
  // A picture loaded before the window opened gets its texture here, at its first draw.
  if (textureStale && !makeTexture("ofImage::draw", "")) return;
  texture.draw(x, y, w, h);
}

ofTexture& ofImage::getTexture() {
  // Makes the texture first when the pixels have changed.
  if (textureStale) makeTexture("ofImage::getTexture", "");
  return texture;
}

const ofTexture& ofImage::getTexture() const {
  // Can make the texture on a const picture because the texture and its staleness are mutable.
  if (textureStale) makeTexture("ofImage::getTexture", "");
  return texture;
}
