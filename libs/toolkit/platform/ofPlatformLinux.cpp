// Linux: POSIX clocks and nanosleep, GLX swap-control extensions.

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <malloc.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ofPlatform.h"

namespace {

// Injected clock and sleep, or null for the real ones.
ofPlatformClockFn injectedClock = nullptr;
ofPlatformSleepFn injectedSleep = nullptr;

uint32_t monotonicMillis() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Truncation to 32 bits is the point: callers do wrapping arithmetic.
  return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                               static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

bool hasExtension(const char* list, const char* name) {
  if (!list) return false;
  const size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
    const bool startOk = p == list || p[-1] == ' ';
    const bool endOk = p[n] == ' ' || p[n] == '\0';
    if (startOk && endOk) return true;
  }
  return false;
}

// The user's own allocator settings, read by glibc at start-up, win over ours.
bool userTunesAllocator() {
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  if (tunables && std::strstr(tunables, "glibc.malloc.")) return true;
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "MALLOC_", 7) == 0) return true;
  }
  return false;
}

// Above the heap a frame frees, so its memory stays for the next frame:
// a scene of many small shapes frees tens of MB at the start of the next.
constexpr int kTrimThreshold = 128 << 20;
// glibc's largest; setting the trim threshold stops the dynamic one.
constexpr int kMmapThreshold = 32 << 20;

}  // namespace

bool ofPlatformTuneAllocator() {
  static const bool applied = [] {
    if (userTunesAllocator()) return false;
    return mallopt(M_TRIM_THRESHOLD, kTrimThreshold) == 1 &&
           mallopt(M_MMAP_THRESHOLD, kMmapThreshold) == 1;
  }();
  return applied;
}

uint32_t ofPlatformMillis() { return injectedClock ? injectedClock() : monotonicMillis(); }

uint32_t ofPlatformTickCount() { return monotonicMillis(); }

bool ofPlatformWaitForInput(int millis) {
  Display* dpy = glXGetCurrentDisplay();
  if (injectedSleep || !dpy || millis <= 0) {
    ofPlatformSleepMillis(millis);
    return false;
  }
  if (XPending(dpy) > 0) return true;
  // Until the time is up or the X server sends something; a signal resumes
  // the wait with what is left.
  const uint32_t start = monotonicMillis();
  pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
  for (;;) {
    const int left = millis - int(monotonicMillis() - start);
    if (left <= 0) return false;
    const int n = poll(&fd, 1, left);
    if (n > 0) return true;
    if (n == 0 || errno != EINTR) return false;
  }
}

void ofPlatformSleepMillis(int millis) {
  if (injectedSleep) {
    injectedSleep(millis);
    return;
  }
  if (millis < 0) return;
  if (millis == 0) {
    sched_yield();
    return;
  }
  timespec req{millis / 1000, (millis % 1000) * 1000000L};
  timespec rem;
  // Resume with what is left when a signal interrupts the wait.
  while (nanosleep(&req, &rem) == -1 && errno == EINTR) req = rem;
}

bool ofPlatformSetSwapInterval(int interval) {
  Display* dpy = glXGetCurrentDisplay();
  GLXDrawable drawable = glXGetCurrentDrawable();
  if (!dpy || !drawable) return false;
  const char* exts = glXQueryExtensionsString(dpy, DefaultScreen(dpy));
  auto proc = [](const char* name) {
    return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
  };

  if (hasExtension(exts, "GLX_EXT_swap_control")) {
    using Fn = void (*)(Display*, GLXDrawable, int);
    if (auto fn = reinterpret_cast<Fn>(proc("glXSwapIntervalEXT"))) {
      fn(dpy, drawable, interval);
      return true;
    }
  }
  if (hasExtension(exts, "GLX_MESA_swap_control")) {
    using Fn = int (*)(unsigned int);
    if (auto fn = reinterpret_cast<Fn>(proc("glXSwapIntervalMESA"))) {
      return fn(static_cast<unsigned int>(interval)) == 0;
    }
  }
  // The SGI form cannot switch synchronisation off (0 is an error there).
  if (interval > 0 && hasExtension(exts, "GLX_SGI_swap_control")) {
    using Fn = int (*)(int);
    if (auto fn = reinterpret_cast<Fn>(proc("glXSwapIntervalSGI"))) {
      return fn(interval) == 0;
    }
  }
  return false;
}

bool ofPlatformHasDisplay() {
  // A connection of our own, closed at once: the windowing library opens its own.
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return false;
  XCloseDisplay(dpy);
  return true;
}

bool ofPlatformHasGLContext() { return glXGetCurrentContext() != nullptr; }

bool ofPlatformIsOnStack(const void* p) {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return false;
  void* base = nullptr;
  size_t size = 0;
  const bool known = pthread_attr_getstack(&attr, &base, &size) == 0;
  pthread_attr_destroy(&attr);
  if (!known) return false;
  const auto addr = reinterpret_cast<uintptr_t>(p);
  const auto low = reinterpret_cast<uintptr_t>(base);
  return addr >= low && addr - low < size;
}

void ofPlatformSetClock(ofPlatformClockFn fn) { injectedClock = fn; }
void ofPlatformSetSleep(ofPlatformSleepFn fn) { injectedSleep = fn; }

void ofPlatformAdviseHugePages(void* bytes, size_t size) {
  constexpr uintptr_t kHuge = uintptr_t(2) << 20;
  if (size < 4 * kHuge) return;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(bytes) + kHuge - 1) & ~(kHuge - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(bytes) + size) & ~(kHuge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
