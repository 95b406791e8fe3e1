// Parameters in a panel: a rose of petals whose count, size, twist, colours and centre are
// parameters. Drag a slider and the drawing follows in the same frame; Save writes them to
// gui_parameters.json in the working folder, and the next run starts from it. Tab hides the
// panel.
#include <cmath>

#include "ofMain.h"

class ParametersApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(ofColor(18, 18, 26));
    ofSetCircleResolution(64);
    ofEnableAlphaBlending();
    shape.add(petals, radius, twist, centre);
    colours.add(inner, outer, outline);
    settings.add(shape, colours, title);
    settings.load("gui_parameters.json");  // a first run has none: the defaults stay
    // A listener runs after each change: here, only to keep the window title in step.
    titleListener = title.addListener([](const std::string& t) { ofSetWindowTitle(t); });
    ofSetWindowTitle(title);
  }

  void keyPressed(int key) override {
    if (key == '\t') ofSetGuiVisible(!ofGetGuiVisible());
  }

  void draw() override {
    ofPushMatrix();
    ofTranslate(centre->x, centre->y);
    for (int i = 0; i < petals; i++) {
      const float t = petals > 1 ? i / static_cast<float>(petals - 1) : 0;
      ofPushMatrix();
      ofRotate(i * 360.0f / petals + t * twist);
      ofSetColor(inner.get().getLerped(outer, t));
      ofFill();
      ofEllipse(radius * 0.55f, 0, radius, radius * 0.32f);
      if (outline) {
        ofNoFill();
        ofSetColor(ofColor(255, 255, 255, 90));
        ofEllipse(radius * 0.55f, 0, radius, radius * 0.32f);
      }
      ofPopMatrix();
    }
    ofPopMatrix();
    ofFill();
    ofSetColor(ofColor(230));
    ofDrawBitmapString(title.get(), 20, ofGetHeight() - 20);
    ofDrawGui(settings, "gui_parameters.json");
  }

 private:
  ofParameter<int> petals{"petals", 24, 3, 64};
  ofParameter<float> radius{"radius", 260, 20, 400};
  ofParameter<float> twist{"twist", 140, -360, 360};
  ofParameter<ofPoint> centre{"centre", {620, 400, 0}, {0, 0, 0}, {1024, 768, 0}};
  ofParameter<ofColor> inner{"inner", ofColor(250, 190, 60, 200)};
  ofParameter<ofColor> outer{"outer", ofColor(200, 40, 120, 140)};
  ofParameter<bool> outline{"outline", true};
  ofParameter<std::string> title{"title", "A rose of parameters"};
  ofParameterGroup shape{"shape"};
  ofParameterGroup colours{"colours"};
  ofParameterGroup settings{"rose"};
  ofEventListener titleListener;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new ParametersApp());
}
