// The driver's screenshots: what writePng stores reads back, pixel for
// pixel, through libpng.

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "xdriver.h"

namespace {

TEST(XDriverPng, WritesWhatReadsBackPixelForPixel) {
  xd::Image img;
  img.w = 3;
  img.h = 2;
  img.px = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {16, 16, 16}, {255, 0, 128}, {1, 2, 3}};
  char dir[] = "/tmp/xdriver-png-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/shot.png";
  ASSERT_TRUE(xd::writePng(path, img));

  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str())) << png.message;
  png.format = PNG_FORMAT_RGB;
  EXPECT_EQ(png.width, 3u);
  EXPECT_EQ(png.height, 2u);
  std::vector<unsigned char> back(PNG_IMAGE_SIZE(png));
  ASSERT_TRUE(png_image_finish_read(&png, nullptr, back.data(), 0, nullptr)) << png.message;
  ASSERT_EQ(back.size(), img.px.size() * 3);
  for (size_t i = 0; i < img.px.size(); i++) {
    EXPECT_EQ((xd::Rgb{back[3 * i], back[3 * i + 1], back[3 * i + 2]}), img.px[i]) << "pixel " << i;
  }
  unlink(path.c_str());
  rmdir(dir);
}

TEST(XDriverPng, AnUnwritablePathIsReported) {
  xd::Image img;
  img.w = img.h = 1;
  img.px = {{0, 0, 0}};
  EXPECT_FALSE(xd::writePng("/nonexistent-dir/shot.png", img));
}

}  // namespace
