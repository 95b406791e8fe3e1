// png_compare's black-edge rule, on small pictures made here: a picture
// compared with itself passes unless one of its edges is a black line beside
// a line that mostly is not.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "xdriver.h"

namespace {

constexpr int kW = 40, kH = 30;
const xd::Rgb kGrey{200, 200, 200}, kBlack{0, 0, 0};

xd::Image picture(const std::function<xd::Rgb(int x, int y)>& colour) {
  xd::Image img;
  img.w = kW;
  img.h = kH;
  for (int y = 0; y < kH; y++)
    for (int x = 0; x < kW; x++) img.px.push_back(colour(x, y));
  return img;
}

class PngCompare : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(mkdtemp(dir_), nullptr); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string write(const std::string& name, const xd::Image& img) {
    const std::string path = std::string(dir_) + "/" + name + ".png";
    EXPECT_TRUE(xd::writePng(path, img));
    return path;
  }
  // png_compare's exit status for these arguments.
  static int run(const std::string& args) {
    const int status =
        std::system((std::string(PNG_COMPARE_PATH) + " " + args + " >/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  char dir_[32] = "/tmp/png-compare-XXXXXX";
};

TEST_F(PngCompare, ABlackLineAtAnyEdgeFails) {
  struct Case {
    const char* name;
    std::function<bool(int x, int y)> black;
    int status;
  };
  const Case cases[] = {
      {"clean", [](int, int) { return false; }, 0},
      {"top", [](int, int y) { return y == 0; }, 1},
      {"left", [](int x, int) { return x == 0; }, 1},
      {"bottom", [](int, int y) { return y == kH - 1; }, 1},
      {"right", [](int x, int) { return x == kW - 1; }, 1},
      // The window's corner hanging off both edges, as without a window manager.
      {"corner", [](int x, int y) { return x == 0 || y == 0; }, 1},
      // A black background is no edge, nor is a black shape reaching the border.
      {"black_background", [](int x, int y) { return !(x > 10 && x < 20 && y > 10 && y < 20); }, 0},
      {"shape_at_border", [](int x, int y) { return x < 5 && y < 10; }, 0},
      {"two_black_rows", [](int, int y) { return y < 2; }, 0},
  };
  for (const Case& c : cases) {
    const std::string path =
        write(c.name, picture([&](int x, int y) { return c.black(x, y) ? kBlack : kGrey; }));
    EXPECT_EQ(run(path + " " + path), c.status) << c.name << ", compared";
    if (c.status) {
      EXPECT_EQ(run("--not-blank --percent 0 " + path), 1) << c.name << ", not-blank";
    }
  }
}

TEST_F(PngCompare, AReferenceWithABlackEdgeFailsToo) {
  const std::string clean = write("clean", picture([](int, int) { return kGrey; }));
  const std::string edged =
      write("edged", picture([](int x, int) { return x == 0 ? kBlack : kGrey; }));
  // One column in 40 differs, within 5%: only the edge rule fails these.
  EXPECT_EQ(run("--percent 5 " + clean + " " + edged), 1);
  EXPECT_EQ(run("--percent 5 " + edged + " " + clean), 1);
  EXPECT_EQ(run("--percent 5 " + clean + " " + clean), 0);
}

}  // namespace
