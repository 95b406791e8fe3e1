// The driver's screenshots: what writePng stores reads back, pixel for
// pixel, through libpng.

#include <gtest/gtest.h>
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
  // Six pixels fill the 3 x 2 image, each with its own channel values, so a swapped channel or a
  // shifted row would change what reads back.
  img.px = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {16, 16, 16}, {255, 0, 128}, {1, 2, 3}};
  // mkdtemp fills in the six X's in place, so each run writes into a directory of its own.
  char dir[] = "/tmp/xdriver-png-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/shot.png";
  ASSERT_TRUE(xd::writePng(path, img));

  xd::Image back;
  ASSERT_TRUE(xd::readPng(path, back));
  EXPECT_EQ(back.w, 3);
  EXPECT_EQ(back.h, 2);
  // Exact equality, so any lossy step or reordering of the pixels fails the test.
  EXPECT_EQ(back.px, img.px);
  unlink(path.c_str());
  rmdir(dir);
}

TEST(XDriverPng, AnUnwritablePathIsReported) {
  xd::Image img;
  img.w = img.h = 1;
  img.px = {{0, 0, 0}};
  // The parent directory does not exist, so writePng must return false.
  EXPECT_FALSE(xd::writePng("/nonexistent-dir/shot.png", img));
}

}  // namespace
