/*
 * Implements the helpers declared in the header: child processes whose output comes back through
 * pipes, and an X display driven through Xlib and XTest. launch joins the two. It records the
 * current top-level windows and forks the program. It then polls until the child ends or a new
 * viewable top-level window appears, draining the child's pipes on each pass. Every wait here goes
 * through waitUntil, so a timeout yields false or a zero window instead of a hang. Grabbed pixels
 * become packed RGB Images, which writePng and readPng exchange with files through libpng's
 * simplified API.
 */
#include "xdriver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace xd {

// done is tried before the deadline is checked, so it runs at least once even when seconds is 0.
// With seconds 0.05 there are about ten polls at 5 ms each, plus the time done itself takes.
bool waitUntil(const std::function<bool()>& done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (true) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// ---- processes ---------------------------------------------------------

Process::Process(const std::string& path, const std::vector<std::string>& args,
                 const std::vector<std::string>& env) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) std::abort();
  // Flushing every stdio buffer before fork keeps pending parent output from being written a
  // second time by the child's copy.
  std::fflush(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    // Start as from a terminal: a caller run in the background by a shell
    // ignores SIGINT and SIGQUIT, and the program would inherit that.
    signal(SIGINT, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
    // The blocked-signal mask survives fork and exec, so it is emptied as well.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // After the dup2 calls all four original descriptors are closed, leaving only the child's fds
    // 1 and 2 on the pipes.
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    close(out[1]);
    close(err[1]);
    // putenv keeps the pointer rather than a copy; the strings stay valid because execv replaces
    // this process image before the vectors could go away.
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    // Reached only when execv fails. _exit with 127 skips the atexit handlers and stdio buffers
    // copied from the parent.
    _exit(127);
  }
  // The parent closes its write ends, so only the child holds them.
  close(out[1]);
  close(err[1]);
  outFd_ = out[0];
  errFd_ = err[0];
  // Non-blocking read ends let drain take whatever is pending and return while the child still
  // runs.
  fcntl(outFd_, F_SETFL, O_NONBLOCK);
  fcntl(errFd_, F_SETFL, O_NONBLOCK);
}

Process::~Process() {
  // running() also reaps a child that has already ended. A live one gets SIGKILL and is then
  // waited on for up to 10 seconds.
  if (running()) {
    ::kill(pid_, SIGKILL);
    waitForExit(10);
  }
  close(outFd_);
  close(errFd_);
}

void Process::drain() {
  char buf[4096];
  for (int fd : {outFd_, errFd_}) {
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) (fd == outFd_ ? out_ : err_).append(buf, n);
  }
}

const std::string& Process::output() {
  drain();
  return out_;
}

const std::string& Process::errors() {
  drain();
  return err_;
}

// The search covers all output gathered so far, so text printed before the call also matches.
bool Process::waitForOutput(const std::string& text, double seconds) {
  return waitUntil([&] { return output().find(text) != std::string::npos; }, seconds);
}

bool Process::running() {
  if (exited_) return false;
  int status = 0;
  // WNOHANG returns 0 while the child lives. Once it is reaped, exited_ latches because the pid
  // cannot be waited for again. code_ stays -1 after death by signal, and signal_ stays 0 after a
  // normal exit. The final drain collects what was written before the end.
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    exited_ = true;
    if (WIFEXITED(status)) code_ = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) signal_ = WTERMSIG(status);
    drain();
    return false;
  }
  return true;
}

bool Process::waitForExit(double seconds) {
  return waitUntil([&] { return !running(); }, seconds);
}

// This only sends the signal; the resulting status is recorded later by running().
void Process::kill(int sig) { ::kill(pid_, sig); }

// ---- display -----------------------------------------------------------

Display::Display() {
  dpy_ = XOpenDisplay(nullptr);
  if (!dpy_) {
    std::fprintf(stderr, "xdriver: cannot open display '%s'\n", getenv("DISPLAY"));
    std::abort();
  }
  int ev, er, maj, min;
  // Every fake pointer and key event below needs XTest.
  if (!XTestQueryExtension(dpy_, &ev, &er, &maj, &min)) {
    std::fprintf(stderr, "xdriver: the X server has no XTest\n");
    std::abort();
  }
}

Display::~Display() { XCloseDisplay(dpy_); }

