// OSC receive rate through ofOscReceiver, taken by the drawing thread's calls as fast as they
// come, against liblo's own server thread (bench/peers/liblo_receive.cpp) with the same
// sender; and the frame latency of a message at 60 fps. scripts/bench.sh osc runs both.
// Usage: bench_osc rate [N]      -> RESULT rate=<messages per second> lost=<count>
//        bench_osc latency [N]   -> RESULT frames_max=<frames> frames_median=<frames>
//        bench_osc sync [FRAMES] -> RESULT fps=<kept> stale=<parameters behind at the end>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "ofMain.h"
#include "osc_send.h"

namespace {

int rate(int n) {
  ofOscReceiver in;
  if (!in.setup(0)) return 1;
  std::atomic<int> received{0};
  int outOfOrder = 0, last = -1;
  std::atomic<bool> done{false};
  double secs = 0;
  std::thread sender([&] {
    secs = sendCounted(in.getPort(), n, received);
    done = true;
  });
  ofOscMessage m;
  while (!done) {
    while (in.getNextMessage(m)) {
      const int i = static_cast<int>(m.getArgAsFloat(0) * 4);
      if (i != last + 1) ++outOfOrder;
      last = i;
      received.fetch_add(1, std::memory_order_release);
    }
    std::this_thread::yield();
  }
  sender.join();
  std::printf("RESULT rate=%.0f lost=%d disordered=%d\n", n / secs, n - received.load(),
              outOfOrder);
  return 0;
}

// A real window at 60 fps: a thread sends one message at a random moment of each frame n,
// stamped with n; the handler (after draw) records the frame it runs in. The message must be
// handled before frame n + 2's update, i.e. in frame n or n + 1.
class LatencyApp : public ofBaseApp {
 public:
  explicit LatencyApp(int n) : total(n) {}
  void setup() override {
    in.setup(0);
    out.setup("127.0.0.1", in.getPort());
    in.onMessage += Poco::delegate(this, &LatencyApp::onMessage);
  }
  void update() override {
    frame.store(ofGetFrameNum());
    if (!sending.joinable()) {
      sending = std::thread([this] {
        int sent = 0, lastFrame = -1;
        while (sent < total && !stop) {
          const int f = frame.load();
          if (f != lastFrame) {
            // Somewhere inside the frame: 0-15 ms after its update began.
            std::this_thread::sleep_for(std::chrono::microseconds(std::rand() % 15000));
            // Stamped as it goes: the frame may have moved on during the wait.
            ofOscMessage m("/frame");
            m.addIntArg(frame.load());
            out.sendMessage(m);
            lastFrame = f;
            ++sent;
          }
          std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
      });
    }
  }
  void onMessage(const void*, ofOscMessage& m) {
    lags.push_back(ofGetFrameNum() - m.getArgAsInt(0));
    if (static_cast<int>(lags.size()) >= total) {
      stop = true;
      sending.join();
      std::sort(lags.begin(), lags.end());
      std::printf("RESULT frames_max=%d frames_median=%d messages=%zu\n", lags.back(),
                  lags[lags.size() / 2], lags.size());
      std::fflush(stdout);
      in.onMessage -= Poco::delegate(this, &LatencyApp::onMessage);
      std::exit(lags.back() <= 1 ? 0 : 2);
    }
  }

 private:
  int total;
  ofOscReceiver in;
  ofOscSender out;
  std::atomic<int> frame{0};
  std::atomic<bool> stop{false};
  std::thread sending;
  std::vector<int> lags;
};

// 1,000 float parameters, each changed every frame at 60 fps, synchronised to a second group
// in the same program (its own receiver, taken at the same frames). Reports the frame rate
// kept and whether the other side holds the last value of every parameter after the run.
class SyncApp : public ofBaseApp {
 public:
  explicit SyncApp(int frames) : frames(frames) {}
  void setup() override {
    for (int i = 0; i < kParams; ++i) {
      mine.emplace_back("p" + std::to_string(i), 0.0f, -1e6f, 1e6f);
      theirs.emplace_back("p" + std::to_string(i), 0.0f, -1e6f, 1e6f);
      groupA.add(mine.back());
      groupB.add(theirs.back());
    }
    b.setup(groupB, 0, "127.0.0.1", 9);
    a.setup(groupA, 0, "127.0.0.1", b.getPort());
    start = ofGetElapsedTimef();
  }
  void update() override {
    const int f = ofGetFrameNum();
    if (f < frames) {
      for (int i = 0; i < kParams; ++i) mine[i] = static_cast<float>(f * kParams + i);
      return;
    }
    const float secs = ofGetElapsedTimef() - start;
    // The last frame's messages may still be in flight: give them a few frames.
    int behind = 0;
    for (int i = 0; i < kParams; ++i) behind += theirs[i].get() != mine[i].get();
    if (behind && f < frames + 30) return;
    std::printf("RESULT fps=%.1f params=%d frames=%d stale=%d\n", frames / secs, kParams, frames,
                behind);
    std::fflush(stdout);
    std::exit(behind == 0 ? 0 : 2);
  }

 private:
  static constexpr int kParams = 1000;
  int frames;
  float start = 0;
  std::deque<ofParameter<float>> mine, theirs;
  ofParameterGroup groupA{"a"}, groupB{"a"};
  ofOscSync a, b;
};

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "rate";
  const int n = argc > 2 ? std::atoi(argv[2]) : 0;
  if (std::strcmp(mode, "rate") == 0) return rate(n > 0 ? n : 100000);
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 320, 240, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  if (std::strcmp(mode, "sync") == 0) {
    ofRunApp(new SyncApp(n > 0 ? n : 600));
  } else {
    ofRunApp(new LatencyApp(n > 0 ? n : 300));
  }
}
