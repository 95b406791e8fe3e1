// A MIDI synthesiser: notes from every MIDI input play a small additive synth in
// audioRequested; controllers 7 (volume), 74 (brightness) and 72 (release) move the panel's
// parameters, and the panel's learn buttons bind any other knob. With --demo, or without a MIDI
// system, a short sequence plays through the in-process loopback port instead of a keyboard.
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "ofMain.h"

class MidiSynthApp : public ofBaseApp {
 public:
  explicit MidiSynthApp(bool demo) : demo(demo) {}

  void setup() override {
    ofBackground(ofColor(16, 18, 26));
    sound.add(volume, brightness, release);
    ofMidiBind(volume, 1, 7);
    ofMidiBind(brightness, 1, 74);
    ofMidiBind(release, 1, 72);
    // Every system input, and the loopback, feed the same handler.
    const std::vector<std::string> ports = ofMidiIn::listPorts();
    for (unsigned i = 0; i < ports.size() && i < 4; ++i) open(ofMidiIn::listPorts()[i]);
    open(ofMidiLoopback());
    demo = demo || ports.empty();
    if (demo) keyboard.openPort(ofMidiLoopback());
    ofSoundStreamSetup(2, 0, this, 44100, 256, 4);
  }

  // The stand-in keyboard: knobs first, then A above middle C held.
  void update() override {
    if (!demo) return;
    const int f = ofGetFrameNum();
    if (f == 1) {
      keyboard.sendControlChange(1, 7, 100);
      keyboard.sendControlChange(1, 74, 0);
      keyboard.sendControlChange(1, 72, 40);
    }
    if (f == 2) keyboard.sendNoteOn(1, 69, 110);
  }

  // Drawing thread: notes become the audio thread's targets.
  void onMidi(const void*, ofMidiMessage& m) {
    if (m.status == OF_MIDI_NOTE_ON) velocity[m.pitch] = m.velocity / 127.0f;
    if (m.status == OF_MIDI_NOTE_OFF) velocity[m.pitch] = 0;
    ++received;
  }

  void audioRequested(float* out, int n, int channels) override {
    const float attack = 1.0f / (0.005f * rate);
    const float fall = 1.0f / (std::max(0.01f, releaseNow.load()) * rate);
    const float bright = brightnessNow.load(), gain = volumeNow.load();
    for (int i = 0; i < n; ++i) {
      float v = 0;
      for (int p = 0; p < 128; ++p) {
        Voice& voice = voices[p];
        const float target = velocity[p].load();
        voice.env =
            target > 0 ? std::min(target, voice.env + attack) : std::max(0.0f, voice.env - fall);
        if (voice.env == 0) {
          voice.phase = 0;
          continue;
        }
        const float freq = 440.0f * std::pow(2.0f, (p - 69) / 12.0f);
        voice.phase += 2 * float(M_PI) * freq / rate;
        if (voice.phase > 2 * float(M_PI)) voice.phase -= 2 * float(M_PI);
        v +=
            voice.env * (0.3f * std::sin(voice.phase) + bright * 0.15f * std::sin(2 * voice.phase) +
                         bright * 0.08f * std::sin(3 * voice.phase));
      }
      for (int c = 0; c < channels; ++c) out[i * channels + c] = gain * v;
    }
  }

  void draw() override {
    volumeNow = volume;
    brightnessNow = brightness;
    releaseNow = release;
    // Two octaves from C3; black keys drawn over the white ones.
    const float left = 20, top = 420, keyW = (ofGetWidth() - 40) / 14.0f;
    int white = 0;
    for (int p = 48; p < 72; ++p) {
      if (isBlack(p)) continue;
      ofSetColor(velocity[p] > 0 ? ofColor(250, 190, 60) : ofColor(225));
      ofRect(left + white * keyW + 1, top, keyW - 2, 220);
      ++white;
    }
    white = 0;
    for (int p = 48; p < 72; ++p) {
      if (!isBlack(p)) {
        ++white;
        continue;
      }
      ofSetColor(velocity[p] > 0 ? ofColor(250, 150, 40) : ofColor(30, 30, 38));
      ofRect(left + white * keyW - keyW * 0.3f, top, keyW * 0.6f, 130);
    }
    ofSetColor(ofColor(230));
    ofDrawBitmapString(demo ? "no MIDI keyboard: the demo plays through the loopback port"
                            : "play any MIDI keyboard; knobs 7, 74 and 72 move the sliders",
                       20, ofGetHeight() - 30);
    ofDrawGui(sound);
  }

 private:
  void open(const std::string& name) {
    inputs.push_back(std::make_unique<ofMidiIn>());
    if (inputs.back()->openPort(name)) {
      inputs.back()->onMessage += Poco::delegate(this, &MidiSynthApp::onMidi);
    } else {
      inputs.pop_back();
    }
  }
  static bool isBlack(int p) {
    const int n = p % 12;
    return n == 1 || n == 3 || n == 6 || n == 8 || n == 10;
  }
  struct Voice {
    float phase = 0, env = 0;
  };

  bool demo;
  ofMidiOut keyboard;
  std::vector<std::unique_ptr<ofMidiIn>> inputs;
  ofParameter<float> volume{"volume", 0.5f, 0, 1};
  ofParameter<float> brightness{"brightness", 0.5f, 0, 1};
  ofParameter<float> release{"release", 0.3f, 0.01f, 2};
  ofParameterGroup sound{"synth"};
  std::atomic<float> velocity[128] = {};
  std::atomic<float> volumeNow{0.5f}, brightnessNow{0.5f}, releaseNow{0.3f};
  Voice voices[128];
  int received = 0;
  const float rate = 44100;
};

int main(int argc, char** argv) {
  const bool demo = argc > 1 && std::strcmp(argv[1], "--demo") == 0;
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  ofRunApp(new MidiSynthApp(demo));
}
