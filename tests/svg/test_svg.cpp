// ofSvg as a user meets it: files read into paths with their paint, one line
// for what cannot be drawn or read; and plotter ordering of polylines.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ofMain.h"

namespace {

// Gives each test a fresh directory; mkdtemp fills in the XXXXXX of tmpl in place, which is why
// dir is copied from tmpl afterwards. TearDown removes the directory and everything written into
// it.
class SvgFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/svgtest-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::system(("rm -rf " + dir).c_str()); }
  // The temporary ofstream is destroyed at the end of the statement, which flushes and closes the
  // file before the path is returned for loading.
  std::string write(const std::string& name, const std::string& content) {
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  std::string dir;
};

// The flush pushes output still buffered in stdio into the captured stream before the capture is
// read back.
std::string logged(const std::function<void()>& call) {
  testing::internal::CaptureStdout();
  call();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

// Counts newline characters, so a final message without a newline is not counted.
size_t lines(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

// Two shapes inside a group translated by (10, 5) that gives them a stroke width of 2, a circle
// outside the group, and text, image, text, which cannot be drawn.
const char* kDrawing =
    "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='80'>"
    "<g transform='translate(10 5)' stroke-width='2'>"
    "<rect x='0' y='0' width='20' height='10' fill='#ff0000' stroke='blue'/>"
    "<path d='M0 0h30v30h-30z M10 10v10h10v-10z' fill='green' fill-rule='evenodd'/>"
    "</g>"
    "<circle cx='100' cy='40' r='10' fill='none' stroke='black' stroke-opacity='0.5'/>"
    "<text>words</text><image href='x.png' width='1' height='1'/><text>more</text>"
    "</svg>";

TEST_F(SvgFile, PathsCarryTheirPaintAndPlace) {
  ofSvg svg;
  std::string log;
  // A failed ASSERT inside the lambda returns only from the lambda, not from the test.
  log = logged([&] { ASSERT_TRUE(svg.load(write("a.svg", kDrawing))); });
  // One warning for the file, naming each kind left out once.
  EXPECT_EQ(lines(log), 1u) << log;
  // Text appears twice in the file but is named only once.
  EXPECT_NE(log.find("text, image"), std::string::npos) << log;
  EXPECT_FLOAT_EQ(svg.getWidth(), 120);
  EXPECT_FLOAT_EQ(svg.getHeight(), 80);
  ASSERT_EQ(svg.getNumPaths(), 3);

  const ofPath rect = svg.getPathAt(0);
  EXPECT_TRUE(rect.isFilled());
  EXPECT_EQ(rect.getFillColor(), ofColor(255, 0, 0));
  EXPECT_EQ(rect.getStrokeColor(), ofColor(0, 0, 255));
  EXPECT_FLOAT_EQ(rect.getStrokeWidth(), 2);
  EXPECT_EQ(rect.getWindingMode(), OF_POLY_WINDING_NONZERO);  // SVG's default rule
  const ofRectangle box = rect.getOutline().at(0).getBoundingBox();
  EXPECT_FLOAT_EQ(box.x, 10);  // the group's translation applied
  EXPECT_FLOAT_EQ(box.y, 5);
  EXPECT_FLOAT_EQ(box.width, 20);

  const ofPath holed = svg.getPathAt(1);
  EXPECT_EQ(holed.getWindingMode(), OF_POLY_WINDING_ODD);
  EXPECT_EQ(holed.getNumSubPaths(), 2u);
  EXPECT_EQ(holed.getStrokeWidth(), 0);  // no stroke

  const ofPath ring = svg.getPathAt(2);
  EXPECT_FALSE(ring.isFilled());
  // A stroke opacity of 0.5 gives an alpha of 0.5 * 255 = 127.5.
  EXPECT_NEAR(ring.getStrokeColor().a, 127.5, 1);
  const ofRectangle ringBox = ring.getOutline().at(0).getBoundingBox();
  // The circle has centre x 100 and radius 10, so its box spans 90 to 110; the tolerance allows
  // for the curve approximating the circle.
  EXPECT_NEAR(ringBox.x, 90, 0.05);
  EXPECT_NEAR(ringBox.width, 20, 0.1);

  // An index past the end, or a negative one, gives an empty path and exactly one logged line.
  log = logged([&] { EXPECT_TRUE(svg.getPathAt(3).isEmpty()); });
  EXPECT_NE(log.find("ofSvg::getPathAt"), std::string::npos);
  log = logged([&] { EXPECT_TRUE(svg.getPathAt(-1).isEmpty()); });
  EXPECT_EQ(lines(log), 1u);
}

TEST_F(SvgFile, BadFilesKeepWhatWasLoaded) {
  ofSvg svg;
  ASSERT_TRUE(svg.load(write("good.svg", kDrawing)));
  // Each entity refers to the one before it, down to a11, which is used inside a text element.
  std::string laughs = "<!DOCTYPE svg [<!ENTITY a 'aaaaaaaaaa'>";
  for (int i = 1; i < 12; i++)
    laughs += "<!ENTITY a" + std::to_string(i) + " '" + std::string(10, ' ') + "&a" +
              (i > 1 ? std::to_string(i - 1) : "") + ";'>";
  laughs += "]><svg xmlns='http://www.w3.org/2000/svg'><text>&a11;</text></svg>";
  struct Case {
    const char* what;
    std::string path;
    bool loads;
  };
  const Case cases[] = {
      {"missing", dir + "/none.svg", false},
      {"empty", write("empty.svg", ""), false},
      {"binary", write("bin.svg", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12)), false},
      {"truncated", write("cut.svg", std::string(kDrawing).substr(0, 150)), false},
      {"a folder", dir, false},
      {"not SVG", write("x.svg", "<html><body/></html>"), false},
      {"billion laughs: loads, nothing expanded", write("lol.svg", laughs), true},
  };
  // A fresh ofSvg holding the good file's 3 paths, so a failed load can be checked to have left
  // them in place.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ofSvg before;
    ASSERT_TRUE(before.load(write("good.svg", kDrawing)));
    const std::string log = logged([&] { EXPECT_EQ(before.load(c.path), c.loads); });
    EXPECT_EQ(lines(log), 1u) << log;  // one error, or the one warning about text
    if (!c.loads) {
      // For the folder case the message must name the directory itself.
      EXPECT_NE(log.find(c.path == dir ? dir : c.path), std::string::npos) << log;
      EXPECT_EQ(before.getNumPaths(), 3);  // nothing lost
    } else {
      // A load that succeeds replaces the old paths; this file holds only text, so none remain.
      EXPECT_EQ(before.getNumPaths(), 0);
    }
  }
}