std::vector<Window> Display::topLevelWindows() {
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  std::vector<Window> out;
  // A failed query leaves the vector empty. Otherwise it holds the root's children in stacking
  // order, bottom first.
  if (XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &children, &n)) {
    out.assign(children, children + n);
    XFree(children);
  }
  return out;
}

// found stays 0 when the time runs out. IsViewable means the window and all of its ancestors are
// mapped.
Window Display::waitForNewWindow(const std::vector<Window>& before, double seconds) {
  Window found = 0;
  waitUntil(
      [&] {
        for (Window w : topLevelWindows()) {
          bool old = false;
          for (Window b : before) old |= b == w;
          XWindowAttributes a;
          if (!old && XGetWindowAttributes(dpy_, w, &a) && a.map_state == IsViewable) {
            found = w;
            return true;
          }
        }
        return false;
      },
      seconds);
  return found;
}

Geometry Display::geometry(Window w) {
  XWindowAttributes a;
  Geometry g;
  // Failure gives an all-zero Geometry, and placeOnScreen treats that as an error. The translated
  // origin is the inside corner, past the border.
  if (!XGetWindowAttributes(dpy_, w, &a)) return g;
  Window child;
  XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), 0, 0, &g.x, &g.y, &child);
  g.w = a.width;
  g.h = a.height;
  return g;
}

Geometry Display::screen() {
  return {0, 0, DisplayWidth(dpy_, DefaultScreen(dpy_)), DisplayHeight(dpy_, DefaultScreen(dpy_))};
}

void Display::moveTo(int rootX, int rootY) {
  XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), rootX, rootY, CurrentTime);
  XSync(dpy_, False);
}

// Shift goes down before the key and up after it, so it brackets the tap. XSync makes the server
// receive the events before the call returns.
void Display::tapKey(unsigned long keysym, bool shift) {
  const KeyCode code = XKeysymToKeycode(dpy_, keysym);
  const KeyCode shiftCode = XKeysymToKeycode(dpy_, XK_Shift_L);
  if (shift) XTestFakeKeyEvent(dpy_, shiftCode, True, CurrentTime);
  XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
  XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(dpy_, shiftCode, False, CurrentTime);
  XSync(dpy_, False);
}

void Display::pressKey(unsigned long keysym) {
  XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, keysym), True, CurrentTime);
  XSync(dpy_, False);
}

void Display::releaseKey(unsigned long keysym) {
  XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, keysym), False, CurrentTime);
  XSync(dpy_, False);
}

void Display::pressButton(unsigned button) {
  XTestFakeButtonEvent(dpy_, button, True, CurrentTime);
  XSync(dpy_, False);
}

void Display::releaseButton(unsigned button) {
  XTestFakeButtonEvent(dpy_, button, False, CurrentTime);
  XSync(dpy_, False);
}

void Display::focus(Window w) {
  XSetInputFocus(dpy_, w, RevertToPointerRoot, CurrentTime);
  XSync(dpy_, False);
}

// This is the standard ICCCM close request. With an empty event mask, XSendEvent delivers it to
// the window's owning client.
void Display::sendDeleteWindow(Window w) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy_, w, False, NoEventMask, &ev);
  XSync(dpy_, False);
}

void Display::resize(Window w, int width, int height) {
  XResizeWindow(dpy_, w, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(dpy_, False);
}

// Example: the content sits at root (-1,-1) with a 1-pixel border, so a.x is -2. Moving to
// -2+0-(-1) = -1 puts the content at 0.
bool Display::placeOnScreen(Window w) {
  const Geometry g = geometry(w);
  if (g.w == 0) return false;
  if (g.x >= 0 && g.y >= 0) return true;
  const int x = std::max(g.x, 0), y = std::max(g.y, 0);
  // XMoveWindow places the outer corner, border included; shift by the difference.
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy_, w, &a)) return false;
  XMoveWindow(dpy_, w, a.x + x - g.x, a.y + y - g.y);
  XSync(dpy_, False);
  // The program may move its window itself meanwhile: on screen is enough.
  return waitUntil(
      [&] {
        const Geometry now = geometry(w);
        return now.x >= 0 && now.y >= 0;
      },
      kTimeout);
}

