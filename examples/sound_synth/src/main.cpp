// Synthesiser: the keys A S D F G H J K play the C major scale from middle C,
// as long as they are held, on a small additive synth computed in
// audioRequested; the keyboard lights the notes held and the scope shows the
// last buffer. Silent until a key is pressed. Esc ends it.
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

#include "ofMain.h"

namespace {
const char kKeys[] = "asdfghjk";
const float kNotes[] = {261.63f, 293.66f, 329.63f, 349.23f, 392.0f, 440.0f, 493.88f, 523.25f};
constexpr int kVoices = 8;
}  // namespace

class SynthApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(16, 18, 26);
    ofSetFrameRate(60);
    ofSoundStreamSetup(2, 0, this, 44100, 256, 4);
  }

  void keyPressed(int key) override { setHeld(key, true); }
  void keyReleased(int key) override { setHeld(key, false); }

  // On the audio thread: reads the held flags, keeps its own phases and
  // envelopes, and copies the buffer for the scope under a short lock.
  void audioRequested(float* out, int n, int ch) override {
    const float attack = 1.0f / (0.005f * rate), release = 1.0f / (0.15f * rate);
    for (int i = 0; i < n; ++i) {
      float v = 0;
      for (int k = 0; k < kVoices; ++k) {
        Voice& voice = voices[k];
        voice.env =
            held[k] ? std::min(1.0f, voice.env + attack) : std::max(0.0f, voice.env - release);
        if (voice.env == 0) {
          voice.phase = 0;
          continue;
        }
        voice.phase += 2 * float(M_PI) * kNotes[k] / rate;
        if (voice.phase > 2 * float(M_PI)) voice.phase -= 2 * float(M_PI);
        v += voice.env * (0.3f * std::sin(voice.phase) + 0.08f * std::sin(2 * voice.phase));
      }
      for (int c = 0; c < ch; ++c) out[i * ch + c] = v;
    }
    std::lock_guard<std::mutex> lock(scopeLock);
    for (int i = 0; i < n && i < int(scope.size()); ++i) scope[size_t(i)] = out[i * ch];
  }

  void draw() override {
    const float w = ofGetWidth();
    const float keyW = (w - 40) / kVoices;
    for (int k = 0; k < kVoices; ++k) {
      if (held[k])
        ofSetColor(250, 190, 60);
      else
        ofSetColor(ofColor(225));
      ofRect(20 + k * keyW + 2, 260, keyW - 4, 180);
      ofSetColor(40, 40, 50);
      ofDrawBitmapString(std::string(1, char(std::toupper(kKeys[k]))), 20 + k * keyW + keyW / 2 - 4,
                         420);
    }
    std::array<float, 256> copy;
    {
      std::lock_guard<std::mutex> lock(scopeLock);
      copy = scope;
    }
    ofSetColor(90, 200, 160);
    for (size_t i = 1; i < copy.size(); ++i) {
      const float x0 = 20 + (w - 40) * (i - 1) / copy.size(), x1 = 20 + (w - 40) * i / copy.size();
      ofLine(x0, 140 - copy[i - 1] * 100, x1, 140 - copy[i] * 100);
    }
    ofSetColor(ofColor(230));
    ofDrawBitmapString("keys A S D F G H J K play C D E F G A B C", 20, 30);
  }

 private:
  void setHeld(int key, bool down) {
    const char* at = std::strchr(kKeys, std::tolower(key));
    if (key > 0 && key < 128 && at && *at) held[at - kKeys] = down;
  }
  struct Voice {
    float phase = 0, env = 0;
  };
  std::atomic<bool> held[kVoices] = {};
  Voice voices[kVoices];
  const float rate = 44100;
  std::mutex scopeLock;
  std::array<float, 256> scope{};
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 480, OF_SCREEN_WINDOW);
  ofRunApp(new SynthApp());
}
