#pragma once

// Drives real programs on a real X display: starts them, finds their
// window, sends XTest pointer and key events, and reads screen pixels.
// Waiting is always polling against a deadline, never a fixed sleep.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace xd {

// How long any wait may take before it counts as failed: generous, as the
// machines that run the tests and benchmarks are shared.
constexpr double kTimeout = 30;

// Polls `done` every few milliseconds until it holds or `seconds` pass.
bool waitUntil(const std::function<bool()>& done, double seconds);

// A child process with its standard output collected.
class Process {
 public:
  // Starts `path` with `args`; `env` entries (NAME=value) are added.
  Process(const std::string& path, const std::vector<std::string>& args = {},
          const std::vector<std::string>& env = {});
  ~Process();  // kills the child if it is still running

  // Everything the child printed so far.
  const std::string& output();
  const std::string& errors();
  bool waitForOutput(const std::string& text, double seconds);
  // True once the child has ended; its status then in exitCode() / signal().
  bool waitForExit(double seconds);
  bool running();
  int exitCode() const { return code_; }
  int termSignal() const { return signal_; }
  pid_t pid() const { return pid_; }
  void kill(int sig);

 private:
  void drain();
  pid_t pid_ = -1;
  int outFd_ = -1, errFd_ = -1;
  std::string out_, err_;
  bool exited_ = false;
  int code_ = -1, signal_ = 0;
};

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
};

struct Image {
  int w = 0, h = 0;
  std::vector<Rgb> px;
  Rgb at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;  // on the root window
};

class Display {
 public:
  Display();  // opens $DISPLAY; aborts the test program when there is none
  ~Display();
  ::Display* raw() { return dpy_; }

  std::vector<Window> topLevelWindows();
  // Waits for a mapped top-level window that is not in `before`.
  Window waitForNewWindow(const std::vector<Window>& before, double seconds);
  Geometry geometry(Window w);
  Geometry screen();

  void moveTo(int rootX, int rootY);
  // Presses and releases the key of `keysym`, with Shift when `shift`.
  void tapKey(unsigned long keysym, bool shift = false);
  // Holds the key of `keysym` down until releaseKey (a modifier across a drag).
  void pressKey(unsigned long keysym);
  void releaseKey(unsigned long keysym);
  void pressButton(unsigned button);
  void releaseButton(unsigned button);
  void focus(Window w);
  // Asks the window to close, as a window manager would.
  void sendDeleteWindow(Window w);
  void resize(Window w, int width, int height);
  // Moves a window that hangs off the screen's top or left edge onto it, as
  // a window manager places a new window (with none, GLUT's windows open at
  // (-1, -1)); waits until the server has it there. False when it could not.
  bool placeOnScreen(Window w);

  Image grab(int rootX, int rootY, int w, int h);
  // The window's pixels; parts off the screen read as black.
  Image grabWindow(Window w);

 private:
  ::Display* dpy_ = nullptr;
};

// A program started on the display, with the top-level window it mapped.
struct Launched {
  std::unique_ptr<Process> process;
  Window window = 0;  // 0 when none appeared in time
};

// Starts `path` (see Process) and waits for the new window it maps; gives up
// early, with no window, when the program ends first.
Launched launch(Display& x, const std::string& path, const std::vector<std::string>& args = {},
                const std::vector<std::string>& env = {}, double seconds = kTimeout);

// Writes an RGB image as PNG; false on failure.
bool writePng(const std::string& path, const Image& img);

// Reads a PNG file as RGB, top row first; false, with libpng's reason in
// `error` when given, if it is not a readable PNG.
bool readPng(const std::string& path, Image& img, std::string* error = nullptr);

}  // namespace xd