Image Display::grab(int rootX, int rootY, int w, int h) {
  Image img;
  XImage* xi = XGetImage(dpy_, DefaultRootWindow(dpy_), rootX, rootY, static_cast<unsigned>(w),
                         static_cast<unsigned>(h), AllPlanes, ZPixmap);
  // A failed XGetImage returns an Image of 0 by 0.
  if (!xi) return img;
  img.w = w;
  img.h = h;
  img.px.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      // Red is read from bits 16 to 23, green from 8 to 15 and blue from 0 to 7 of each pixel
      // value.
      const unsigned long p = XGetPixel(xi, x, y);
      img.px[static_cast<size_t>(y) * w + x] = {static_cast<uint8_t>((p >> 16) & 0xFF),
                                                static_cast<uint8_t>((p >> 8) & 0xFF),
                                                static_cast<uint8_t>(p & 0xFF)};
    }
  XDestroyImage(xi);
  return img;
}

Image Display::grabWindow(Window w) {
  // A window placed by no window manager may hang off the screen's edge:
  // grab what is on screen and leave the rest black.
  const Geometry g = geometry(w);
  const Geometry s = screen();
  const int x0 = std::max(g.x, 0), y0 = std::max(g.y, 0);
  // Example: a 100 by 50 window at (-1,-1) on a 1920 by 1080 screen grabs 99 by 49 from (0,0).
  // Grabbed pixel (0,0) lands at (1,1), and the top row and left column stay black.
  const int x1 = std::min(g.x + g.w, s.w), y1 = std::min(g.y + g.h, s.h);
  Image img;
  img.w = g.w;
  img.h = g.h;
  img.px.assign(static_cast<size_t>(g.w) * g.h, Rgb{0, 0, 0});
  if (x1 <= x0 || y1 <= y0) return img;
  const Image part = grab(x0, y0, x1 - x0, y1 - y0);
  if (part.px.empty()) return img;
  for (int y = 0; y < part.h; y++)
    for (int x = 0; x < part.w; x++)
      img.px[static_cast<size_t>(y + y0 - g.y) * g.w + (x + x0 - g.x)] = part.at(x, y);
  return img;
}

// ---- launching ---------------------------------------------------------

Launched launch(Display& x, const std::string& path, const std::vector<std::string>& args,
                const std::vector<std::string>& env, double seconds) {
  Launched out;
  // The snapshot must be taken before the fork so that the program's window counts as new.
  const std::vector<Window> before = x.topLevelWindows();
  out.process = std::make_unique<Process>(path, args, env);
  // Short waits, so a program that ends first is seen at once; its pipes are
  // drained meanwhile so that a talkative one never blocks on them.
  waitUntil(
      [&] {
        // If the child has ended, the wait stops at once with window 0.
        if (!out.process->running()) return true;
        out.process->output();
        // Each pass waits about 0.05 s, so the pipes are drained roughly every 50 ms.
        out.window = x.waitForNewWindow(before, 0.05);
        return out.window != 0;
      },
      seconds);
  return out;
}

// ---- PNG ---------------------------------------------------------------

static_assert(sizeof(Rgb) == 3, "images are packed RGB rows, as libpng reads and writes them");

bool writePng(const std::string& path, const Image& img) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(img.w);
  png.height = static_cast<png_uint_32>(img.h);
  png.format = PNG_FORMAT_RGB;
  // A row stride of 0 has libpng assume packed rows of width times 3 bytes, matching Image.
  const bool ok = png_image_write_to_file(&png, path.c_str(), 0, img.px.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

bool readPng(const std::string& path, Image& img, std::string* error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  bool ok = png_image_begin_read_from_file(&png, path.c_str()) != 0;
  if (ok) {
    // The format is set before finish_read so libpng converts any stored PNG format into 3-byte
    // RGB.
    png.format = PNG_FORMAT_RGB;
    img.w = static_cast<int>(png.width);
    img.h = static_cast<int>(png.height);
    img.px.resize(static_cast<size_t>(img.w) * img.h);
    ok = png_image_finish_read(&png, nullptr, img.px.data(), 0, nullptr) != 0;
  }
  // png.message holds libpng's text reason for the failure.
  if (!ok && error) *error = png.message;
  png_image_free(&png);
  return ok;
}

}  // namespace xd
