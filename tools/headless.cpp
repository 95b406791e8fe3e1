// Runs a program on the current X display, or on a private Xvfb it starts
// when there is none: waits for its window, lets it run, saves a picture of
// the window, ends it with Esc and returns its exit status. Installed with
// the package as toolkit-headless; scripts/headless.sh runs it too.
// Usage: headless [--seconds S] [--out PIC.png] [--timeout T] -- PROGRAM [ARGS...]
// Exit status: the program's own, whether Esc ended it or it ended by itself
// before the time (128 + N when a signal N ended it); 124 when it opened no
// window, would not end on Esc, or ended before the picture asked for with
// --out could be taken (or no display could be had); 2 for a usage error.

#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "xdriver.h"

namespace {

constexpr int kFailed = 124;

int usage(const char* self) {
  std::fprintf(
      stderr, "usage: %s [--seconds S] [--out PIC.png] [--timeout T] -- PROGRAM [ARGS...]\n", self);
  return 2;
}

// xd::Process runs a path as given; a bare name is looked up on PATH.
std::string resolve(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return name;
}

// Hands on what the program printed, so it reads as if run directly.
void relay(xd::Process& p) {
  std::fputs(p.output().c_str(), stdout);
  std::fputs(p.errors().c_str(), stderr);
  std::fflush(nullptr);
}

// A private X server for a run without DISPLAY, stopped when this ends.
class PrivateXvfb {
 public:
  ~PrivateXvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  // Starts Xvfb and points DISPLAY at it; false, after saying why, when it cannot.
  bool start(double timeout) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      // Ends with us, even when we are killed.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(fds[0]);
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, static_cast<int>(timeout * 1000)) > 0 && read(fds[0], &c, 1) == 1 &&
           c != '\n') {
      number += c;
    }
    close(fds[0]);
    if (pid_ < 0 || number.empty()) {
      std::fprintf(stderr,
                   "headless: no DISPLAY, and no Xvfb could be started: install Debian's "
                   "package xvfb, or set DISPLAY\n");
      return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
  }

 private:
  pid_t pid_ = -1;
};

int status(const xd::Process& p) { return p.termSignal() ? 128 + p.termSignal() : p.exitCode(); }

// Esc first (the frame exits 0 on it), then SIGTERM, then SIGKILL.
bool stop(xd::Display& x, Window win, xd::Process& p, double timeout) {
  x.focus(win);
  x.tapKey(XK_Escape);
  if (p.waitForExit(timeout)) return true;
  std::fprintf(stderr, "headless: the program did not end on Esc within %g s: SIGTERM\n", timeout);
  p.kill(SIGTERM);
  if (p.waitForExit(timeout)) return false;
  std::fprintf(stderr, "headless: the program ignored SIGTERM: SIGKILL\n");
  p.kill(SIGKILL);
  p.waitForExit(timeout);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 2, timeout = 30;
  std::string out;
  int i = 1;
  for (; i < argc; i++) {
    const std::string a = argv[i];
    if (a == "--") {
      i++;
      break;
    }
    if (i + 1 >= argc) return usage(argv[0]);
    char* end = nullptr;
    if (a == "--seconds" || a == "--timeout") {
      const double v = std::strtod(argv[++i], &end);
      if (*end || v < 0) return usage(argv[0]);
      (a == "--seconds" ? seconds : timeout) = v;
    } else if (a == "--out") {
      out = argv[++i];
    } else {
      return usage(argv[0]);
    }
  }
  if (i >= argc) return usage(argv[0]);
  const std::string program = resolve(argv[i]);
  const std::vector<std::string> args(argv + i + 1, argv + argc);

  PrivateXvfb xvfb;
  const char* display = std::getenv("DISPLAY");
  if ((!display || !*display) && !xvfb.start(timeout)) return kFailed;
  xd::Display x;
  xd::Launched launched = xd::launch(x, program, args, {}, timeout);
  xd::Process& p = *launched.process;
  const Window win = launched.window;
  if (!win) {
    if (p.running()) {
      std::fprintf(stderr, "headless: %s opened no window within %g s\n", program.c_str(), timeout);
      p.kill(SIGKILL);
      p.waitForExit(timeout);
      relay(p);
      return kFailed;
    }
    relay(p);
    std::fprintf(stderr, "headless: %s ended (status %d) before it opened a window\n",
                 program.c_str(), status(p));
    if (out.empty() || status(p) != 0) return status(p);
    std::fprintf(stderr, "headless: no picture %s: the program opened no window\n", out.c_str());
    return kFailed;
  }

  // No window manager places the window: it would hang a pixel off the
  // screen's corner and the picture would have a black edge.
  if (!x.placeOnScreen(win))
    std::fprintf(stderr, "headless: could not move the window on screen\n");

  // The run itself: the program is polled, so an early end shows at once.
  const bool ended = xd::waitUntil(
      [&] {
        p.output();
        return !p.running();
      },
      seconds);
  // A program may end itself by design (a render or recording job); only a
  // picture that was asked for and never taken makes that a failure.
  if (ended) {
    relay(p);
    std::fprintf(stderr, "headless: %s ended by itself before %g s (status %d)\n", program.c_str(),
                 seconds, status(p));
    if (out.empty() || status(p) != 0) return status(p);
    std::fprintf(stderr, "headless: no picture %s: the window was gone before it could be taken\n",
                 out.c_str());
    return kFailed;
  }

  if (!out.empty()) {
    if (xd::writePng(out, x.grabWindow(win))) {
      std::printf("headless: picture %s\n", out.c_str());
    } else {
      std::fprintf(stderr, "headless: could not write %s\n", out.c_str());
      stop(x, win, p, timeout);
      relay(p);
      return kFailed;
    }
  }

  const bool clean = stop(x, win, p, timeout);
  relay(p);
  if (!clean) return kFailed;
  return status(p);
}
