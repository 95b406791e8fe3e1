// A small app on the frame for end-to-end tests: it reports on standard
// output what the frame tells it and draws a white square at the pointer.

#include <Poco/Delegate.h>

#include <cstdio>

#include "ofMain.h"

class SampleApp : public ofBaseApp {
 public:
  // The exit sequence's last two steps, after exit(): the exit event and
  // the deletion of the application.
  ~SampleApp() override {
    ofEvents.exit -= Poco::delegate(this, &SampleApp::onExitEvent);
    say("destroyed");
  }
  void setup() override {
    ofEvents.exit += Poco::delegate(this, &SampleApp::onExitEvent);
    ofBackground(0, 0, 0);
    say("setup");
  }
  void draw() override {
    ofSetColor(255, 255, 255);
    ofFill();
    ofRect(static_cast<float>(mouseX - 5), static_cast<float>(mouseY - 5), 10, 10);
    if (!drawn) {
      drawn = true;
      say("first frame");
    }
  }
  void exit() override { say("exit"); }
  void keyPressed(int key) override { say("keyPressed %d", key); }
  void keyReleased(int key) override { say("keyReleased %d", key); }
  void mouseMoved(int x, int y) override { say("mouseMoved %d %d", x, y); }
  void mousePressed(int x, int y, int button) override {
    say("mousePressed %d %d %d", x, y, button);
  }
  void onExitEvent(const void*, ofEventArgs&) { say("exit event"); }

 private:
  template <typename... Args>
  void say(const char* format, Args... args) {
    std::printf(format, args...);
    std::printf("\n");
    std::fflush(stdout);
  }
  bool drawn = false;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 400, 300, OF_SCREEN_WINDOW);
  ofSetFrameRate(300);
  ofSetVerticalSync(false);
  ofRunApp(new SampleApp());
  return 0;
}
