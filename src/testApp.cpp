#include "testApp.h"

namespace {

const int kBoxWidth = 660;
const int kBoxHeight = 300;

struct HelpLine {
  int row;
  const char* text;
};

// Row 4 stays empty to split the two paragraphs.
const HelpLine kHelpLines[] = {
    {0, "In this small demo I've made a 'tentacle' object that uses inverse kinematics."},
    {1, "For me this was a way to get a better understanding of the princeples of"},
    {2, "kinematics and learn more about the ofxVectorMath addon. You can drag your"},
    {3, "mouse, and the tentacle fill follow."},
    {5, "Each segment will try to rotate towards the end of the previous one (or the"},
    {6, "mouse pointer in case of the fisrt segment). If it's out of reach, the segment"},
    {7, "will move to connect to that point."},
};

}  // namespace

testApp::~testApp() { delete tentacle; }

void testApp::setup() {
  ofSeedRandom();
  ofBackground(0, 0, 0);

  bFullscreen = false;
  paused = false;
  showSplash = true;

  delete tentacle;  // in case setup runs twice
  tentacle = new Tentacle(400.0f, 40);
  tentacle->setPosition(ofGetWidth() / 2, ofGetHeight() / 2);
}

void testApp::update() {
  if (paused) return;
  tentacle->setPosition(mouseX, mouseY);
  tentacle->update();
}

void testApp::draw() {
  // Integer halves of the current size, so the box follows resizes and
  // full screen.
  float offsetLeft = static_cast<float>((ofGetWidth() - kBoxWidth) / 2);
  float offsetTop = static_cast<float>((ofGetHeight() - kBoxHeight) / 2);

  tentacle->draw();

  if (showSplash) {
    ofEnableAlphaBlending();
    ofSetColor(20, 20, 20, 200);
    ofFill();
    ofRect(offsetLeft, offsetTop, kBoxWidth, kBoxHeight);
    ofNoFill();
    ofSetColor(255, 255, 255, 255);
    ofRect(offsetLeft, offsetTop, kBoxWidth, kBoxHeight);

    offsetLeft += 10;
    offsetTop += 25;
    for (const HelpLine& line : kHelpLines) {
      ofDrawBitmapString(line.text, offsetLeft, offsetTop + 15 * line.row);
    }
    ofDrawBitmapString("Press any key to hide this message.", offsetLeft, offsetTop + 260);
    ofDisableAlphaBlending();
  } else {
    ofSetColor(255, 255, 255);
    ofDrawBitmapString("Press H to display help/splash screen (again).", 10, 15);
  }
}

void testApp::keyPressed(int key) {
  // Any key hides the help, including those that go on to show it again.
  if (showSplash) showSplash = false;

  switch (key) {
    case 'F':
    case 'f':
      toggleFullscreen();
      break;
    case 'H':
    case 'h':
      showSplash = true;
      break;
    case 'P':
    case 'p':
      paused = !paused;
      break;
    default:
      break;
  }
}

void testApp::keyReleased(int /*key*/) {}

void testApp::mouseMoved(int /*x*/, int /*y*/) {}

void testApp::mouseDragged(int /*x*/, int /*y*/, int /*button*/) {}

void testApp::mousePressed(int /*x*/, int /*y*/, int /*button*/) {}

void testApp::mouseReleased(int /*x*/, int /*y*/, int /*button*/) {}

void testApp::toggleFullscreen() {
  bFullscreen = !bFullscreen;
  ofSetFullscreen(bFullscreen);
}
