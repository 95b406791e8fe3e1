/*
 * RecordingApp and EventRecorder both hold a reference to one CallLog, so the callbacks the core
 * makes on the app and the notifications it sends through ofEvents land in a single list in the
 * order they happened, and a test can check which came first. Neither type owns the log, so the
 * log must outlive both. EventRecorder subscribes when it is built and unsubscribes when it is
 * destroyed, so its lifetime bounds what it records. Setting fd streams each line out as it is
 * added, so the record still reaches the reader if the process ends without returning.
 */
#pragma once

// An application and a set of core-event listeners that write every call
// they see, in order, into one shared log; optionally also to a file
// descriptor, so a child process can report what it saw before exiting.

#include <Poco/Delegate.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ofMain.h"

// Lines are kept in the order add was called; with fd left at -1 the log is kept only in memory.
struct CallLog {
  std::vector<std::string> lines;
  int fd = -1;  // also write each line here (for child processes)

  // The line is stored first and then written with a trailing newline in one write call, so a
  // reader on the descriptor can split the stream by line; the byte count write returns is
  // discarded.
  void add(const std::string& line) {
    lines.push_back(line);
    if (fd >= 0) {
      std::string l = line + "\n";
      ssize_t n = ::write(fd, l.data(), l.size());
      (void)n;
    }
  }
  // Empties only the in-memory lines; fd is left set, so later lines still go to the descriptor.
  void clear() { lines.clear(); }
};

// For example, args3("app mouseMoved", 3, 4, 0) gives "app mouseMoved 3 4 0".
inline std::string args3(const char* what, int a, int b, int c) {
  return std::string(what) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
         std::to_string(c);
}

// Each override logs "app" plus the callback name and its arguments; the destructor logs too, so a
// test can see where destruction falls relative to exit.
class RecordingApp : public ofBaseApp {
 public:
  explicit RecordingApp(CallLog& log) : log(log) {}
  ~RecordingApp() override { log.add("app destructor"); }

  void setup() override { log.add("app setup"); }
  void update() override { log.add("app update"); }
  void draw() override { log.add("app draw"); }
  void exit() override { log.add("app exit"); }
  void windowResized(int w, int h) override {
    log.add("app windowResized " + std::to_string(w) + " " + std::to_string(h));
  }
  void keyPressed(int key) override { log.add("app keyPressed " + std::to_string(key)); }
  void keyReleased(int key) override { log.add("app keyReleased " + std::to_string(key)); }
  // The app callback has no button argument, so 0 fills the third field and the line keeps the
  // same shape as the event lines.
  void mouseMoved(int x, int y) override { log.add(args3("app mouseMoved", x, y, 0)); }
  void mouseDragged(int x, int y, int b) override { log.add(args3("app mouseDragged", x, y, b)); }
  void mousePressed(int x, int y, int b) override { log.add(args3("app mousePressed", x, y, b)); }
  // The overload without arguments logs no coordinates, so the log shows which of the two
  // mouseReleased overloads the core called.
  void mouseReleased() override { log.add("app mouseReleased"); }
  void mouseReleased(int x, int y, int b) override { log.add(args3("app mouseReleased", x, y, b)); }

  CallLog& log;
};

// Listens on every core event for as long as it lives.
class EventRecorder {
 public:
  // Subscribes to all eleven core events.
  explicit EventRecorder(CallLog& log) : log(log) {
    ofEvents.setup += Poco::delegate(this, &EventRecorder::onSetup);
    ofEvents.update += Poco::delegate(this, &EventRecorder::onUpdate);
    ofEvents.draw += Poco::delegate(this, &EventRecorder::onDraw);
    ofEvents.exit += Poco::delegate(this, &EventRecorder::onExit);
    ofEvents.windowResized += Poco::delegate(this, &EventRecorder::onResized);
    ofEvents.keyPressed += Poco::delegate(this, &EventRecorder::onKeyPressed);
    ofEvents.keyReleased += Poco::delegate(this, &EventRecorder::onKeyReleased);
    ofEvents.mouseMoved += Poco::delegate(this, &EventRecorder::onMouseMoved);
    ofEvents.mouseDragged += Poco::delegate(this, &EventRecorder::onMouseDragged);
    ofEvents.mousePressed += Poco::delegate(this, &EventRecorder::onMousePressed);
    ofEvents.mouseReleased += Poco::delegate(this, &EventRecorder::onMouseReleased);
  }
  // Each removal names the same object and method that was added. Without it, the events would
  // still call into this object after it is destroyed.
  ~EventRecorder() {
    ofEvents.setup -= Poco::delegate(this, &EventRecorder::onSetup);
    ofEvents.update -= Poco::delegate(this, &EventRecorder::onUpdate);
    ofEvents.draw -= Poco::delegate(this, &EventRecorder::onDraw);
    ofEvents.exit -= Poco::delegate(this, &EventRecorder::onExit);
    ofEvents.windowResized -= Poco::delegate(this, &EventRecorder::onResized);
    ofEvents.keyPressed -= Poco::delegate(this, &EventRecorder::onKeyPressed);
    ofEvents.keyReleased -= Poco::delegate(this, &EventRecorder::onKeyReleased);
    ofEvents.mouseMoved -= Poco::delegate(this, &EventRecorder::onMouseMoved);
    ofEvents.mouseDragged -= Poco::delegate(this, &EventRecorder::onMouseDragged);
    ofEvents.mousePressed -= Poco::delegate(this, &EventRecorder::onMousePressed);
    ofEvents.mouseReleased -= Poco::delegate(this, &EventRecorder::onMouseReleased);
  }

 private:
  // Handlers prefix "event" so their lines can be told apart from the app's; the mouse handlers
  // log the button carried in the event arguments.
  void onSetup(const void*, ofEventArgs&) { log.add("event setup"); }
  void onUpdate(const void*, ofEventArgs&) { log.add("event update"); }
  void onDraw(const void*, ofEventArgs&) { log.add("event draw"); }
  void onExit(const void*, ofEventArgs&) { log.add("event exit"); }
  void onResized(const void*, ofResizeEventArgs& a) {
    log.add("event windowResized " + std::to_string(a.width) + " " + std::to_string(a.height));
  }
  void onKeyPressed(const void*, ofKeyEventArgs& a) {
    log.add("event keyPressed " + std::to_string(a.key));
  }
  void onKeyReleased(const void*, ofKeyEventArgs& a) {
    log.add("event keyReleased " + std::to_string(a.key));
  }
  void onMouseMoved(const void*, ofMouseEventArgs& a) {
    log.add(args3("event mouseMoved", a.x, a.y, a.button));
  }
  void onMouseDragged(const void*, ofMouseEventArgs& a) {
    log.add(args3("event mouseDragged", a.x, a.y, a.button));
  }
  void onMousePressed(const void*, ofMouseEventArgs& a) {
    log.add(args3("event mousePressed", a.x, a.y, a.button));
  }
  void onMouseReleased(const void*, ofMouseEventArgs& a) {
    log.add(args3("event mouseReleased", a.x, a.y, a.button));
  }

  CallLog& log;
};
