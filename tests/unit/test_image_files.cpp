// Picture files without a window: what each format loads as, exact PNG round
// trips, the pixel accessors, and a corpus of bad files made here, each of
// which must fail with one line and leave the picture as it was.

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "ofImageLoaders.h"
#include "ofMain.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A missing or unreadable file leaves the stream failed, and the iterator pair then yields an
// empty vector.
Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// trunc makes a shorter write replace the old file entirely, with no tail of earlier bytes left
// behind.
void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Pixels that tell rows, columns and channels apart.
Bytes pattern(int w, int h, int channels) {
  // Casting to size_t before multiplying keeps w * h * channels out of int arithmetic.
  Bytes p(static_cast<size_t>(w) * h * channels);
  // Keeps the low byte of i * 37 + i / 7; for example, i = 1 gives 37 and i = 7 gives 260 & 0xFF =
  // 4, so neighbouring bytes differ.
  for (size_t i = 0; i < p.size(); i++) p[i] = static_cast<unsigned char>((i * 37 + i / 7) & 0xFF);
  return p;
}

// Takes floats so callers can pass byte values or plain numbers; each channel must still match
// exactly.
void expectColor(const ofColor& c, float r, float g, float b, float a) {
  EXPECT_EQ(c.r, r);
  EXPECT_EQ(c.g, g);
  EXPECT_EQ(c.b, b);
  EXPECT_EQ(c.a, a);
}

class ImageFiles : public ::testing::Test {
 protected:
  // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array and not a
  // string literal.
  void SetUp() override {
    char tmpl[] = "/tmp/imagefiles-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  // The path is quoted for the shell; a path from mkdtemp under /tmp contains no quote characters.
  void TearDown() override {
    const std::string cmd = "rm -rf '" + dir + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
  // Runs @p call and returns what it logged.
  template <typename F>
  std::string logged(F call) {
    // stdout is flushed before the capture ends, so buffered log lines are not lost.
    testing::internal::CaptureStdout();
    call();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
  }
  // A PNG written with libpng's own writer in a given format, with a colour map if any.
  std::string pngFile(const std::string& name, png_uint_32 format, const Bytes& pixels, int w,
                      int h, const Bytes& colormap = {}) {
    const std::string path = dir + "/" + name;
    // libpng's simplified API needs the png_image zero-initialised, with its version field set
    // before use.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = format;
    // The entry count is the colour map's bytes divided by the channels per entry, so 9 RGB bytes
    // make 3 entries and 12 RGBA bytes also make 3; with no map the count is 0.
    image.colormap_entries =
        static_cast<png_uint_32>(colormap.size() / PNG_IMAGE_SAMPLE_CHANNELS(format));
    // Passes a row stride of 0, which has libpng work out the stride from width and format; with
    // no colour map, a null pointer goes in its place.
    EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0,
                                        colormap.empty() ? nullptr : colormap.data()))
        << image.message;
    return path;
  }
  std::string dir;
};

TEST_F(ImageFiles, PngRoundTripsExactlyInEachType) {
  const struct {
    ofImageType type;
    int channels;
  } cases[] = {{OF_IMAGE_GRAYSCALE, 1}, {OF_IMAGE_COLOR, 3}, {OF_IMAGE_COLOR_ALPHA, 4}};
  for (const auto& c : cases) {
    const Bytes src = pattern(37, 23, c.channels);
    ofImage out;
    ASSERT_TRUE(out.setFromPixels(src.data(), 37, 23, c.type));
    const std::string path = dir + "/round" + std::to_string(c.channels) + ".PNG";
    // The upper-case .PNG extension must still be saved as PNG, and a save that succeeds must log
    // nothing.
    EXPECT_EQ(logged([&] { EXPECT_TRUE(out.saveImage(path)); }), "");
    ofImage in;
    ASSERT_TRUE(in.loadImage(path));
    EXPECT_EQ(in.getImageType(), c.type);
    ASSERT_EQ(in.getWidth(), 37);
    ASSERT_EQ(in.getHeight(), 23);
    // Compares only the first src.size() bytes, the length that width, height and channels give.
    EXPECT_EQ(Bytes(in.getPixels(), in.getPixels() + src.size()), src) << c.channels;
  }
}

