// Input latency on the real frame: how long a pointer motion takes to show.
// Usage: bench_latency [--motions N] [--scene square|demo] [--seed S]
//
// The app runs paced at 300 fps with vertical sync off in a 1024 x 768
// window, like the demo, and takes the pointer in update() as the demo does;
// it draws a small green square where that update put it (over the demo's
// own scene with --scene demo). A second thread, on its own X connection,
// sends real XTest motions to random points in the window, one at a time,
// 20-50 ms apart, and polls the screen pixel at the target until the square
// shows there: that is when the swapped frame reached the X server.
//
// Per motion, all on one monotonic clock:
//   sent_to_received   XTest call -> mouseMoved listener (waits for the loop
//                      to come back to its event pass)
//   received_to_drawn  mouseMoved -> draw listener of the first frame whose
//                      update took it (before that frame's swap)
//   drawn_to_visible   that draw -> pixel seen by the server (swap, upload,
//                      plus the poll interval)
//   sent_to_visible    the whole path, as a user would see it
// The loop line gives the pacing ceiling (one pass is at least
// millisForFrame) and the measured pass, so a median can be read in passes.

#include <Poco/Delegate.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_util.h"
#include "ofMain.h"
#include "testApp.h"
#include "xdriver.h"

namespace {

constexpr int kSquare = 8;   // side of the drawn square
constexpr int kMargin = 20;  // targets keep this far from the window's edges
constexpr double kVisibleTimeout = 2.0;
const xd::Rgb kGreen{0, 255, 0};  // in neither the demo's scene nor its help box

using bench::now;

struct Sample {
  // Written by the sender thread.
  int x = 0, y = 0;
  double sent = 0, visible = 0;
  // Written by the main thread.
  double received = 0, drawn = 0;
  int receivedFrame = 0, drawnFrame = 0;
};

// State shared by the frame (main thread) and the sender. The samples are
// only read by the main thread once the sender has been joined.
struct Shared {
  std::vector<Sample> samples;
  std::atomic<int> current{-1};  // motion in flight
  std::atomic<int> targetX{-1}, targetY{-1};
  std::atomic<bool> windowKnown{false};
  std::atomic<int> windowX{0}, windowY{0};
  std::atomic<bool> done{false};
  std::thread sender;
  // Main thread only: per-frame stamps while motions are being sent.
  std::vector<double> updates, draws;
};
Shared shared;

class LatencyApp : public testApp {
 public:
  explicit LatencyApp(bool demoScene) : demoScene_(demoScene) {}
  void setup() override {
    if (demoScene_) testApp::setup();
  }
  void update() override {
    if (shared.done.load()) finish();
    if (shared.current.load() >= 0) shared.updates.push_back(now());
    if (demoScene_) testApp::update();
    drawnX = mouseX;
    drawnY = mouseY;
  }
  void draw() override {
    if (demoScene_) testApp::draw();
    ofSetColor(kGreen.r, kGreen.g, kGreen.b);
    ofFill();
    ofRect(drawnX - kSquare / 2, drawnY - kSquare / 2, kSquare, kSquare);
  }
  int drawnX = -100, drawnY = -100;

