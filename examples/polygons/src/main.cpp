// Polygons: a star with a round hole (a second contour), a pentagram drawn in
// one stroke (the odd winding rule leaves its centre open), a pie chart of
// ofArc slices, and shapes bent with curve and Bezier vertices, each filled
// and outlined. Esc ends it.
#include <cmath>

#include "ofMain.h"

class PolygonsApp : public ofBaseApp {
 public:
  void setup() override { ofBackground(28, 30, 38); }

  void draw() override {
    ofFill();
    // A five-pointed star, concave, with a round hole cut by a second contour.
    ofSetColor(250, 200, 60);
    ofBeginShape();
    for (int i = 0; i < 10; i++) {
      const float r = i % 2 == 0 ? 100.0f : 42.0f;
      const float a = static_cast<float>((-90 + 36 * i) * PI / 180);
      ofVertex(130 + r * std::cos(a), 150 + r * std::sin(a));
    }
    ofNextContour();
    for (int i = 0; i < 40; i++) {
      const float a = static_cast<float>(i * 2 * PI / 40);
      ofVertex(130 + 22 * std::cos(a), 150 + 22 * std::sin(a));
    }
    ofEndShape(true);

    // A pentagram in one stroke: its centre is wound twice, so it stays open.
    ofSetColor(120, 200, 250);
    ofBeginShape();
    for (int i = 0; i < 5; i++) {
      const float a = static_cast<float>((-90 + 144 * i) * PI / 180);
      ofVertex(130 + 95 * std::cos(a), 360 + 95 * std::sin(a));
    }
    ofEndShape(true);

    // A pie chart: each slice from where the last one ended, clockwise from
    // twelve o'clock; an outlined arc rings it.
    const float shares[] = {35, 25, 20, 12, 8};
    const int colours[][3] = {
        {230, 90, 70}, {250, 170, 60}, {110, 190, 110}, {80, 150, 230}, {170, 120, 220}};
    float start = -90;
    for (int i = 0; i < 5; i++) {
      const float end = start + shares[i] * 3.6f;
      ofSetColor(colours[i][0], colours[i][1], colours[i][2]);
      ofArc(390, 150, 200, 200, start, end);
      start = end;
    }
    ofNoFill();
    ofSetLineWidth(3);
    ofSetColor(230, 230, 230);
    ofArc(390, 150, 224, 224, -90, -90 + 35 * 3.6f);
    ofSetLineWidth(1);
    ofFill();

    // A blob through six curve vertices. The run starts one point early and
    // goes on two points past the last, so the spline comes round to its
    // start smoothly (the first and last point of a run only steer it).
    const float blob[][2] = {{0, -70}, {60, -30}, {50, 50}, {-10, 70}, {-70, 20}, {-50, -50}};
    ofPushStyle();
    for (int pass = 0; pass < 2; pass++) {
      pass == 0 ? ofFill() : ofNoFill();
      ofSetColor(pass == 0 ? 90 : 240, pass == 0 ? 200 : 240, pass == 0 ? 170 : 240);
      ofBeginShape();
      for (int i = -1; i <= 7; i++) {
        const float* p = blob[(i + 6) % 6];
        ofCurveVertex(560 + p[0], 370 + p[1]);
      }
      ofEndShape(true);
    }
    ofPopStyle();  // filled again, as before the outline

    // A heart of two Bezier vertices.
    ofSetColor(230, 70, 110);
    ofBeginShape();
    ofVertex(390, 340);
    ofBezierVertex(390, 290, 320, 290, 320, 345);
    ofBezierVertex(320, 390, 380, 410, 390, 440);
    ofBezierVertex(400, 410, 460, 390, 460, 345);
    ofBezierVertex(460, 290, 390, 290, 390, 340);
    ofEndShape(true);

    // ofCurve and ofBezier on their own are lines.
    ofSetColor(240, 240, 240);
    ofBezier(250, 300, 250, 460, 300, 250, 300, 440);

    ofSetColor(200, 200, 200);
    ofDrawBitmapString("star with a hole", 70, 270);
    ofDrawBitmapString("odd winding", 85, 470);
    ofDrawBitmapString("pie chart: ofArc", 330, 270);
    ofDrawBitmapString("curve vertices", 510, 460);
    ofDrawBitmapString("bezier vertices", 330, 470);
  }
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 480, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  // The runner owns the app and deletes it at exit: create it with new.
  ofRunApp(new PolygonsApp());
}
