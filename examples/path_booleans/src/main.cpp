// Boolean operations and offsets. Top: a circle and a square combined four
// ways. Bottom left: a star offset outwards and inwards in each join. Bottom
// right: a word's glyph outlines, grown into one outline, and cut by a band.
// Esc ends it.
#include <cmath>
#include <utility>
#include <vector>

#include "ofMain.h"

class PathBooleansApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(250, 250, 246);
    const char* names[] = {"union", "intersection", "difference", "xor"};
    for (int i = 0; i < 4; i++) {
      ofPath circle, square;
      circle.setCurveResolution(60);
      circle.circle(70.0f + i * 155, 80, 46);
      square.rectangle(90.0f + i * 155, 60, 64, 64);
      ops_[i] = i == 0   ? ofPathUnion(circle, square)
                : i == 1 ? ofPathIntersection(circle, square)
                : i == 2 ? ofPathDifference(circle, square)
                         : ofPathXor(circle, square);
      ops_[i].setFillColor(ofColor::fromHsb(i * 40.0f, 170, 220));
      ops_[i].setStrokeColor(ofColor(30, 30, 30));
      ops_[i].setStrokeWidth(2);
      names_[i] = names[i];
    }

    for (int i = 0; i < 10; i++) {
      const float r = i % 2 ? 30.0f : 70.0f;
      const float a = static_cast<float>((-90 + 36 * i) * PI / 180);
      star_.addVertex(150 + r * std::cos(a), 330 + r * std::sin(a));
    }
    star_.close();
    // Offsets out and in, one join each ring.
    const ofLineJoin joins[] = {OF_LINE_JOIN_MITER, OF_LINE_JOIN_ROUND, OF_LINE_JOIN_BEVEL};
    for (int k = 0; k < 3; k++) {
      const ofColor c(200 - k * 60, 80 + k * 50, 60 + k * 60);
      for (float d : {8.0f + k * 12, -6.0f - k * 6})
        for (const ofPolyline& l : star_.getOffset(d, joins[k])) starRings_.push_back({c, l});
    }

    ofTrueTypeFont font;
    font.loadFont("DejaVu Sans:bold", 96);
    ofPath word;
    word.setPolyWindingMode(OF_POLY_WINDING_NONZERO);
    for (const ofPath& glyph : font.getStringAsPaths("Clip", 330, 360))
      word = ofPathUnion(word, glyph);
    // Outer outlines come wound one way and holes the other: grow the first, shrink the second.
    for (const ofPolyline& line : word.getOutline())
      for (const ofPolyline& grown :
           line.getOffset(line.getArea() > 0 ? 5 : -5, OF_LINE_JOIN_ROUND))
        halo_.push_back(grown);
    ofPath band;
    band.rectangle(320, 300, 300, 26);
    cut_ = ofPathDifference(word, band);
    cut_.setFillColor(ofColor(40, 60, 110));
  }

  void draw() override {
    for (int i = 0; i < 4; i++) {
      ops_[i].draw();
      ofSetColor(50, 50, 50);
      ofDrawBitmapString(names_[i], 30.0f + i * 155, 160);
    }

    ofSetColor(30, 30, 30);
    ofSetLineWidth(2);
    star_.draw();
    for (const auto& [colour, line] : starRings_) {
      ofSetColor(colour);
      line.draw();
    }

    ofSetColor(230, 120, 60);
    ofSetLineWidth(3);
    for (const ofPolyline& l : halo_) l.draw();
    cut_.draw();
    ofSetLineWidth(1);
    ofSetColor(50, 50, 50);
    ofDrawBitmapString("miter, round, bevel offsets", 40, 450);
    ofDrawBitmapString("glyphs: union, offset, difference", 330, 450);
  }

 private:
  ofPath ops_[4];                                          // circle and square, combined
  const char* names_[4] = {};                              // what each is
  ofPolyline star_;                                        // offset in each join
  std::vector<std::pair<ofColor, ofPolyline>> starRings_;  // its offsets and their colours
  std::vector<ofPolyline> halo_;                           // the word's outline grown
  ofPath cut_;                                             // the word minus a band
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 480, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new PathBooleansApp());
}
