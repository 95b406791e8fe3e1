// Mouse, keys and the core events. The app's own handlers draw a brush that
// follows the pointer and marks where buttons went down; a separate object,
// EventLog, listens to ofEvents, the core events every handler call is
// repeated on, and lists what it heard. Esc ends it.
#include <Poco/Delegate.h>

#include <cstdio>
#include <deque>
#include <string>

#include "ofMain.h"

// Any object can follow the frame: it needs no app, only listeners.
class EventLog {
 public:
  EventLog() {
    ofEvents.mousePressed += Poco::delegate(this, &EventLog::onMousePressed);
    ofEvents.mouseReleased += Poco::delegate(this, &EventLog::onMouseReleased);
    ofEvents.keyPressed += Poco::delegate(this, &EventLog::onKeyPressed);
    ofEvents.keyReleased += Poco::delegate(this, &EventLog::onKeyReleased);
  }
  // A listener must leave before it is destroyed.
  ~EventLog() {
    ofEvents.mousePressed -= Poco::delegate(this, &EventLog::onMousePressed);
    ofEvents.mouseReleased -= Poco::delegate(this, &EventLog::onMouseReleased);
    ofEvents.keyPressed -= Poco::delegate(this, &EventLog::onKeyPressed);
    ofEvents.keyReleased -= Poco::delegate(this, &EventLog::onKeyReleased);
  }

  void draw(float x, float y) const {
    ofSetColor(220, 220, 220);
    ofDrawBitmapString("heard on ofEvents:", x, y);
    if (lines.empty()) ofDrawBitmapString("(nothing yet: click or type)", x, y + 18);
    for (size_t i = 0; i < lines.size(); i++) ofDrawBitmapString(lines[i], x, y + 18 + i * 15);
  }

 private:
  void onMousePressed(const void*, ofMouseEventArgs& a) { add("mousePressed", a.x, a.y, a.button); }
  void onMouseReleased(const void*, ofMouseEventArgs& a) {
    add("mouseReleased", a.x, a.y, a.button);
  }
  void onKeyPressed(const void*, ofKeyEventArgs& a) { add("keyPressed", a.key); }
  void onKeyReleased(const void*, ofKeyEventArgs& a) { add("keyReleased", a.key); }

  void add(const char* name, int x, int y, int button) {
    char line[80];
    std::snprintf(line, sizeof line, "%s x=%d y=%d button=%d", name, x, y, button);
    push(line);
  }
  void add(const char* name, int key) {
    char line[80];
    // Special keys (arrows, F1...) arrive as GLUT's code plus OF_KEY_MODIFIER.
    if (key >= OF_KEY_MODIFIER)
      std::snprintf(line, sizeof line, "%s special %d", name, key - OF_KEY_MODIFIER);
    else
      std::snprintf(line, sizeof line, "%s '%c' (%d)", name, key > 32 && key < 127 ? key : ' ',
                    key);
    push(line);
  }
  void push(const std::string& line) {
    lines.push_back(line);
    if (lines.size() > 12) lines.pop_front();
  }

  std::deque<std::string> lines;  // newest last
};

class EventsApp : public ofBaseApp {
 public:
  void setup() override { ofBackground(20, 24, 30); }

  void draw() override {
    // Where the buttons went down, one colour per button.
    const int colours[] = {0xe74c3c, 0x2ecc71, 0x3498db};
    for (const Mark& m : marks) {
      ofSetColor(colours[m.button % 3]);
      ofCircle(m.x, m.y, 8);
    }
    // The brush: filled while a button is held.
    if (held)
      ofFill();
    else
      ofNoFill();
    ofSetColor(255, 200, 0);
    ofCircle(mouseX, mouseY, 20);
    ofFill();

    ofSetColor(60, 70, 90);
    ofRect(330, 10, 300, 230);
    log.draw(340, 30);

    ofSetColor(180, 180, 180);
    char line[64];
    std::snprintf(line, sizeof line, "last key: %d   pointer: %d, %d", lastKey, mouseX, mouseY);
    ofDrawBitmapString(line, 10, 470);
    ofDrawBitmapString("click to mark, drag to paint, keys show below", 10, 20);
  }

  // mouseX and mouseY are kept current by the frame; the handlers get the
  // same position as arguments.
  void mouseDragged(int x, int y, int button) override { marks.push_back({x, y, button}); }
  void mousePressed(int x, int y, int button) override {
    held = true;
    marks.push_back({x, y, button});
  }
  using ofBaseApp::mouseReleased;
  void mouseReleased(int, int, int) override { held = false; }
  void keyPressed(int key) override {
    lastKey = key;
    if (key == 'c') marks.clear();
  }

 private:
  struct Mark {
    int x, y, button;
  };
  std::vector<Mark> marks;  // every press and drag step, until 'c' clears them
  bool held = false;        // a button is down
  int lastKey = 0;
  EventLog log;
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 480, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  // The runner owns the app and deletes it at exit: create it with new.
  ofRunApp(new EventsApp());
}
