#pragma once

/// @file
/// The picture file formats, apart from drawing: each reader decodes a whole file held in
/// memory, each writer writes a file. ofImage uses them; they need no window and touch no GL
/// state, so they can be fed arbitrary bytes.

#include <cstddef>
#include <memory>
#include <string>

/// Pixels as a reader gives them: rows top first, tightly packed, @c channels bytes a pixel
/// (1 grey, 3 RGB, 4 RGBA).
struct ofDecodedPixels {
  int width = 0;                           ///< Pixels across.
  int height = 0;                          ///< Rows.
  int channels = 0;                        ///< Bytes a pixel: 1, 3 or 4.
  std::unique_ptr<unsigned char[]> bytes;  ///< width * height * channels bytes.
};

/// The largest side a reader accepts, in pixels; a header beyond it is refused before any
/// pixel memory is taken.
constexpr int OF_IMAGE_MAX_SIDE = 32768;
/// The most pixel memory a reader takes for one picture, in bytes (1 GiB).
constexpr size_t OF_IMAGE_MAX_BYTES = size_t(1) << 30;

/// Asks the kernel to back the large buffer @p bytes of @p size bytes with huge pages, before
/// it is first written: a 4000 x 3000 picture then takes a few dozen page faults instead of
/// thousands, which was most of the time of a load. Does nothing for small buffers or where
/// the kernel declines.
void ofAdviseHugePages(void* bytes, size_t size);

/// Decodes a PNG file through libpng. Palette and grey+alpha pictures come out as RGB or
/// RGBA, 16-bit samples as 8-bit, grey stays grey. On failure returns false, sets @p reason
/// and leaves @p out as it was.
bool ofDecodePng(const unsigned char* data, size_t size, ofDecodedPixels& out, std::string& reason);
/// Decodes a JPEG file through libjpeg-turbo: grey stays grey, colour (and CMYK) comes out
/// RGB. On failure returns false, sets @p reason and leaves @p out as it was.
bool ofDecodeJpeg(const unsigned char* data, size_t size, ofDecodedPixels& out,
                  std::string& reason);
/// Writes @p pixels (rows top first, @p channels 1, 3 or 4) as PNG to @p path.
/// On failure returns false and sets @p reason; a file it created is removed.
bool ofEncodePng(const std::string& path, const unsigned char* pixels, int width, int height,
                 int channels, std::string& reason);
/// Writes @p pixels as JPEG (quality 0-100) to @p path; an alpha channel is dropped, since
/// JPEG has none. On failure returns false and sets @p reason; a file it created is removed.
bool ofEncodeJpeg(const std::string& path, const unsigned char* pixels, int width, int height,
                  int channels, int quality, std::string& reason);
