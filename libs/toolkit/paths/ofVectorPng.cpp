/*
 * Reads a GL texture back into RGBA pixels and turns such pixels into a base64 PNG.
 * ofVectorReadTexture binds the texture only for the read, puts the rows top first when asked and
 * multiplies in a tint. ofVectorPngBase64 has libpng write the PNG into a string through
 * appendToString, then base64 encodes it.
 */
#include "ofVectorPng.h"

#include <GL/gl.h>
#include <png.h>

#include <cmath>

bool ofVectorReadTexture(unsigned int texture, bool bottomUp, const ofColor& tint,
                         ofVectorPixels& out) {
  if (texture == 0) return false;
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  // Textures with a zero side or more than 16384 pixels on a side are refused, which keeps w*h*4
  // within bounds.
  const bool ok = w > 0 && h > 0 && w <= 16384 && h <= 16384;
  if (ok) {
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * h * 4);
    GLint packAlign = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlign);
    // With an alignment of 1, each row is exactly w*4 bytes, as out.rgba is sized; the caller's
    // alignment is restored right after.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlign);
  }
  // The earlier binding is restored on failure too.
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  if (!ok) return false;
  const size_t row = static_cast<size_t>(w) * 4;
  // GL's first row is the bottom one for a canvas; files start at the top.
  if (bottomUp) {
    std::vector<unsigned char> tmp(row);
    // Swaps row y with its mirror; with an odd height the middle row stays where it is.
    for (int y = 0; y < h / 2; y++) {
      unsigned char* a = &out.rgba[y * row];
      unsigned char* b = &out.rgba[(h - 1 - y) * row];
      std::copy(a, a + row, tmp.begin());
      std::copy(b, b + row, a);
      std::copy(tmp.begin(), tmp.end(), b);
    }
  }
  const float t[4] = {tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, tint.a / 255.0f};
  // A tint that is all 255 leaves the bytes alone; otherwise each channel is scaled and rounded,
  // for example 200 under a tint channel of 128 gives lround(100.39) = 100.
  if (t[0] < 1 || t[1] < 1 || t[2] < 1 || t[3] < 1)
    for (size_t i = 0; i < out.rgba.size(); i++)
      out.rgba[i] = static_cast<unsigned char>(std::lround(out.rgba[i] * t[i % 4]));
  return true;
}

namespace {
void appendToString(png_structp png, png_bytep data, png_size_t len) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), len);
}
void flushNothing(png_structp) {}

// Padded base64: each 3 bytes give 4 characters, so 4 input bytes give 4 + 2 characters + "==" =
// 8.
std::string base64(const std::string& in) {
  static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(in[i]) << 16) |
                       (static_cast<unsigned char>(in[i + 1]) << 8) |
                       static_cast<unsigned char>(in[i + 2]);
    out += table[v >> 18];
    out += table[(v >> 12) & 63];
    out += table[(v >> 6) & 63];
    out += table[v & 63];
  }
  if (i < in.size()) {
    unsigned v = static_cast<unsigned char>(in[i]) << 16;
    if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
    out += table[v >> 18];
    out += table[(v >> 12) & 63];
    out += i + 1 < in.size() ? table[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}
}  // namespace

// Returns an empty string when libpng fails; px.rgba must hold width*height*4 bytes, rows top
// first.
std::string ofVectorPngBase64(const ofVectorPixels& px) {
  std::string file;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return std::string();
  }
  // libpng reports errors by longjmp; nothing here owns anything it would skip.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return std::string();
  }
  png_set_write_fn(png, &file, appendToString, flushNothing);
  png_set_IHDR(png, info, px.width, px.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < px.height; y++)
    png_write_row(png, const_cast<png_bytep>(&px.rgba[static_cast<size_t>(y) * px.width * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return base64(file);
}
