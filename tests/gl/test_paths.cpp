// Polylines and paths drawn in the real context: thick strokes with each
// join and cap, each pixel covered once under a translucent colour, the miter
// limit, the style stack, strokes under transforms and cameras, fills with
// holes, and the one function each draw goes through.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "ofPathsDraw.h"

namespace {

// Lit means any non-zero red, green or blue; alpha is ignored.
bool lit(int x, int y) {
  const Rgba p = readPixel(x, y);
  return (p.r | p.g | p.b) != 0;
}

// Counts each occurrence of OF_ERROR, so several errors on one line count separately.
int errorLines(const std::string& log) {
  int n = 0;
  for (size_t at = log.find("OF_ERROR"); at != std::string::npos; at = log.find("OF_ERROR", at + 1))
    n++;
  return n;
}

class Paths : public ::testing::Test {
 protected:
  void SetUp() override {
    beginFrame();
    ofSetColor(255, 255, 255);
    ofSetLineWidth(1);
  }
  // Puts back the join, cap, miter limit and width that JoinCapAndLimitArePartOfTheStyleStack
  // expects to find after its pop, then checks for GL errors with blending off.
  void TearDown() override {
    ofSetLineJoin(OF_LINE_JOIN_MITER);
    ofSetLineCap(OF_LINE_CAP_BUTT);
    ofSetMiterLimit(4);
    ofSetLineWidth(1);
    ofDisableAlphaBlending();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
};

// Builds an open or closed polyline from plain pairs.
ofPolyline line(std::initializer_list<std::pair<float, float>> pts, bool closed = false) {
  ofPolyline l;
  for (auto [x, y] : pts) l.addVertex(x, y);
  l.setClosed(closed);
  return l;
}

TEST_F(Paths, TranslucentStrokesCoverEachPixelOnce) {
  // Sharp zigzags with sides shorter than the width, a line crossing itself
  // and doubling back: every overlap a triangle-per-piece stroker makes.
  ofPolyline wild = line({{100, 100}, {400, 120}, {120, 160}, {420, 200}, {300, 60}, {300, 300}});
  // Forty vertices 4 apart in x, swinging between y 150 and 250: sides far steeper and closer
  // together than the width of 24.
  for (int i = 0; i < 40; i++) wild.addVertex(450 + i * 4.0f, i % 2 ? 150.0f : 250.0f);
  wild.addVertex(500, 260);
  wild.addVertex(450, 100);
  const ofLineJoin joins[] = {OF_LINE_JOIN_MITER, OF_LINE_JOIN_ROUND, OF_LINE_JOIN_BEVEL};
  const ofLineCap caps[] = {OF_LINE_CAP_BUTT, OF_LINE_CAP_ROUND, OF_LINE_CAP_SQUARE};
  for (bool closed : {false, true}) {
    for (ofLineJoin join : joins) {
      for (ofLineCap cap : caps) {
        beginFrame();
        ofEnableAlphaBlending();
        // Half-alpha white on black: one coverage gives about 128 in red, a second about 128 + 127
        // x 0.5, near 192, so any red above 130 marks a pixel covered twice.
        ofSetColor(255, 255, 255, 128);
        ofSetLineWidth(24);
        ofSetLineJoin(join);
        ofSetLineCap(cap);
        ofSetMiterLimit(10);
        wild.setClosed(closed);
        wild.draw();
        int covered = 0, twice = 0;
        // Only red is read: the colour is white, so all three channels are equal.
        for (const Rgba& p : readRect(0, 0, 700, 400)) {
          if (p.r == 0) continue;
          covered++;
          if (p.r > 130) twice++;
        }
        EXPECT_GT(covered, 30000) << join << " " << cap << " closed " << closed;
        EXPECT_EQ(twice, 0) << join << " " << cap << " closed " << closed;
      }
    }
  }
}

TEST_F(Paths, SmoothLinesStrokeWithoutGapsOrOverlaps) {
  // Many short sides turning a little at each vertex: the sides meet at their
  // miters without join triangles. A ring 24 wide round a radius of 100.
  ofPolyline circle;
  for (int i = 0; i < 400; i++) {
    const double a = i * TWO_PI / 400;
    circle.addVertex(static_cast<float>(500 + 100 * std::cos(a)),
                     static_cast<float>(300 + 100 * std::sin(a)));
  }
  circle.close();
  for (ofLineJoin join : {OF_LINE_JOIN_MITER, OF_LINE_JOIN_ROUND, OF_LINE_JOIN_BEVEL}) {
    beginFrame();
    ofEnableAlphaBlending();
    ofSetColor(255, 255, 255, 128);
    ofSetLineWidth(24);
    ofSetLineJoin(join);
    circle.draw();
    int covered = 0, twice = 0;
    // The box from 370 to 630 by 170 to 430 holds the whole ring, which reaches 500 ± 112 and 300
    // ± 112.
    for (const Rgba& p : readRect(370, 170, 260, 260)) {
      covered += p.r != 0;
      twice += p.r > 130;
    }
    // The ring runs from radius 88 to 112: π x (112² - 88²) = π x 4800, about 15,080 pixels.
    EXPECT_NEAR(covered, PI * (112 * 112 - 88 * 88), 150) << join;
    EXPECT_EQ(twice, 0) << join;
    EXPECT_FALSE(lit(500, 300));
  }
}

TEST_F(Paths, EachJoinShapesTheOuterCorner) {
  // Right, then down: a right angle at (300, 300), 40 wide, its outer corner up-right.
  struct Case {
    ofLineJoin join;
    bool nearTip, onArc;  // (317, 283) near the miter's tip; (312, 288) inside the round
  };
  // The strokes cover y 280 to 320 and x 280 to 320 near the corner, and the miter fills up to
  // (320, 280). (317, 283) is 24 from the vertex, outside the round join's radius of 20; (312,
  // 288) is 17 from it, inside the round but, at 12 + 12 = 24 > 20, beyond the bevel's edge from
  // (320, 300) to (300, 280), while (305, 295) at 5 + 5 = 10 is inside.
  const Case cases[] = {{OF_LINE_JOIN_MITER, true, true},
                        {OF_LINE_JOIN_ROUND, false, true},
                        {OF_LINE_JOIN_BEVEL, false, false}};
  for (const Case& c : cases) {
    beginFrame();
    ofSetLineWidth(40);
    ofSetLineJoin(c.join);
    line({{100, 300}, {300, 300}, {300, 500}}).draw();
    EXPECT_EQ(lit(317, 283), c.nearTip) << c.join;
    EXPECT_EQ(lit(312, 288), c.onArc) << c.join;
    EXPECT_TRUE(lit(305, 295)) << "the bevel's triangle itself, " << c.join;
    EXPECT_TRUE(lit(290, 310)) << "inside the corner, " << c.join;
    EXPECT_FALSE(lit(330, 270)) << c.join;
  }
}

TEST_F(Paths, EachCapShapesTheEnds) {
  struct Case {
    ofLineCap cap;
    bool pastEnd, pastCorner;  // (305, 600) on the axis; (315, 615) off the corner
  };
  // Half width 20. (305, 600) is 5 past the end, inside both round and square caps; (315, 615) is
  // 21.2 from the end point, outside the round cap but inside the square one; (325, 600), at 25,
  // is past every cap.
  const Case cases[] = {{OF_LINE_CAP_BUTT, false, false},
                        {OF_LINE_CAP_ROUND, true, false},
                        {OF_LINE_CAP_SQUARE, true, true}};
  for (const Case& c : cases) {
    beginFrame();
    ofSetLineWidth(40);
    ofSetLineCap(c.cap);
    line({{100, 600}, {300, 600}}).draw();
    EXPECT_EQ(lit(305, 600), c.pastEnd) << c.cap;
    EXPECT_EQ(lit(315, 615), c.pastCorner) << c.cap;
    EXPECT_EQ(lit(95, 600), c.pastEnd) << "the start too, " << c.cap;
    EXPECT_TRUE(lit(295, 615)) << c.cap;
    EXPECT_FALSE(lit(325, 600)) << c.cap;
  }
}

TEST_F(Paths, SharpCornersBevelPastTheMiterLimit) {
  // A corner whose miter is 8 widths long: its tip 80 px from the vertex at width 20.
  const double half = std::asin(1.0 / 8.0);
  // The two sides run 300 px back from (600, 400) at ±half from the -x axis, so the corner points
  // right.
  const float dx = static_cast<float>(300 * std::cos(half)),
              dy = static_cast<float>(300 * std::sin(half));
  const ofPolyline sharp = line({{600 - dx, 400 - dy}, {600, 400}, {600 - dx, 400 + dy}});
  for (float limit : {4.0f, 10.0f}) {
    beginFrame();
    ofSetLineWidth(20);
    ofSetMiterLimit(limit);
    sharp.draw();
    // (660, 400), 60 past the vertex, is lit only by a miter, which a limit of 4 replaces with a
    // bevel and a limit of 10 allows.
    EXPECT_EQ(lit(660, 400), limit > 8) << limit;
    EXPECT_TRUE(lit(598, 400)) << limit;
  }
  // Limits below 1, NaN and negative ones are refused with one error each; the limit stays at 10,
  // the last good value set above.
  for (float bad : {0.5f, std::numeric_limits<float>::quiet_NaN(), -3.0f}) {
    const std::string log = logged([&] { ofSetMiterLimit(bad); });
    EXPECT_EQ(errorLines(log), 1) << log;
    EXPECT_NE(log.find("ofSetMiterLimit"), std::string::npos);
    EXPECT_FLOAT_EQ(ofGetStyle().miterLimit, 10);
  }
}

TEST_F(Paths, ClosedLinesAreJoinedAllRound) {
  ofSetLineWidth(20);
  // A closed square: the start corner also gets a miter join instead of end caps.
  line({{200, 200}, {400, 200}, {400, 400}, {200, 400}}, true).draw();
  for (auto [x, y] :
       std::vector<std::pair<int, int>>{{192, 192}, {408, 192}, {408, 408}, {192, 408}})
    EXPECT_TRUE(lit(x, y)) << x << "," << y;
  // (192, 192) and its mirrors are 8 out from each corner on both axes, inside a miter of half
  // width 10; (185, 185), at 15, is outside.
  EXPECT_FALSE(lit(300, 300));
  EXPECT_FALSE(lit(185, 185));
}

TEST_F(Paths, JoinCapAndLimitArePartOfTheStyleStack) {
  // The defaults before the push are those TearDown restores: miter, butt, 4.
  ofPushStyle();
  ofSetLineJoin(OF_LINE_JOIN_ROUND);
  ofSetLineCap(OF_LINE_CAP_SQUARE);
  ofSetMiterLimit(7);
  EXPECT_EQ(ofGetStyle().lineJoin, OF_LINE_JOIN_ROUND);
  EXPECT_EQ(ofGetStyle().lineCap, OF_LINE_CAP_SQUARE);
  ofPopStyle();
  EXPECT_EQ(ofGetStyle().lineJoin, OF_LINE_JOIN_MITER);
  EXPECT_EQ(ofGetStyle().lineCap, OF_LINE_CAP_BUTT);
  EXPECT_FLOAT_EQ(ofGetStyle().miterLimit, 4);
}

TEST_F(Paths, WidthsAreInTheTransformsUnits) {
  // Width 5 under a scale of 4 is 20 pixels: the line at y 100 lands at 400 and covers rows 390 to
  // 410.
  ofSetLineWidth(5);
  ofPushMatrix();
  ofScale(4, 4);
  line({{25, 100}, {150, 100}}).draw();
  ofPopMatrix();
  EXPECT_TRUE(lit(300, 391));
  EXPECT_TRUE(lit(300, 408));
  EXPECT_FALSE(lit(300, 388));
  EXPECT_FALSE(lit(300, 412));
}

TEST_F(Paths, ThinLinesStayGLLinesAndThickOnesAreTriangles) {
  const ofPolyline l = line({{10, 10}, {200, 50}, {300, 10}});
  // Widths up to 1 draw as GL lines, two segments for three vertices; anything wider is triangles.
  for (float width : {0.5f, 1.0f, 1.5f, 10000.0f}) {
    ofSetLineWidth(width);
    const Assembled a = assemble([&] { l.draw(); });
    if (width > 1) {
      EXPECT_EQ(a.lines, 0) << width;
      EXPECT_GT(a.polygons, 0) << width;
    } else {
      EXPECT_EQ(a.lines, 2) << width;
      EXPECT_EQ(a.polygons, 0) << width;
    }
  }
  // 10,000 wide reaches the window's far edge, and nothing is left behind.
  beginFrame();
  // The width is still 10,000 from the loop: a half width of 5000 reaches the window's edges in
  // every direction.
  l.draw();
  EXPECT_TRUE(lit(300, 760));
  EXPECT_TRUE(lit(100, 2));
  // The stroke leaves depth testing off.
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(Paths, StrokesShowOverDepthOthersWroteAndLeaveDepthStateAsFound) {
  // A shape drawn with depth testing leaves its depths behind; a 2-D stroke
  // over it must still show.
  ofEnableDepthTest();
  // Drawn with depth testing on, the rectangle leaves depth values where it lies.
  ofRect(100, 100, 200, 200);
  ofDisableDepthTest();
  ofSetColor(255, 0, 0);
  ofSetLineWidth(10);
  // A non-default depth function and write mask, to see the stroke leave them as found.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  line({{50, 200}, {350, 200}}).draw();
  EXPECT_EQ(readPixel(200, 200), (Rgba{255, 0, 0, 255}));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  GLint func = 0;
  GLboolean mask = GL_TRUE;
  GLfloat range[2] = {-1, -1};
  glGetIntegerv(GL_DEPTH_FUNC, &func);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
  // The depth range must still be the default 0 to 1.
  glGetFloatv(GL_DEPTH_RANGE, range);
  EXPECT_EQ(func, GL_LEQUAL);
  EXPECT_EQ(mask, GL_FALSE);
  EXPECT_FLOAT_EQ(range[0], 0);
  EXPECT_FLOAT_EQ(range[1], 1);
  // Back to GL's initial GL_LESS and write mask before the depth-tested stroke.
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // With depth testing on, a stroke is tested like everything else: the
  // rectangle at the same depth keeps its pixels, the empty canvas takes it.
  ofEnableDepthTest();
  ofSetColor(0, 255, 0);
  line({{50, 250}, {350, 250}}).draw();
  ofDisableDepthTest();
  // Over the rectangle the green stroke fails the test and the white stays; at x 75, outside it,
  // the stroke shows.
  EXPECT_EQ(readPixel(200, 250), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(readPixel(75, 250), (Rgba{0, 255, 0, 255}));
}

TEST_F(Paths, StrokesUnderACamera) {
  ofCamera cam;
  cam.begin();
  ofSetLineWidth(10);
  ofSetColor(255, 0, 0);
  line({{-100, 100}, {100, 100}}).draw();  // y up: 100 pixels above the centre
  cam.end();
  // Row 284 is 100 above the centre row and column 512 is the centre column; width 10 keeps rows
  // 279 to 289 red, so 287 is in and 292 out.
  EXPECT_EQ(readPixel(512, 284), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(readPixel(512, 284 + 3), (Rgba{255, 0, 0, 255}));
  EXPECT_FALSE(lit(512, 284 + 8));
  // Row 484, 100 below the centre, stays dark: y points up under the camera.
  EXPECT_FALSE(lit(512, 484));
}

TEST_F(Paths, APathFillsWithItsHoleAndStrokesInItsOwnColours) {
  ofPath ring;
  // The second circle inside the first makes a hole from radius 50 inward.
  ring.circle(300, 300, 100);
  ring.circle(300, 300, 50);
  ring.setFillColor(ofColor(0, 0, 255));
  ring.setStrokeColor(ofColor(255, 0, 0));
  ring.setStrokeWidth(10);
  ofSetColor(0, 255, 0);
  ring.draw();
  // (300, 225), between radius 50 and 100, is fill; (300, 201) and (300, 251) lie within 5 of the
  // outer and inner circles, under the width-10 stroke.
  EXPECT_FALSE(lit(300, 300)) << "the hole";
  EXPECT_EQ(readPixel(300, 225), (Rgba{0, 0, 255, 255})) << "the fill";
  EXPECT_EQ(readPixel(300, 201), (Rgba{255, 0, 0, 255})) << "the outer stroke";
  EXPECT_EQ(readPixel(300, 251), (Rgba{255, 0, 0, 255})) << "the inner stroke";
  // Drawing in its own colours leaves the style's green as the current colour.
  EXPECT_EQ(ofGetStyle().color, ofColor(0, 255, 0));
  GLfloat current[4];
  glGetFloatv(GL_CURRENT_COLOR, current);
  EXPECT_FLOAT_EQ(current[1], 1.0f) << "the current colour is back";
  // Moved by draw's point; without colours of its own it takes the current colour.
  beginFrame();
  ofPath plain;
  plain.rectangle(0, 0, 20, 20);
  ofSetColor(0, 255, 0);
  // Draw's point offsets the path: its square at (0, 0) lands at (500, 100).
  plain.draw(500, 100);
  EXPECT_EQ(readPixel(510, 110), (Rgba{0, 255, 0, 255}));
  EXPECT_FALSE(lit(10, 10));
  // Neither filled nor stroked: its outline as a line.
  plain.setFilled(false);
  const Assembled a = assemble([&] { plain.draw(); });
  EXPECT_GT(a.lines, 0);
  EXPECT_EQ(a.polygons, 0);
}

TEST_F(Paths, APathsStrokeIsCoveredOnceAcrossItsSubPaths) {
  ofPath p;
  p.rectangle(100, 100, 200, 200);
  p.rectangle(200, 200, 200, 200);
  p.setFilled(false);
  p.setStrokeWidth(16);
  p.setStrokeColor(ofColor(255, 255, 255, 128));
  ofEnableAlphaBlending();
  p.draw();
  // The outlines cross at (300, 200), where the first square's right edge meets the second's top;
  // (250, 200) lies on the second's top edge alone. Equal red means the crossing is covered once,
  // not blended twice.
  EXPECT_EQ(readPixel(300, 200).r, readPixel(250, 200).r) << "where the two outlines cross";
  EXPECT_GT(readPixel(300, 200).r, 100);
}

TEST_F(Paths, TextAsPathsFillsWhereDrawStringInks) {
  ofTrueTypeFont font;
  ASSERT_TRUE(font.loadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 80));
  ofSetColor(255, 0, 0);
  font.drawString("Rag", 100, 300);
  // Pixels at least half covered by the anti-aliased text, and which they are.
  std::vector<bool> inked;
  // Anti-aliased pixels at least half red count as inked.
  for (const Rgba& p : readRect(80, 180, 300, 160)) inked.push_back(p.r >= 128);
  beginFrame();
  for (const ofPath& p : font.getStringAsPaths("Rag", 100, 300)) p.draw();
  const std::vector<Rgba> filled = readRect(80, 180, 300, 160);
  int both = 0, either = 0;
  for (size_t i = 0; i < filled.size(); i++) {
    both += inked[i] && filled[i].r != 0;
    either += inked[i] || filled[i].r != 0;
  }
  // The union must be large, over 2000 pixels, for the ratio to mean something; the intersection
  // over the union must exceed 0.9.
  ASSERT_GT(either, 2000);
  EXPECT_GT(static_cast<double>(both) / either, 0.9);
}

class CountingSink : public ofPathsDetail::DrawSink {
 public:
  // Records the vertex count of each polyline draw, the sub-path count of each path draw and the
  // point of the last path draw.
  void polyline(const ofPolyline& l) override { lines.push_back(l.size()); }
  void path(const ofPath& p, float x, float y) override {
    paths.push_back(p.getNumSubPaths());
    at = {x, y};
  }
  std::vector<size_t> lines, paths;
  std::pair<float, float> at;
};

TEST_F(Paths, EveryDrawReachesTheSinkOnce) {
  CountingSink sink;
  // With a sink set, draws report to it; after setting nullptr they no longer do.
  ofPathsDetail::setDrawSink(&sink);
  ofSetLineWidth(8);
  line({{0, 0}, {10, 10}, {20, 0}}).draw();
  ofPath p;
  p.rectangle(0, 0, 10, 10);
  p.circle(50, 50, 5);
  p.setStrokeWidth(3);
  p.draw(7, 9);
  ofPolyline().draw();
  ofPathsDetail::setDrawSink(nullptr);
  line({{0, 0}, {10, 10}}).draw();
  // The three-vertex line gives 3 and the empty polyline 0; the path's stroke adds no entry, and
  // the line drawn after the sink was removed is not recorded.
  EXPECT_EQ(sink.lines, (std::vector<size_t>{3, 0})) << "the path's stroke is not a polyline draw";
  EXPECT_EQ(sink.paths, (std::vector<size_t>{2}));
  EXPECT_EQ(sink.at, (std::pair<float, float>{7, 9}));
}

TEST_F(Paths, EmptyAndBrokenShapesDrawNothingAndLeaveNoError) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  ofSetLineWidth(12);
  // A single point, three coincident points, a NaN vertex and a path holding only a moveTo: none
  // may log.
  const std::string log = logged([&] {
    ofPolyline().draw();
    line({{100, 100}}).draw();
    line({{100, 100}, {100, 100}, {100, 100}}).draw();
    line({{10, 10}, {nan, 5}, {200, 10}}).draw();
    ofPath().draw();
    ofPath one;
    one.moveTo(3, 3);
    one.setStrokeWidth(5);
    one.draw();
  });
  EXPECT_EQ(log, "");
  // (10, 10) to (200, 10) still strokes at width 12 around the NaN vertex.
  EXPECT_TRUE(lit(150, 10)) << "the finite vertices still stroke";
  // A single point with a round cap is a dot.
  beginFrame();
  ofSetLineCap(OF_LINE_CAP_ROUND);
  // At width 12 the round cap is a disc of radius 6: (505, 500), at 5, is inside; (508, 508), at
  // about 11.3, is outside.
  line({{500, 500}}).draw();
  EXPECT_TRUE(lit(500, 500));
  EXPECT_TRUE(lit(505, 500));
  EXPECT_FALSE(lit(508, 508));
}

}  // namespace
