// The SVG reader without a display: path data, shapes, styles and transforms
// as the file says, and hostile files refused or cut down with one line.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ofSvgParse.h"

namespace {

std::string cmdString(const ofDrawSinkPath& p) { return std::string(p.cmds.begin(), p.cmds.end()); }

ofSvgDocument parse(const std::string& svg) {
  ofSvgDocument doc;
  std::string error;
  EXPECT_TRUE(ofSvgParse(svg.data(), svg.size(), doc, error)) << error;
  return doc;
}

ofSvgDocument parseBody(const std::string& body) {
  return parse("<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>" + body +
               "</svg>");
}

// The point after the last command: where the path ends.
void expectEnd(const ofDrawSinkPath& p, float x, float y) {
  ASSERT_GE(p.pts.size(), 2u);
  EXPECT_NEAR(p.pts[p.pts.size() - 2], x, 1e-3);
  EXPECT_NEAR(p.pts.back(), y, 1e-3);
}

TEST(SvgPathData, EveryCommandAbsoluteAndRelative) {
  struct Case {
    const char* d;
    const char* cmds;
    float endX, endY;
  };
  const Case cases[] = {
      {"M10 20 L30 40", "ML", 30, 40},
      {"m10 20 l30 40", "ML", 40, 60},
      {"M10,20 30,40 50,60", "MLL", 50, 60},  // pairs after a moveto are linetos
      {"m10 20 5 5 5 5", "MLL", 20, 30},      // relative ones too
      {"M0 0H10V20h-5v-5", "MLLLL", 5, 15},
      {"M0 0C10 0 20 10 20 20", "MC", 20, 20},
      {"M0 0c10 0 20 10 20 20s10 10 20 0", "MCC", 40, 20},
      {"M0 0Q10 0 10 10T20 20", "MCC", 20, 20},
      {"M0 0q10 0 10 10t10 10", "MCC", 20, 20},
      {"M10 10h10Zl5 5", "MLZML", 15, 15},      // after Z the next command starts at the start
      {"M1.5.5.5-1e1-2", "ML", 0.5f, -10},      // numbers that touch: 1.5 .5 .5 -1e1
      {"M0 0A10 10 0 0 1 20 0", "MCC", 20, 0},  // a half circle: two quarter cubics
      {"M0 0a10 10 0 1 1 20 0", "MCC", 20, 0},
      {"M0 0a10 10 0 0010 10", "MC", 10, 10},      // flags without separators
      {"M0 0A0 5 0 0 1 10 0", "ML", 10, 0},        // a zero radius is a line
      {"M0 0 L10 10 L20 oops 30", "MLL", 10, 10},  // an error ends the path where it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    ofDrawSinkPath p;
    ofSvgParsePathData(c.d, p);
    std::string got = cmdString(p);
    if (std::string(c.d).find("oops") != std::string::npos) {
      EXPECT_EQ(got, "ML");
      expectEnd(p, 10, 10);
      continue;
    }
    EXPECT_EQ(got, c.cmds);
    expectEnd(p, c.endX, c.endY);
  }
}

TEST(SvgPathData, CurvesLandOnTheirGeometry) {
  // The reflected control point of S mirrors the last one of the C before.
  ofDrawSinkPath s;
  ofSvgParsePathData("M0 0 C0 10 10 10 10 0 S20 -10 20 0", s);
  ASSERT_EQ(cmdString(s), "MCC");
  EXPECT_FLOAT_EQ(s.pts[8], 10);  // first control of the S: 2 * (10,0) - (10,10)
  EXPECT_FLOAT_EQ(s.pts[9], -10);
  // A quadratic's cubic has its controls two thirds of the way to the one control.
  ofDrawSinkPath q;
  ofSvgParsePathData("M0 0 Q30 30 60 0", q);
  EXPECT_FLOAT_EQ(q.pts[2], 20);
  EXPECT_FLOAT_EQ(q.pts[3], 20);
  EXPECT_FLOAT_EQ(q.pts[4], 40);
  // The arc through (0,0) and (20,0) of radius 10, sweeping clockwise on screen (y down):
  // the middle of the two cubics is the circle's bottom, (10, 10).
  ofDrawSinkPath a;
  ofSvgParsePathData("M0 0 A10 10 0 0 0 20 0", a);
  ASSERT_EQ(cmdString(a), "MCC");
  EXPECT_NEAR(a.pts[6], 10, 1e-3);
  EXPECT_NEAR(std::fabs(a.pts[7]), 10, 1e-3);
  // Radii too small to reach the end are scaled up: the same half circle.
  ofDrawSinkPath small;
  ofSvgParsePathData("M0 0 A1 1 0 0 0 20 0", small);
  EXPECT_NEAR(small.pts[6], a.pts[6], 1e-3);
  EXPECT_NEAR(small.pts[7], a.pts[7], 1e-3);
}

TEST(SvgPathData, DataThatIsNotAPath) {
  for (const char* d : {"", "L10 10", "10 10", "M", "M10", "Mx", "M0 0 Z 5"}) {
    SCOPED_TRACE(d);
    ofDrawSinkPath p;
    ofSvgParsePathData(d, p);
    EXPECT_LE(p.cmds.size(), 2u);  // "M0 0 Z" keeps its two commands, the rest nothing
  }
}

TEST(SvgShapes, BasicShapesAsOutlines) {
  const ofSvgDocument doc = parseBody(
      "<rect x='10' y='20' width='30' height='40'/>"
      "<rect x='0' y='0' width='20' height='10' rx='5'/>"
      "<circle cx='50' cy='50' r='10'/>"
      "<ellipse cx='50' cy='50' rx='20' ry='10'/>"
      "<line x1='0' y1='0' x2='10' y2='10' stroke='red'/>"
      "<polyline points='0,0 10,0 10,10' fill='none' stroke='blue'/>"
      "<polygon points='0 0 10 0 10 10 5'/>"             // the odd number is dropped
      "<rect width='0' height='10'/><circle r='-1'/>");  // no area: not drawn
  ASSERT_EQ(doc.shapes.size(), 7u);
  EXPECT_EQ(cmdString(doc.shapes[0].path), "MLLLZ");
  EXPECT_FLOAT_EQ(doc.shapes[0].path.pts[4], 40);  // (x + w, y + h)
  EXPECT_FLOAT_EQ(doc.shapes[0].path.pts[5], 60);
  EXPECT_EQ(cmdString(doc.shapes[1].path), "MLCLCLCLCZ");  // ry follows rx
  EXPECT_EQ(cmdString(doc.shapes[2].path), "MCCCCZ");
  EXPECT_FLOAT_EQ(doc.shapes[2].path.pts[0], 60);  // starts at angle 0
  EXPECT_FLOAT_EQ(doc.shapes[3].path.pts[7], 60);  // a quarter round: (50, 60)
  EXPECT_FALSE(doc.shapes[4].paint.fill);          // a line has no inside
  EXPECT_TRUE(doc.shapes[4].paint.stroke);
  EXPECT_EQ(cmdString(doc.shapes[5].path), "MLL");
  EXPECT_EQ(cmdString(doc.shapes[6].path), "MLLZ");
  EXPECT_EQ(doc.shapes[6].path.pts.size(), 6u);
}

TEST(SvgShapes, TransformsOfEveryGroupApply) {
  const ofSvgDocument doc = parseBody(
      "<g transform='translate(100 10)'>"
      "  <g transform='scale(2)'><rect x='1' y='1' width='1' height='1'/></g>"
      "  <g transform='rotate(90)'><line x1='0' y1='0' x2='10' y2='0' stroke='#000'/></g>"
      "  <g transform='rotate(90 5 5)'><line x1='5' y1='0' x2='5' y2='0.1' stroke='#000'/></g>"
      "  <path transform='matrix(1 0 0 1 5 5) skewX(45)' d='M0 10 L0 0' stroke='#000'/>"
      "  <rect transform='translate(1 1) nonsense(3)' width='1' height='1'/>"
      "</g>");
  ASSERT_EQ(doc.shapes.size(), 5u);
  EXPECT_FLOAT_EQ(doc.shapes[0].path.pts[0], 102);  // 100 + 2 * 1
  EXPECT_FLOAT_EQ(doc.shapes[0].path.pts[4], 104);
  EXPECT_NEAR(doc.shapes[1].path.pts[2], 100, 1e-4);  // (10, 0) turned to (0, 10)
  EXPECT_NEAR(doc.shapes[1].path.pts[3], 20, 1e-4);
  EXPECT_NEAR(doc.shapes[2].path.pts[0], 110, 1e-4);  // (5, 0) about (5, 5): (10, 5)
  EXPECT_NEAR(doc.shapes[2].path.pts[1], 15, 1e-4);
  EXPECT_NEAR(doc.shapes[3].path.pts[0], 115, 1e-4);  // skewX(45) moves y = 10 by 10
  EXPECT_NEAR(doc.shapes[4].path.pts[0], 100, 1e-4);  // a broken list applies nothing
  // Stroke widths scale with the transform.
  const ofSvgDocument scaled =
      parseBody("<g transform='scale(3)'><line x2='1' stroke='red' stroke-width='2'/></g>");
  EXPECT_FLOAT_EQ(scaled.shapes[0].paint.strokeWidth, 6);
}

TEST(SvgShapes, ViewBoxFitsTheViewport) {
  // 100 x 50 user units into 400 x 400 pixels, centred (xMidYMid meet): scale 4, 100 down.
  const ofSvgDocument doc = parse(
      "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='400' "
      "viewBox='0 0 100 50'><rect x='0' y='0' width='10' height='10'/></svg>");
  EXPECT_FLOAT_EQ(doc.width, 400);
  EXPECT_FLOAT_EQ(doc.shapes[0].path.pts[0], 0);
  EXPECT_FLOAT_EQ(doc.shapes[0].path.pts[1], 100);
  EXPECT_FLOAT_EQ(doc.shapes[0].path.pts[4], 40);
  const ofSvgDocument none = parse(
      "<svg xmlns='http://www.w3.org/2000/svg' width='200mm' height='100' "
      "viewBox='10 0 100 50' preserveAspectRatio='none'><rect x='10' width='10' "
      "height='10'/></svg>");
  EXPECT_NEAR(none.width, 200 * 96 / 25.4, 1e-3);  // millimetres at 96 to the inch
  EXPECT_FLOAT_EQ(none.shapes[0].path.pts[0], 0);
  EXPECT_FLOAT_EQ(none.shapes[0].path.pts[5], 20);  // y scaled by 2
  // Without width and height, the viewBox's size.
  const ofSvgDocument bare = parse(
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 32'><rect width='1' "
      "height='1'/></svg>");
  EXPECT_FLOAT_EQ(bare.width, 64);
  EXPECT_FLOAT_EQ(bare.height, 32);
}

TEST(SvgStyle, ColoursOpacityAndInheritance) {
  struct Case {
    const char* attrs;
    bool fill, stroke;
    ofColor fillColor, strokeColor;
  };
  const Case cases[] = {
      {"", true, false, ofColor(0, 0, 0), ofColor()},  // SVG's defaults: black fill
      {"fill='#f80'", true, false, ofColor(255, 136, 0), ofColor()},
      {"fill='#00FF7f' stroke='rebeccapurple'", true, true, ofColor(0, 255, 127),
       ofColor(102, 51, 153)},
      {"fill='rgb(10, 20, 30)'", true, false, ofColor(10, 20, 30), ofColor()},
      {"fill='rgb(100%, 0%, 50%)'", true, false, ofColor(255, 0, 127.5f), ofColor()},
      {"fill='none' stroke='blue'", false, true, ofColor(), ofColor(0, 0, 255)},
      {"fill='blue' fill-opacity='0.5'", true, false, ofColor(0, 0, 255, 127.5f), ofColor()},
      {"fill='red' opacity='0.5' stroke='lime' stroke-opacity='0.5'", true, true,
       ofColor(255, 0, 0, 127.5f), ofColor(0, 255, 0, 63.75f)},
      {"style='fill:green;stroke:red' fill='blue'", true, true, ofColor(0, 128, 0),
       ofColor(255, 0, 0)},  // the style attribute wins
      {"color='teal' fill='currentColor'", true, false, ofColor(0, 128, 128), ofColor()},
      {"fill='notacolour'", true, false, ofColor(0, 0, 0), ofColor()},  // ignored
      {"fill='url(#g) orange'", true, false, ofColor(255, 165, 0), ofColor()},
      {"fill='url(#g)'", false, false, ofColor(), ofColor()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attrs);
    const ofSvgDocument doc =
        parseBody(std::string("<rect width='10' height='10' ") + c.attrs + "/>");
    if (!c.fill && !c.stroke) {
      EXPECT_TRUE(doc.shapes.empty());
      continue;
    }
    ASSERT_EQ(doc.shapes.size(), 1u);
    const ofDrawSinkPaint& p = doc.shapes[0].paint;
    EXPECT_EQ(p.fill, c.fill);
    EXPECT_EQ(p.stroke, c.stroke);
    auto near = [](const ofColor& a, const ofColor& b) {
      return std::fabs(a.r - b.r) <= 1 && std::fabs(a.g - b.g) <= 1 && std::fabs(a.b - b.b) <= 1 &&
             std::fabs(a.a - b.a) <= 1;
    };
    if (c.fill) {
      EXPECT_TRUE(near(p.fillColor, c.fillColor)) << p.fillColor.r << " " << p.fillColor.a;
    }
    if (c.stroke) {
      EXPECT_TRUE(near(p.strokeColor, c.strokeColor)) << p.strokeColor.a;
    }
  }
  // Groups pass fill, stroke and rule down; a group's opacity multiplies into each shape.
  const ofSvgDocument doc = parseBody(
      "<g fill='red' fill-rule='evenodd' opacity='0.5' stroke-linejoin='round'>"
      "<g opacity='0.5'><rect width='1' height='1' stroke='black'/></g></g>"
      "<rect width='1' height='1' display='none'/><g visibility='hidden'><rect width='1' "
      "height='1'/></g>");
  ASSERT_EQ(doc.shapes.size(), 1u);
  EXPECT_TRUE(doc.shapes[0].paint.evenOdd);
  EXPECT_EQ(doc.shapes[0].paint.join, 1);
  EXPECT_NEAR(doc.shapes[0].paint.fillColor.a, 255 * 0.25, 1);
  EXPECT_FALSE(parseBody("<rect width='1' height='1'/>").shapes[0].paint.evenOdd);
}

TEST(SvgFiles, WhatCannotBeDrawnIsNamedOnce) {
  const ofSvgDocument doc = parseBody(
      "<text x='0' y='10'>hi</text><text>again</text><image width='1' height='1'/>"
      "<defs><linearGradient id='g'/></defs><title>t</title>"
      "<rect width='5' height='5' filter='url(#f)'/>"
      "<foo:bar xmlns:foo='urn:x'/>");  // another vocabulary: nothing to say
  EXPECT_EQ(doc.shapes.size(), 1u);     // drawn without its filter
  const std::vector<std::string> expected = {"text", "image", "filter (drawn without it)"};
  EXPECT_EQ(doc.skipped, expected);
}

TEST(SvgFiles, HostileAndBrokenFiles) {
  std::string error;
  ofSvgDocument doc;
  // Not SVG at all: each refused with a reason.
  const std::string binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  const std::string truncated = "<svg xmlns='http://www.w3.org/2000/svg'><rect width='1";
  for (const std::string& bad :
       {std::string(), binary, truncated, std::string("<html></html>"), std::string("hello")}) {
    EXPECT_FALSE(ofSvgParse(bad.data(), bad.size(), doc, error));
    EXPECT_FALSE(error.empty());
  }
  // Entities are never expanded: a billion laughs parses at its own size.
  std::string laughs = "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY lol 'lol'>";
  for (int i = 1; i < 10; i++)
    laughs += "<!ENTITY lol" + std::to_string(i) + " '" + std::string("&lol") +
              (i > 1 ? std::to_string(i - 1) : "") + ";'>";
  laughs +=
      "]><svg xmlns='http://www.w3.org/2000/svg'><text>&lol9;</text><rect width='1' "
      "height='1'/></svg>";
  EXPECT_TRUE(ofSvgParse(laughs.data(), laughs.size(), doc, error)) << error;
  EXPECT_EQ(doc.shapes.size(), 1u);
  // 10,000 nested groups: no recursion that deep, the deep part left out and named.
  std::string deep = "<svg xmlns='http://www.w3.org/2000/svg'><rect width='1' height='1'/>";
  for (int i = 0; i < 10000; i++) deep += "<g>";
  deep += "<rect width='1' height='1'/>";
  for (int i = 0; i < 10000; i++) deep += "</g>";
  deep += "</svg>";
  ASSERT_TRUE(ofSvgParse(deep.data(), deep.size(), doc, error)) << error;
  EXPECT_EQ(doc.shapes.size(), 1u);
  ASSERT_EQ(doc.skipped.size(), 1u);
  EXPECT_NE(doc.skipped[0].find("nested deeper"), std::string::npos);
  // Coordinates past what a float holds leave that shape out, named; the rest stays.
  const ofSvgDocument huge = parseBody(
      "<rect width='1e300' height='1'/><path d='M0 0L1e39 0' stroke='red'/>"
      "<circle r='1e38' transform='scale(1e10)'/><rect width='1e20' height='1'/>");
  EXPECT_EQ(huge.shapes.size(), 1u);
  // A page size past a float's range: the drawing's own extent stands in, named.
  const ofSvgDocument page = parse(
      "<svg xmlns='http://www.w3.org/2000/svg' width='9e99' height='50' viewBox='0 0 1e300 1'>"
      "<rect width='10' height='20'/></svg>");
  EXPECT_FLOAT_EQ(page.width, 10);
  EXPECT_FLOAT_EQ(page.height, 50);
  EXPECT_EQ(page.skipped.size(), 1u);
  ASSERT_EQ(huge.skipped.size(), 1u);
  EXPECT_NE(huge.skipped[0].find("out of range"), std::string::npos);
}

}  // namespace