 private:
  void finish();
  bool demoScene_;
};
LatencyApp* app = nullptr;

struct Listeners {
  void onMoved(const void*, ofMouseEventArgs& e) {
    const int k = shared.current.load();
    if (k < 0) return;
    Sample& s = shared.samples[k];
    if (s.received == 0 && e.x == shared.targetX.load() && e.y == shared.targetY.load()) {
      s.received = now();
      s.receivedFrame = ofGetFrameNum();
    }
  }
  void onDraw(const void*, ofEventArgs&) {
    if (!shared.windowKnown.load()) {
      shared.windowX = ofGetWindowPositionX();
      shared.windowY = ofGetWindowPositionY();
      shared.windowKnown = true;
    }
    const int k = shared.current.load();
    if (k < 0) return;
    const double t = now();
    shared.draws.push_back(t);
    Sample& s = shared.samples[k];
    if (s.drawn == 0 && s.received != 0 && app->drawnX == shared.targetX.load() &&
        app->drawnY == shared.targetY.load()) {
      s.drawn = t;
      s.drawnFrame = ofGetFrameNum();
    }
  }
};
Listeners listeners;

void sendMotions(int motions, unsigned seed) {
  xd::Display x;
  if (!xd::waitUntil([] { return shared.windowKnown.load(); }, xd::kTimeout)) {
    std::fprintf(stderr, "bench_latency: no frame drawn\n");
    shared.done = true;
    return;
  }
  const int ox = shared.windowX.load(), oy = shared.windowY.load();
  // Warm-up: llvmpipe compiles its shaders during the first frames.
  std::this_thread::sleep_for(std::chrono::seconds(1));

  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> px(kMargin, 1024 - kMargin), py(kMargin, 768 - kMargin);
  std::uniform_int_distribution<int> pauseMs(20, 50);
  int lastX = -1000, lastY = -1000;
  for (int k = 0; k < motions; k++) {
    Sample& s = shared.samples[k];
    // Far enough from the last target that the old square can't be mistaken
    // for the new one.
    do {
      s.x = px(rng);
      s.y = py(rng);
    } while (std::abs(s.x - lastX) <= 2 * kSquare && std::abs(s.y - lastY) <= 2 * kSquare);
    lastX = s.x;
    lastY = s.y;
    shared.targetX = s.x;
    shared.targetY = s.y;
    shared.current = k;

    s.sent = now();
    x.moveTo(ox + s.x, oy + s.y);
    while (now() - s.sent < kVisibleTimeout) {
      const xd::Image px1 = x.grab(ox + s.x, oy + s.y, 1, 1);
      if (!px1.px.empty() && px1.px[0] == kGreen) {
        s.visible = now();
        break;
      }
      // Short, so the poll adds little; long enough to leave the cores to
      // the app and the server.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs(rng)));
  }
  shared.done = true;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  if (p == 50 && v.size() % 2 == 0) return (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  const size_t rank = static_cast<size_t>(p / 100.0 * (v.size() - 1) + 0.5);
  return v[std::min(rank, v.size() - 1)];
}

void report(const char* measure, const std::vector<double>& ms, int motions,
            const std::string& extra) {
  std::printf(
      "RESULT name=latency measure=%s motions=%d samples=%zu median_ms=%.3f p90_ms=%.3f "
      "max_ms=%.3f%s\n",
      measure, motions, ms.size(), percentile(ms, 50), percentile(ms, 90),
      ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()), extra.c_str());
}

std::vector<double> gaps(const std::vector<double>& from, const std::vector<double>& to) {
  // For each stamp in `to`, the time since the latest stamp in `from` before it.
  std::vector<double> out;
  size_t i = 0;
  for (double t : to) {
    while (i + 1 < from.size() && from[i + 1] < t) i++;
    if (i < from.size() && from[i] < t) out.push_back(1000 * (t - from[i]));
  }
  return out;
}

int millisForFrame = 3;
std::string sceneName;

void LatencyApp::finish() {
  shared.sender.join();
  const int motions = static_cast<int>(shared.samples.size());
  std::vector<double> toRecv, toDraw, toVisible, whole, passes;
  int missed = 0;
  for (const Sample& s : shared.samples) {
    if (s.visible == 0 || s.received == 0 || s.drawn == 0) {
      missed++;
      continue;
    }
    toRecv.push_back(1000 * (s.received - s.sent));
    toDraw.push_back(1000 * (s.drawn - s.received));
    toVisible.push_back(1000 * (s.visible - s.drawn));
    whole.push_back(1000 * (s.visible - s.sent));
    // Display passes from the receipt to the one that drew it, that one
    // included.
    passes.push_back(s.drawnFrame - s.receivedFrame + 1);
  }
  const std::string common = " scene=" + sceneName + " missed=" + std::to_string(missed);
  char buf[128];
  std::snprintf(buf, sizeof buf, " passes_median=%.1f passes_max=%.0f", percentile(passes, 50),
                percentile(passes, 100));
  report("sent_to_received", toRecv, motions, common);
  report("received_to_drawn", toDraw, motions, common + buf);
  report("drawn_to_visible", toVisible, motions, common);
  report("sent_to_visible", whole, motions, common);

  std::vector<double> pass;
  for (size_t i = 1; i < shared.draws.size(); i++)
    pass.push_back(1000 * (shared.draws[i] - shared.draws[i - 1]));
  std::printf(
      "RESULT name=latency measure=loop pace_ceiling_fps=%.1f loop_pass_ms=%.3f "
      "pass_median_ms=%.3f pass_p90_ms=%.3f draw_to_update_median_ms=%.3f "
      "update_to_draw_median_ms=%.3f frames=%zu%s\n",
      1000.0 / millisForFrame, static_cast<double>(millisForFrame), percentile(pass, 50),
      percentile(pass, 90), percentile(gaps(shared.draws, shared.updates), 50),
      percentile(gaps(shared.updates, shared.draws), 50), shared.draws.size(), common.c_str());
  std::fflush(stdout);
  std::exit(missed == motions ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
  XInitThreads();  // the sender thread has an X connection of its own
  int motions = 300;
  unsigned seed = 1;
  sceneName = "square";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--motions"))
      motions = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--scene"))
      sceneName = argv[i + 1];
    else if (!std::strcmp(argv[i], "--seed"))
      seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
  }
  if (motions < 1) motions = 1;
  shared.samples.resize(motions);
  shared.updates.reserve(1 << 18);
  shared.draws.reserve(1 << 18);

  ofEvents.mouseMoved += Poco::delegate(&listeners, &Listeners::onMoved);
  ofEvents.draw += Poco::delegate(&listeners, &Listeners::onDraw);

  const int rate = 300;
  millisForFrame = bench::millisForFrame(rate);
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(rate);
  ofSetVerticalSync(false);
  app = new LatencyApp(sceneName == "demo");
  shared.sender = std::thread(sendMotions, motions, seed);
  ofRunApp(app);
  return 0;
}
