// Vector recordings in a real context: what each drawing call writes to an
// SVG (read back with pugixml) and a PDF (rendered back with pdftoppm), and
// the misuse and drawing without a vector form.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "gl_fixture.h"

namespace {

// Each test gets a fresh directory from mkdtemp and a known drawing style. The GL error queue is
// drained so TearDown checks only this test.
class VectorOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the X's of tmpl in place, so tmpl then holds the created path.
    char tmpl[] = "/tmp/glvector-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    beginFrame();
    ofSetColor(255, 255, 255);
    ofFill();
    ofSetLineWidth(1);
    ofDisableAlphaBlending();
    ofSetRectMode(OF_RECTMODE_CORNER);
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  // No recording may be left running when a test ends. The directory is then removed with
  // everything written in it.
  void TearDown() override {
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FALSE(ofIsSavingVector());
    std::system(("rm -rf " + dir).c_str());
  }

  // What @p draw writes to an SVG, as a parsed document.
  pugi::xml_document svgOf(const std::function<void()>& draw) {
    // Each call writes the same file, so a later call in a test replaces the earlier output.
    // Pushing the matrix and style keeps a case's transforms and colours from reaching the next
    // case.
    const std::string path = dir + "/out.svg";
    EXPECT_TRUE(ofBeginSaveScreenAsSVG(path));
    ofPushMatrix();
    ofPushStyle();
    draw();
    ofPopStyle();
    ofPopMatrix();
    ofEndSaveScreenAsSVG();
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_file(path.c_str());
    EXPECT_TRUE(r) << r.description();
    return doc;
  }

  std::string dir;
};

// Every element that draws: not the root, not a layer group.
std::vector<pugi::xml_node> drawn(const pugi::xml_node& root) {
  // Walks down through g and svg groups, so nesting in layers does not change the count, and keeps
  // document order.
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node n : root.children()) {
    if (n.type() != pugi::node_element) continue;
    if (std::string(n.name()) == "g" || std::string(n.name()) == "svg") {
      auto inner = drawn(n);
      out.insert(out.end(), inner.begin(), inner.end());
    } else {
      out.push_back(n);
    }
  }
  return out;
}