TEST_F(ImageFiles, EachPngAndJpegKindLoadsAsItsType) {
  const Bytes grey = pattern(8, 4, 1);
  const Bytes greyAlpha = pattern(8, 4, 2);
  Bytes indices(32);
  // The palette indices cycle 0, 1, 2 along each row, so pixel 1 uses entry 1 and pixel 2 uses
  // entry 2, the entries read back at the end.
  for (size_t i = 0; i < indices.size(); i++) indices[i] = i % 3;
  const Bytes rgbMap = {255, 0, 0, 0, 255, 0, 0, 0, 255};
  const Bytes rgbaMap = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0};

  const std::string greyPng = pngFile("grey.png", PNG_FORMAT_GRAY, grey, 8, 4);
  const std::string gaPng = pngFile("ga.png", PNG_FORMAT_GA, greyAlpha, 8, 4);
  const std::string palette = pngFile("pal.png", PNG_FORMAT_RGB_COLORMAP, indices, 8, 4, rgbMap);
  const std::string paletteAlpha =
      pngFile("pala.png", PNG_FORMAT_RGBA_COLORMAP, indices, 8, 4, rgbaMap);
  ofImage g, c;
  ASSERT_TRUE(g.setFromPixels(grey.data(), 8, 4, OF_IMAGE_GRAYSCALE));
  const Bytes rgb = pattern(8, 4, 3);
  ASSERT_TRUE(c.setFromPixels(rgb.data(), 8, 4, OF_IMAGE_COLOR));
  // Both .jpg and an upper-case .JPEG extension must save as JPEG, and their loads are checked in
  // the table below.
  ASSERT_TRUE(g.saveImage(dir + "/grey.jpg"));
  ASSERT_TRUE(c.saveImage(dir + "/colour.JPEG"));

  const struct {
    std::string path;
    ofImageType type;
  } cases[] = {{greyPng, OF_IMAGE_GRAYSCALE},
               {gaPng, OF_IMAGE_COLOR_ALPHA},
               {palette, OF_IMAGE_COLOR},
               {paletteAlpha, OF_IMAGE_COLOR_ALPHA},
               {dir + "/grey.jpg", OF_IMAGE_GRAYSCALE},
               {dir + "/colour.JPEG", OF_IMAGE_COLOR}};
  for (const auto& k : cases) {
    ofImage img;
    ASSERT_TRUE(img.loadImage(k.path)) << k.path;
    EXPECT_EQ(img.getImageType(), k.type) << k.path;
    EXPECT_EQ(img.getWidth(), 8);
    EXPECT_EQ(img.getHeight(), 4);
  }

  // Expanded values: grey+alpha spreads grey over r, g, b; the palette's entries arrive.
  ofImage ga, pal;
  ASSERT_TRUE(ga.loadImage(gaPng));
  // Pixel (1, 0) of a two-channel image is bytes 2 and 3, grey then alpha.
  expectColor(ga.getColor(1, 0), greyAlpha[2], greyAlpha[2], greyAlpha[2], greyAlpha[3]);
  ASSERT_TRUE(pal.loadImage(paletteAlpha));
  expectColor(pal.getColor(1, 0), 0, 255, 0, 128);
  expectColor(pal.getColor(2, 0), 0, 0, 255, 0);
  // A JPEG keeps its picture within the loss of the format.
  ofImage jpg;
  ASSERT_TRUE(jpg.loadImage(dir + "/grey.jpg"));
  // One channel of one pixel is checked, with a tolerance of 40 levels for JPEG loss.
  EXPECT_NEAR(jpg.getColor(3, 2).r, g.getColor(3, 2).r, 40);
}