TEST(PlotterOrder, JoinsNearEndsAndShortensTravel) {
  auto line = [](std::initializer_list<std::pair<float, float>> pts, bool closed = false) {
    ofPolyline l;
    for (auto [x, y] : pts) l.addVertex(x, y);
    l.setClosed(closed);
    return l;
  };
  // The third line ends at (10.05, 0), 0.05 from the first line's end at (10, 0) and so within the
  // 0.1 tolerance. It is reversed and appended, giving (0,0) (10,0) (10.05,0) (20,0), four
  // vertices.
  std::vector<ofPolyline> lines = {
      line({{0, 0}, {10, 0}}),
      line({{100, 100}, {110, 100}}),  // far away
      line({{20, 0}, {10.05f, 0}}),    // meets the first's end backwards
      line({{30, 0}, {40, 0}, {40, 10}}, true),
      ofPolyline(),  // empty: dropped
  };
  // The list is reordered and joined in place, and the travel distances before and after are
  // returned.
  const ofPlotterTravel t = ofOptimizeForPlotter(lines, 0.1f);
  // Before: 10 -> 100,100 (~134.5), 110,100 -> 20,0 (~134.5), 10.05,0 -> 30,0 (19.95).
  EXPECT_NEAR(t.before, std::hypot(90.f, 100.f) + std::hypot(90.f, 100.f) + 19.95f, 0.01);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 4u);  // the first two joined, the second reversed
  EXPECT_FLOAT_EQ(lines[0][3].x, 20);
  EXPECT_TRUE(lines[1].isClosed());  // then the nearest, the square from its start
  EXPECT_FLOAT_EQ(lines[2][0].x, 100);
  // After: 20,0 -> 30,0 (10), the square ends where it began, 30,0 -> 100,100.
  EXPECT_NEAR(t.after, 10 + std::hypot(70.f, 100.f), 0.01);
  // A negative tolerance logs one line naming the function and leaves the one polyline in place.
  std::vector<ofPolyline> kept = {line({{0, 0}, {1, 1}})};
  EXPECT_NE(logged([&] { ofOptimizeForPlotter(kept, -1); }).find("ofOptimizeForPlotter"),
            std::string::npos);
  EXPECT_EQ(kept.size(), 1u);
}

}  // namespace