std::string run(const std::string& command) {
  // Returns the command's standard output whole, or an empty string if popen fails. Standard error
  // is not read.
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

bool havePoppler() {
  // Because of &&, the second lookup runs only if the first succeeds, so "pdfinfo" appears in the
  // output only when both tools are found.
  return run("command -v pdftoppm && command -v pdfinfo").find("pdfinfo") != std::string::npos;
}

int pdfPages(const std::string& path) {
  const std::string info = run("pdfinfo '" + path + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  // Skips the six characters of "Pages:", and atoi passes over the spaces after them. Returns -1
  // if pdfinfo printed no such line.
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// Page @p page of the PDF at 72 dots an inch (a window pixel a dot), as RGB rows.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  Rgba at(int x, int y) const {
    // Rows run top down, three bytes per pixel.
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
    return Rgba{p[0], p[1], p[2], 255};
  }
};
// With -singlefile, pdftoppm writes out + ".ppm" with no page number. At -r 72, one PDF point
// becomes one pixel.
Picture renderPage(const std::string& pdf, int page, const std::string& dir) {
  Picture pic;
  const std::string out = dir + "/page";
  run("pdftoppm -r 72 -f " + std::to_string(page) + " -l " + std::to_string(page) +
      " -singlefile '" + pdf + "' '" + out + "'");
  std::ifstream in(out + ".ppm", std::ios::binary);
  std::string magic;
  int maxv = 0;
  in >> magic >> pic.w >> pic.h >> maxv;
  // Skips the one whitespace byte between the header and the pixel data.
  in.get();
  // On a failed render, w stays 0, and callers catch it by asserting the width.
  if (magic != "P6" || pic.w <= 0) return Picture();
  pic.rgb.resize(static_cast<size_t>(pic.w) * pic.h * 3);
  in.read(reinterpret_cast<char*>(pic.rgb.data()), static_cast<std::streamsize>(pic.rgb.size()));
  return pic;
}

// The tolerance is per channel, allowing small shifts from the PDF renderer's colour handling.
void expectNear(const Rgba& got, int r, int g, int b, int tol = 3) {
  EXPECT_NEAR(got.r, r, tol) << got;
  EXPECT_NEAR(got.g, g, tol) << got;
  EXPECT_NEAR(got.b, b, tol) << got;
}

// Each call must write exactly one element. Attributes are compared as strings, and an empty
// expected value asks that the attribute be absent, since pugixml returns "" for a missing one.
TEST_F(VectorOutput, EachCallIsOneElementInWindowPixels) {
  struct Case {
    const char* what;
    std::function<void()> draw;
    const char* element;
    std::map<std::string, std::string> attrs;
  };
  const Case cases[] = {
      {"line, translated",
       [] {
         ofTranslate(100, 0);
         ofSetColor(255, 0, 0);
         ofLine(10, 20, 30.5f, 40);
       },
       "line",
       {{"x1", "110"},
        {"y1", "20"},
        {"x2", "130.5"},
        {"stroke", "#ff0000"},
        {"fill", "none"},
        {"stroke-width", "1"}}},
      {"filled rectangle",
       [] {
         // 0, 128, 255 is written in hex as #0080ff.
         ofSetColor(0, 128, 255);
         ofRect(10, 10, 20, 30);
       },
       "rect",
       {{"x", "10"}, {"y", "10"}, {"width", "20"}, {"height", "30"}, {"fill", "#0080ff"}}},
      {"rectangle by its centre",
       [] {
         // Centred at (50, 50), a 20 x 10 rectangle starts at (40, 45).
         ofSetRectMode(OF_RECTMODE_CENTER);
         ofRect(50, 50, 20, 10);
       },
       "rect",
       {{"x", "40"}, {"y", "45"}, {"width", "20"}}},
      {"outlined circle, scaled",
       [] {
         // The scale doubles the centre and the radius to (20, 40) and 10, but the stroke width
         // stays 3.
         ofNoFill();
         ofSetLineWidth(3);
         ofScale(2, 2);
         ofCircle(10, 20, 5);
       },
       "circle",
       {{"cx", "20"}, {"cy", "40"}, {"r", "10"}, {"fill", "none"}, {"stroke-width", "3"}}},
      {"ellipse",
       [] { ofEllipse(50, 60, 40, 20); },
       "ellipse",
       {{"cx", "50"}, {"cy", "60"}, {"rx", "20"}, {"ry", "10"}}},
      {"hexagon from a coarse circle",
       [] {
         // Six segments give a hexagon with corners at 10 * cos 60 = 5 and 10 * sin 60 ≈ 8.66. The
         // resolution is set back to 22 for the cases that follow.
         ofSetCircleResolution(6);
         ofCircle(0, 0, 10);
         ofSetCircleResolution(22);
       },
       "polygon",
       {{"points", "10,0 5,8.66 -5,8.66 -10,0 -5,-8.66 5,-8.66"}}},
      {"triangle",
       [] { ofTriangle(0, 0, 10, 0, 0, 10); },
       "polygon",
       {{"points", "0,0 10,0 0,10"}}},
      {"rectangle turned a quarter",
       [] {
         // A quarter turn maps (x, y) to (-y, x), so corner (10, 20) lands at (-20, 10). The
         // rectangle is written as a path of its turned corners.
         ofRotate(90);
         ofRect(0, 0, 10, 20);
       },
       "path",
       {{"d", "M0,0L0,10L-20,10L-20,0Z"}}},
      {"bezier",
       [] { ofBezier(0, 0, 10, 0, 20, 10, 20, 20); },
       "path",
       {{"d", "M0,0C10,0 20,10 20,20"}, {"fill", "none"}}},
      {"polygon with a hole",
       [] {
         // The second contour cuts a hole, which the even-odd fill rule expresses.
         ofBeginShape();
         for (auto [x, y] : {std::pair{0, 0}, {30, 0}, {30, 30}, {0, 30}}) ofVertex(x, y);
         ofNextContour(true);
         for (auto [x, y] : {std::pair{10, 10}, {20, 10}, {20, 20}, {10, 20}}) ofVertex(x, y);
         ofEndShape(true);
       },
       "path",
       {{"d", "M0,0L30,0L30,30L0,30ZM10,10L20,10L20,20L10,20Z"}, {"fill-rule", "evenodd"}}},
      {"translucent, blending on",
       [] {
         // An alpha of 51 out of 255 is an opacity of 0.2.
         ofEnableAlphaBlending();
         ofSetColor(255, 0, 0, 51);
         ofRect(0, 0, 5, 5);
       },
       "rect",
       {{"fill-opacity", "0.2"}}},
      {"translucent, blending off: opaque as the window shows it",
       [] {
         // With blending off the window ignores alpha, so the element carries no opacity.
         ofSetColor(255, 0, 0, 51);
         ofRect(0, 0, 5, 5);
       },
       "rect",
       {{"fill-opacity", ""}}},
      {"bitmap text",
       [] { ofDrawBitmapString("a<b", 10, 20); },
       "text",
       {{"x", "10"}, {"y", "20"}, {"font-family", "monospace"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const pugi::xml_document doc = svgOf(c.draw);
    const auto elements = drawn(doc.document_element());
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_STREQ(elements[0].name(), c.element);
    for (const auto& [name, value] : c.attrs)
      EXPECT_EQ(std::string(elements[0].attribute(name.c_str()).value()), value) << name;
  }
  // Text keeps its characters, escaped on the way and read back whole.
  const pugi::xml_document text = svgOf([] { ofDrawBitmapString("a<b&c", 0, 10); });
  EXPECT_STREQ(drawn(text.document_element())[0].child_value(), "a<b&c");
}

TEST_F(VectorOutput, WindowDrawsAsBefore) {
  ASSERT_TRUE(ofBeginSaveScreenAsSVG(dir + "/w.svg"));
  ofSetColor(0, 255, 0);
  ofRect(100, 100, 10, 10);
  ofEndSaveScreenAsSVG();
  // Recording does not stop drawing to the window.
  EXPECT_EQ(readPixel(105, 105), (Rgba{0, 255, 0, 255}));
}

TEST_F(VectorOutput, NoOutlineIsWrittenTwice) {
  const pugi::xml_document doc = svgOf([] {
    // A fill outlined right after: one element with both.
    ofSetColor(255, 0, 0);
    ofCircle(50, 50, 20);
    ofNoFill();
    ofSetColor(0, 0, 255);
    ofCircle(50, 50, 20);
    // The same outline again, and again across frames: once.
    for (int i = 0; i < 3; i++) ofLine(0, 0, 100, 100);
    // A different paint is another element.
    ofSetColor(0, 255, 0);
    ofLine(0, 0, 100, 100);
  });
  const auto elements = drawn(doc.document_element());
  // The filled circle and its outline merge into one element, and the three identical lines count
  // as one.
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_STREQ(elements[0].attribute("fill").value(), "#ff0000");
  EXPECT_STREQ(elements[0].attribute("stroke").value(), "#0000ff");
  EXPECT_STREQ(elements[1].attribute("stroke").value(), "#0000ff");
  EXPECT_STREQ(elements[2].attribute("stroke").value(), "#00ff00");
}

TEST_F(VectorOutput, LayersAndMillimetres) {
  // A layer begun outside a recording is ignored.
  ofBeginVectorLayer("outside");  // nothing records: nothing happens
  ofEndVectorLayer();
  // At 4 pixels a millimetre, the 1024 x 768 window is 256 x 192 mm, while the viewBox stays in
  // pixels.
  ofSetVectorUnits(OF_UNITS_MM, 4);
  const pugi::xml_document doc = svgOf([] {
    ofBeginVectorLayer("pen 1");
    ofRect(0, 0, 1, 1);
    ofBeginVectorLayer("pen <2>");
    ofRect(0, 0, 2, 2);
    ofEndVectorLayer();
    ofEndVectorLayer();
    ofEndVectorLayer();  // one too many: nothing
    // A layer still open when the recording ends is closed with it.
    ofBeginVectorLayer("left open");
    ofRect(0, 0, 3, 3);
  });
  // The fixture does not reset the units, so they are set back here.
  ofSetVectorUnits(OF_UNITS_PIXELS);
  const pugi::xml_node svg = doc.document_element();
  EXPECT_STREQ(svg.attribute("width").value(), "256mm");
  EXPECT_STREQ(svg.attribute("height").value(), "192mm");
  EXPECT_STREQ(svg.attribute("viewBox").value(), "0 0 1024 768");
  const pugi::xml_node pen1 = svg.child("g");
  EXPECT_STREQ(pen1.attribute("inkscape:groupmode").value(), "layer");
  EXPECT_STREQ(pen1.attribute("inkscape:label").value(), "pen 1");
  EXPECT_STREQ(pen1.child("g").attribute("inkscape:label").value(), "pen <2>");
  EXPECT_STREQ(pen1.child("g").child("rect").attribute("width").value(), "2");
  EXPECT_STREQ(pen1.next_sibling("g").attribute("inkscape:label").value(), "left open");
  EXPECT_STREQ(pen1.next_sibling("g").child("rect").attribute("width").value(), "3");
  // A scale of 0 is refused with a log line naming the function.
  EXPECT_NE(logged([] { ofSetVectorUnits(OF_UNITS_MM, 0); }).find("ofSetVectorUnits"),
            std::string::npos);
}

TEST_F(VectorOutput, PdfPagesAndPixels) {
  if (!havePoppler()) GTEST_SKIP() << "pdftoppm and pdfinfo (poppler-utils) are not installed";
  ofEventArgs args;
  // The background colour fills each page.
  ofBackground(0, 0, 255);
  // Three frames, one page each; the end call right after a frame adds no empty page.
  const std::string multi = dir + "/multi.pdf";
  ASSERT_TRUE(ofBeginSaveScreenAsPDF(multi, true));
  for (int frame = 0; frame < 3; frame++) {
    ofSetColor(255, 0, 0);
    ofRect(100 + frame * 100, 50, 40, 40);
    // Notifying the draw event ends a frame, and in multipage mode each frame becomes a page.
    ofNotifyEvent(ofEvents.draw, args);
  }
  ofEndSaveScreenAsPDF();
  EXPECT_EQ(pdfPages(multi), 3);
  const Picture page2 = renderPage(multi, 2, dir);
  ASSERT_EQ(page2.w, kWinW);
  ASSERT_EQ(page2.h, kWinH);
  // Page 2 holds frame 1, whose square covers x 200 to 240 and y 50 to 90.
  expectNear(page2.at(220, 70), 255, 0, 0);  // this frame's square
  expectNear(page2.at(120, 70), 0, 0, 255);  // not the frame before's
  expectNear(page2.at(900, 700), 0, 0, 255);
  // Without multipage, every frame on the one page.
  const std::string single = dir + "/single.pdf";
  ASSERT_TRUE(ofBeginSaveScreenAsPDF(single));
  for (int frame = 0; frame < 2; frame++) {
    ofSetColor(255, 255, 0);
    ofRect(100 + frame * 100, 50, 40, 40);
    ofNotifyEvent(ofEvents.draw, args);
  }
  ofEndSaveScreenAsPDF();
  EXPECT_EQ(pdfPages(single), 1);
  // In millimetres the page is the window's size at that many pixels a millimetre.
  ofSetVectorUnits(OF_UNITS_MM, 4);
  const std::string mm = dir + "/mm.pdf";
  ASSERT_TRUE(ofBeginSaveScreenAsPDF(mm));
  ofEndSaveScreenAsPDF();
  ofSetVectorUnits(OF_UNITS_PIXELS);
  // 256 mm is 256 / 25.4 * 72 ≈ 725.669 points, and 192 mm is ≈ 544.252.
  EXPECT_NE(run("pdfinfo '" + mm + "'").find("725.669 x 544.252 pts"), std::string::npos);
  const Picture one = renderPage(single, 1, dir);
  ASSERT_EQ(one.w, kWinW);
  expectNear(one.at(120, 70), 255, 255, 0);
  expectNear(one.at(220, 70), 255, 255, 0);
  // Puts back the black background the other tests expect.
  ofBackground(0, 0, 0);
}

TEST_F(VectorOutput, Misuse) {
  // Ending with no recording running logs a line naming the end call.
  EXPECT_NE(logged([] { ofEndSaveScreenAsPDF(); }).find("ofEndSaveScreenAsPDF"), std::string::npos);
  EXPECT_NE(logged([] { ofEndSaveScreenAsSVG(); }).find("ofEndSaveScreenAsSVG"), std::string::npos);
  // An unwritable path fails, names the path in the log, and leaves no recording running.
  std::string log = logged([] { EXPECT_FALSE(ofBeginSaveScreenAsSVG("/nonexistent/dir/x.svg")); });
  EXPECT_NE(log.find("/nonexistent/dir/x.svg"), std::string::npos);
  log = logged([] { EXPECT_FALSE(ofBeginSaveScreenAsPDF("/nonexistent/dir/x.pdf")); });
  EXPECT_NE(log.find("/nonexistent/dir/x.pdf"), std::string::npos);
  EXPECT_FALSE(ofIsSavingVector());
  // A second begin keeps the first recording going.
  const std::string first = dir + "/first.svg";
  ASSERT_TRUE(ofBeginSaveScreenAsSVG(first));
  // The refused second begin must not end the first recording or create its own file: the rect
  // lands in first.svg and second.svg does not exist.
  log = logged([&] { EXPECT_FALSE(ofBeginSaveScreenAsSVG(dir + "/second.svg")); });
  EXPECT_NE(log.find("already running"), std::string::npos);
  ofRect(0, 0, 7, 7);
  ofEndSaveScreenAsSVG();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(first.c_str()));
  EXPECT_EQ(drawn(doc.document_element()).size(), 1u);
  EXPECT_NE(access((dir + "/second.svg").c_str(), F_OK), 0);
}

TEST_F(VectorOutput, WhatHasNoVectorFormIsNamedOnce) {
  ofMesh mesh;
  mesh.addVertex(ofVec3f(0, 0, 0));
  mesh.addVertex(ofVec3f(10, 0, 0));
  mesh.addVertex(ofVec3f(0, 10, 0));
  // A non-finite coordinate cannot be written, so the line using it is left out of the file.
  const float nan = std::nanf("");
  ofShader shader;
  ASSERT_TRUE(shader.setupShaderFromSource(
      GL_FRAGMENT_SHADER, "#version 120\nvoid main() { gl_FragColor = vec4(1.0); }\n"));
  ASSERT_TRUE(shader.linkProgram());
  std::string log;
  const pugi::xml_document doc = svgOf([&] {
    log = logged([&] {
      mesh.draw();
      mesh.draw();
      shader.begin();
      ofRect(0, 0, 5, 5);
      ofCircle(5, 5, 5);
      shader.end();
      ofLine(nan, 0, 10, 10);
      ofPushMatrix();
      ofRotate(30, 1, 0, 0);  // out of the screen's plane
      ofRect(0, 0, 10, 10);
      ofPopMatrix();
      // Only this rectangle is flat, finite, unshaded and not a mesh.
      ofRect(0, 0, 10, 10);  // still written
    });
  });
  EXPECT_EQ(drawn(doc.document_element()).size(), 1u);
  auto count = [&](const char* what) {
    size_t n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) n++;
    return n;
  };
  // The mesh drawn twice and the two shaded shapes each produce their message only once.
  EXPECT_EQ(count("meshes"), 1u);
  EXPECT_EQ(count("shader"), 1u);
  EXPECT_EQ(count("not finite"), 1u);
  EXPECT_EQ(count("3-D rotation"), 1u);
  std::ifstream in(dir + "/out.svg");
  std::stringstream all;
  all << in.rdbuf();
  // No element written with the nan coordinate reached the file's text.
  EXPECT_EQ(all.str().find("nan"), std::string::npos);
}

TEST_F(VectorOutput, PicturesAndTrueTypeText) {
  ofImage img;
  // Left half red, right half blue.
  ASSERT_TRUE(img.allocate(8, 4, OF_IMAGE_COLOR));
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 8; x++) img.setColor(x, y, x < 4 ? ofColor(255, 0, 0) : ofColor(0, 0, 255));
  img.update();
  ofTrueTypeFont font;
  ASSERT_TRUE(font.loadFont("DejaVu Sans", 20));
  const pugi::xml_document doc = svgOf([&] {
    // A 40 x 20 picture at (10, 20) is embedded in the SVG as a PNG data URI.
    img.draw(10, 20, 40, 20);
    font.drawString("Hi", 5, 50);
  });
  const auto elements = drawn(doc.document_element());
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_STREQ(elements[0].name(), "image");
  EXPECT_STREQ(elements[0].attribute("width").value(), "40");
  EXPECT_EQ(
      std::string(elements[0].attribute("xlink:href").value()).rfind("data:image/png;base64,", 0),
      0u);
  EXPECT_STREQ(elements[1].name(), "text");
  EXPECT_STREQ(elements[1].attribute("font-family").value(), "DejaVu Sans");
  EXPECT_STREQ(elements[1].attribute("font-size").value(), "20");
  EXPECT_STREQ(elements[1].child_value(), "Hi");
  // Skipping here keeps the SVG checks above, which need no poppler.
  if (!havePoppler()) GTEST_SKIP() << "pdftoppm is not installed";
  // In a PDF the picture's texels land where the window put them.
  const std::string pdf = dir + "/pic.pdf";
  ofBackground(0, 0, 0);
  // A black background marks where the picture is not.
  beginFrame();
  ASSERT_TRUE(ofBeginSaveScreenAsPDF(pdf));
  img.draw(10, 20, 40, 20);
  ofEndSaveScreenAsPDF();
  const Picture page = renderPage(pdf, 1, dir);
  ASSERT_EQ(page.w, kWinW);
  // Viewers smooth a scaled picture their own way: the texels' order and place are the point.
  expectNear(page.at(11, 30), 255, 0, 0, 40);
  expectNear(page.at(48, 30), 0, 0, 255, 40);
  EXPECT_GT(page.at(25, 30).r, page.at(25, 30).b);
  EXPECT_LT(page.at(35, 30).r, page.at(35, 30).b);
  expectNear(page.at(8, 30), 0, 0, 0);
  expectNear(page.at(30, 17), 0, 0, 0);
  // A canvas's rows run up in GL; in the file its top is still on top.
  ofFbo canvas;
  ASSERT_TRUE(canvas.allocate(20, 20));
  canvas.begin();
  // The canvas is cleared blue and its top ten rows filled red.
  ofClear(0, 0, 255, 255);
  ofSetColor(255, 0, 0);
  ofRect(0, 0, 20, 10);
  canvas.end();
  // White leaves the canvas's colours untinted when it is drawn.
  ofSetColor(255, 255, 255);
  const std::string fbo = dir + "/canvas.pdf";
  ASSERT_TRUE(ofBeginSaveScreenAsPDF(fbo));
  canvas.draw(100, 100, 40, 40);
  ofEndSaveScreenAsPDF();
  const Picture canvasPage = renderPage(fbo, 1, dir);
  ASSERT_EQ(canvasPage.w, kWinW);
  // Scaled to 40 x 40 at (100, 100), red must cover y 100 to 120 and blue y 120 to 140.
  expectNear(canvasPage.at(120, 105), 255, 0, 0, 40);
  expectNear(canvasPage.at(120, 135), 0, 0, 255, 40);
}

TEST_F(VectorOutput, PathsAndPolylinesArriveWhole) {
  ofPath path;
  path.rectangle(0, 0, 10, 10);
  path.rectangle(2, 2, 4, 4);
  path.setFillColor(ofColor(255, 0, 0));
  path.setStrokeColor(ofColor(0, 0, 255));
  path.setStrokeWidth(3);
  ofPolyline line;
  line.addVertex(0, 0);
  line.addVertex(10, 5);
  line.addVertex(20, 0);
  std::string log;
  const pugi::xml_document doc = svgOf([&] {
    log = logged([&] {
      ofTranslate(100, 50);
      ofScale(2, 2);
      // With the translate of 100, 50 and a scale of 2, the offset path's corner (0 + 5, 0) lands
      // at (110, 50) and the inner square's corner at (114, 54). The stroke width of 3 scales to
      // 6.
      path.draw(5, 0);
      ofSetColor(0, 255, 0);
      // At line width 1 the polyline's points (0, 0), (10, 5) and (20, 0) land at 100,50, 120,60
      // and 140,50.
      line.draw();
      // A width of 4 with a round join is drawn as triangles. Its width scales to 8 and the join
      // is written as round.
      ofSetLineWidth(4);
      ofSetLineJoin(OF_LINE_JOIN_ROUND);
      line.draw();
    });
  });
  EXPECT_EQ(log, "");  // their triangles are not "meshes" to the file
  const auto elements = drawn(doc.document_element());
  ASSERT_EQ(elements.size(), 3u);
  // Fill and stroke in one element, its stroke scaled with the transform as drawn.
  EXPECT_STREQ(elements[0].name(), "path");
  EXPECT_STREQ(elements[0].attribute("d").value(),
               "M110,50L130,50L130,70L110,70ZM114,54L122,54L122,62L114,62Z");
  EXPECT_STREQ(elements[0].attribute("fill").value(), "#ff0000");
  EXPECT_STREQ(elements[0].attribute("fill-rule").value(), "evenodd");
  EXPECT_STREQ(elements[0].attribute("stroke").value(), "#0000ff");
  EXPECT_STREQ(elements[0].attribute("stroke-width").value(), "6");
  EXPECT_STREQ(elements[1].name(), "polyline");
  EXPECT_STREQ(elements[1].attribute("points").value(), "100,50 120,60 140,50");
  EXPECT_STREQ(elements[1].attribute("stroke-width").value(), "1");  // a GL line: pixels
  EXPECT_STREQ(elements[2].attribute("stroke-width").value(), "8");  // triangles: scaled
  EXPECT_STREQ(elements[2].attribute("stroke-linejoin").value(), "round");
}

TEST_F(VectorOutput, SvgFileDrawnAndWrittenBack) {
  const std::string in = dir + "/in.svg";
  // The group translates everything by (200, 100): the rect covers x 200 to 240 and y 100 to 120,
  // and the circle's centre lands at (260, 160).
  std::ofstream(in) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                       "<g transform='translate(200 100)'>"
                       "<rect width='40' height='20' fill='#00ff00'/>"
                       "<circle cx='60' cy='60' r='10' fill='#ff0000' stroke='#0000ff' "
                       "stroke-width='2'/></g></svg>";
  ofSvg svg;
  ASSERT_TRUE(svg.load(in));
  const pugi::xml_document doc = svgOf([&] { svg.draw(); });
  // The window shows it where the file says.
  EXPECT_EQ(readPixel(220, 110), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(readPixel(260, 160), (Rgba{255, 0, 0, 255}));
  // (250, 110) lies between the rect and the circle, so it stays the black of the cleared frame.
  EXPECT_EQ(readPixel(250, 110), (Rgba{0, 0, 0, 255}));
  // Written back: one element per path, the circle's fill and stroke together.
  const auto elements = drawn(doc.document_element());
  // The circle's fill and stroke come out together as the second element.
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_STREQ(elements[1].attribute("fill").value(), "#ff0000");
  EXPECT_STREQ(elements[1].attribute("stroke").value(), "#0000ff");
  EXPECT_STREQ(elements[1].attribute("stroke-width").value(), "2");
}

}  // namespace