TEST_F(ImageFiles, AllocateGetColorSetColorAndResize) {
  ofImage img;
  ASSERT_TRUE(img.allocate(4, 3, OF_IMAGE_COLOR_ALPHA));
  // A newly allocated image must read back as all zero bytes.
  for (int i = 0; i < 4 * 3 * 4; i++) ASSERT_EQ(img.getPixels()[i], 0);
  img.setColor(1, 2, ofColor(10, 20, 30, 40));
  expectColor(img.getColor(1, 2), 10, 20, 30, 40);
  // Row-major, top row first.
  EXPECT_EQ(img.getPixels()[(2 * 4 + 1) * 4 + 2], 30);
  // Outside: transparent black, and writes go nowhere.
  for (auto p : {std::pair<int, int>{-1, 0}, {4, 0}, {0, -1}, {0, 3}, {1 << 30, 1 << 30}}) {
    // Each of these points is off the 4 by 3 image, including one far enough out that an index
    // computed from it would overflow.
    expectColor(img.getColor(p.first, p.second), 0, 0, 0, 0);
    img.setColor(p.first, p.second, ofColor(255, 255, 255, 255));
  }
  // Only bytes 36 to 39, pixel (1, 2) at (2 * 4 + 1) * 4, may hold anything; the white writes
  // outside the image must have changed nothing.
  for (int i = 0; i < 4 * 3 * 4; i++)
    EXPECT_EQ(img.getPixels()[i], i == (2 * 4 + 1) * 4       ? 10
                                  : i == (2 * 4 + 1) * 4 + 1 ? 20
                                  : i == (2 * 4 + 1) * 4 + 2 ? 30
                                  : i == (2 * 4 + 1) * 4 + 3 ? 40
                                                             : 0);

  // Grey takes the mean; colour without alpha reads opaque.
  ofImage grey;
  ASSERT_TRUE(grey.allocate(2, 2, OF_IMAGE_GRAYSCALE));
  grey.setColor(0, 0, ofColor(30, 60, 90, 10));
  // (30 + 60 + 90) / 3 = 60 is stored as the grey value, and the alpha passed in is dropped, so it
  // reads back as 255.
  expectColor(grey.getColor(0, 0), 60, 60, 60, 255);

  // Shrinking averages; enlarging keeps flat areas flat.
  ofImage quad;
  ASSERT_TRUE(quad.allocate(2, 2, OF_IMAGE_COLOR));
  quad.setColor(0, 0, ofColor(0, 0, 0, 255));
  quad.setColor(1, 0, ofColor(100, 0, 0, 255));
  quad.setColor(0, 1, ofColor(200, 0, 0, 255));
  quad.setColor(1, 1, ofColor(100, 40, 0, 255));
  // A copy, so quad stays 2 by 2 for the enlarging check that follows.
  ofImage small = quad;
  ASSERT_TRUE(small.resize(1, 1));
  // Red averages (0 + 100 + 200 + 100) / 4 = 100 and green 40 / 4 = 10.
  expectColor(small.getColor(0, 0), 100, 10, 0, 255);
  ASSERT_TRUE(quad.resize(8, 6));
  EXPECT_EQ(quad.getWidth(), 8);
  EXPECT_EQ(quad.getHeight(), 6);
  // The corner pixels after enlarging keep the values of the original corners.
  expectColor(quad.getColor(0, 0), 0, 0, 0, 255);
  expectColor(quad.getColor(7, 5), 100, 40, 0, 255);

  // Sizes that are no size fail with one line and change nothing.
  for (auto s : {std::pair<int, int>{0, 5}, {5, -1}, {OF_IMAGE_MAX_SIDE + 1, 1}}) {
    // Zero, negative and over-limit sides must each fail in both resize and allocate with one line
    // naming the method.
    const std::string log = logged([&] { EXPECT_FALSE(quad.resize(s.first, s.second)); });
    EXPECT_TRUE(std::regex_match(log, std::regex("OF_ERROR: ofImage::resize: [^\n]*\n"))) << log;
    const std::string log2 =
        logged([&] { EXPECT_FALSE(quad.allocate(s.first, s.second, OF_IMAGE_COLOR)); });
    EXPECT_TRUE(std::regex_match(log2, std::regex("OF_ERROR: ofImage::allocate: [^\n]*\n")))
        << log2;
    // After the refused calls, the 8 by 6 picture is still there.
    EXPECT_EQ(quad.getWidth(), 8);
  }
}

// A PNG whose header claims a size: signature, IHDR with its CRC, IEND.
Bytes pngHeader(uint32_t w, uint32_t h) {
  // The PNG signature, then a chunk length of 13 and the IHDR chunk type.
  Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(v >> s));
  // Bit depth 8 and colour type 6, RGBA, then compression, filter and interlace all 0.
  for (int v : {8, 6, 0, 0, 0}) b.push_back(static_cast<unsigned char>(v));
  // The CRC covers the chunk type and its data, 4 + 13 = 17 bytes from offset 12.
  const uLong crc = crc32(0, b.data() + 12, 17);
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(crc >> s));
  for (int v : {0, 0, 0, 0, 73, 69, 78, 68, 0xAE, 0x42, 0x60, 0x82})  // IEND
    b.push_back(static_cast<unsigned char>(v));
  return b;
}

// A real JPEG with the frame header's size changed.
Bytes jpegClaiming(Bytes jpeg, int w, int h) {
  // Finds the first FF C0 frame marker; after it come a two-byte length and a precision byte, so
  // the height sits at i + 5 and the width at i + 7. If there is no such marker, the bytes are
  // returned unchanged.
  for (size_t i = 0; i + 9 < jpeg.size(); i++) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = static_cast<unsigned char>(h >> 8);
      jpeg[i + 6] = static_cast<unsigned char>(h);
      jpeg[i + 7] = static_cast<unsigned char>(w >> 8);
      jpeg[i + 8] = static_cast<unsigned char>(w);
      break;
    }
  }
  return jpeg;
}

