// The synthesiser example driven by real keys through XTest, its sound read
// from the WAV device as it is written: silent until a key goes down, then
// the key's note at its pitch, then silent again after release. Prints the
// samples from the key press to the note's first sample (SYNTH_PRESSES
// presses, default 3), which scripts/bench.sh sound-latency summarises.

// GoogleTest before X11, whose macros (None) it would trip over.
#include <gtest/gtest.h>
// clang-format off
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// clang-format on
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ofFft.h"
#include "xdriver.h"

namespace {

// Samples of the first channel written so far (the header's lengths are
// brought up to date only every second, so the data is read to the file's end).
std::vector<float> readSoFar(const std::string& path, int channels) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t data = bytes.find("data");
  std::vector<float> out;
  if (data == std::string::npos) return out;
  const size_t first = data + 8;
  const size_t frames = (bytes.size() - first) / (4 * size_t(channels));
  out.resize(frames);
  for (size_t i = 0; i < frames; ++i)
    std::memcpy(&out[i], bytes.data() + first + i * 4 * size_t(channels), 4);
  return out;
}

long firstSound(const std::vector<float>& s, size_t from) {
  for (size_t i = from; i < s.size(); ++i)
    if (std::fabs(s[i]) > 1e-4f) return long(i);
  return -1;
}

double peakHz(const std::vector<float>& s, size_t from, int count) {
  ofFft fft(4096);
  const auto& mag = fft.analyse(s.data() + from, std::min<int>(count, int(s.size() - from)));
  size_t best = 1;
  for (size_t k = 1; k < mag.size(); ++k)
    if (mag[k] > mag[best]) best = k;
  return fft.getBinFrequency(int(best), 44100);
}

TEST(SynthKeys, EachKeySoundsItsNoteSoonAfterItGoesDown) {
  const std::string wav = "/tmp/synth_keys_" + std::to_string(getpid()) + ".wav";
  const char* presses = std::getenv("SYNTH_PRESSES");
  const int n = presses ? std::max(1, std::atoi(presses)) : 3;
  xd::Display x;
  xd::Launched app = xd::launch(x, SYNTH_PATH, {}, {"TOOLKIT_AUDIO=wav:" + wav});
  ASSERT_NE(app.window, 0u);
  ASSERT_TRUE(x.placeOnScreen(app.window));
  x.focus(app.window);
  // Half a second of silence first: the device runs before any key.
  ASSERT_TRUE(xd::waitUntil([&] { return readSoFar(wav, 2).size() > 22050; }, xd::kTimeout));

  const KeySym keys[] = {XK_a, XK_d, XK_g, XK_k};
  const double notes[] = {261.63, 329.63, 392.0, 523.25};
  for (int p = 0; p < n; ++p) {
    SCOPED_TRACE(p);
    const size_t before = readSoFar(wav, 2).size();
    EXPECT_EQ(firstSound(readSoFar(wav, 2), before > 4096 ? before - 4096 : 0), -1)
        << "sound before the key";
    const KeyCode code = XKeysymToKeycode(x.raw(), keys[p % 4]);
    XTestFakeKeyEvent(x.raw(), code, True, CurrentTime);
    XFlush(x.raw());
    long onset = -1;
    ASSERT_TRUE(xd::waitUntil(
        [&] {
          const std::vector<float> s = readSoFar(wav, 2);
          onset = firstSound(s, before);
          return onset >= 0 && s.size() > size_t(onset) + 8192;
        },
        xd::kTimeout));
    XTestFakeKeyEvent(x.raw(), code, False, CurrentTime);
    XFlush(x.raw());
    std::printf("key-to-note: %ld samples (%.1f ms)\n", onset - long(before),
                (onset - long(before)) * 1000.0 / 44100);
    const std::vector<float> s = readSoFar(wav, 2);
    // The FFT's bins are 10.8 Hz apart.
    EXPECT_NEAR(peakHz(s, size_t(onset) + 512, 4096), notes[p % 4], 11);
    // Released: the 150 ms release ends in silence.
    const size_t after = s.size();
    ASSERT_TRUE(xd::waitUntil(
        [&] {
          const std::vector<float> t = readSoFar(wav, 2);
          if (t.size() < after + 22050) return false;
          return std::all_of(t.end() - 2048, t.end(), [](float v) { return v == 0.0f; });
        },
        xd::kTimeout));
  }
  x.tapKey(XK_Escape);
  ASSERT_TRUE(app.process->waitForExit(xd::kTimeout));
  EXPECT_EQ(app.process->exitCode(), 0);
  unlink(wav.c_str());
}

}  // namespace