TEST_F(ImageFiles, BadFilesFailWithOneLineAndLeaveTheImage) {
  ofImage source;
  const Bytes rgb = pattern(64, 48, 3);
  ASSERT_TRUE(source.setFromPixels(rgb.data(), 64, 48, OF_IMAGE_COLOR));
  ASSERT_TRUE(source.saveImage(dir + "/good.png"));
  ASSERT_TRUE(source.saveImage(dir + "/good.jpg"));
  const Bytes png = readFile(dir + "/good.png");
  const Bytes jpeg = readFile(dir + "/good.jpg");
  ASSERT_GT(png.size(), 100u);
  ASSERT_GT(jpeg.size(), 100u);
  Bytes pngCorrupt = png;
  pngCorrupt[pngCorrupt.size() / 2] ^= 0x55;  // inside IDAT: the CRC no longer matches

  const struct {
    std::string name;
    Bytes bytes;
    // reason is a regular expression matched after the fixed log prefix, and the whole log must be
    // that one line.
    std::string reason;
  } corpus[] = {
      {"empty.png", {}, "cannot read .*: the file is empty"},
      {"text.png", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'},
       "cannot load .*: not a PNG or JPEG file"},
      {"gif.jpg", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0},
       "cannot load .*: not a PNG or JPEG file"},
      {"signature.png", Bytes(png.begin(), png.begin() + 8), "cannot load .*"},
      {"half.png", Bytes(png.begin(), png.begin() + png.size() / 2),
       "cannot load .*: .*truncated.*"},
      {"corrupt.png", pngCorrupt, "cannot load .*"},
      {"huge.png", pngHeader(100000, 100000), "cannot load .*"},
      {"wide.png", pngHeader(30000, 30000), "cannot load .*too large.*"},
      {"zero.png", pngHeader(0, 10), "cannot load .*"},
      {"half.jpg", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), "cannot load .*"},
      {"head.jpg", Bytes(jpeg.begin(), jpeg.begin() + 20), "cannot load .*"},
      {"huge.jpg", jpegClaiming(jpeg, 60000, 60000), "cannot load .*too large.*"},
      {"zero.jpg", jpegClaiming(jpeg, 0, 48), "cannot load .*"},
  };
  // A 3 by 2 grey image with one marked pixel; after every failed load, unchanged checks its size,
  // type and the marked pixel.
  ofImage img;
  ASSERT_TRUE(img.allocate(3, 2, OF_IMAGE_GRAYSCALE));
  img.setColor(2, 1, ofColor(77, 77, 77, 255));
  auto unchanged = [&](const std::string& what) {
    EXPECT_EQ(img.getWidth(), 3) << what;
    EXPECT_EQ(img.getHeight(), 2) << what;
    EXPECT_EQ(img.getImageType(), OF_IMAGE_GRAYSCALE) << what;
    EXPECT_EQ(img.getColor(2, 1).r, 77) << what;
  };
  for (const auto& bad : corpus) {
    const std::string path = dir + "/" + bad.name;
    writeFile(path, bad.bytes);
    const std::string log = logged([&] { EXPECT_FALSE(img.loadImage(path)) << bad.name; });
    EXPECT_TRUE(
        std::regex_match(log, std::regex("OF_ERROR: ofImage::loadImage: " + bad.reason + "\n")))
        << bad.name << ": " << log;
    // The regex's .* could match any path, so the literal path is checked separately.
    EXPECT_NE(log.find(path), std::string::npos) << log;
    unchanged(bad.name);
  }

  // Missing files and folders, and saving under a name with no known format.
  for (const std::string& path : {dir + "/missing.png", dir}) {
    // Both a missing file and a directory must fail, with "open" or "read" in the message.
    const std::string log = logged([&] { EXPECT_FALSE(img.loadImage(path)); });
    EXPECT_TRUE(std::regex_match(
        log, std::regex("OF_ERROR: ofImage::loadImage: cannot (open|read) " + path + ": .*\n")))
        << log;
    unchanged(path);
  }
  // No known format from the extension, no extension at all, a dot only in the folder name, and a
  // folder that does not exist.
  for (const char* name : {"/picture.gif", "/picture", "/dotted.dir/picture", "/nowhere/x.png"}) {
    const std::string log = logged([&] { EXPECT_FALSE(img.saveImage(dir + name)); });
    EXPECT_TRUE(std::regex_match(
        log, std::regex("OF_ERROR: ofImage::saveImage: [^\n]*" + dir + name + "[^\n]*\n")))
        << log;
    struct stat st;
    // stat must fail, so no file may have been created, not even an empty one.
    EXPECT_NE(stat((dir + name).c_str(), &st), 0) << name;
  }
  ofImage empty;
  // Saving an image with no pixels must fail and log something.
  EXPECT_NE(logged([&] { EXPECT_FALSE(empty.saveImage(dir + "/e.png")); }), "");
}

TEST_F(ImageFiles, DecodersRefuseBytesAFileCannotHold) {
  // The readers take memory directly (as the fuzz target does): no signature, no read.
  ofDecodedPixels out;
  std::string reason;
  const unsigned char nothing[1] = {0};
  // A length of zero must be refused by both decoders, and out.bytes must be left null.
  EXPECT_FALSE(ofDecodePng(nothing, 0, out, reason));
  EXPECT_FALSE(ofDecodeJpeg(nothing, 0, out, reason));
  EXPECT_EQ(out.bytes, nullptr);
}

}  // namespace
