// The sound layer without a display: files, the FFT, the devices, the
// mixer, the stream and the frame-driven capture recordings use.

#include <Poco/Delegate.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <thread>

#include "ofBaseApp.h"
#include "ofEvents.h"
#include "ofSoundDetail.h"
#include "ofSoundPlayer.h"
#include "ofSoundStream.h"
#include "ofUtils.h"
#include "sound_fixture.h"

using namespace soundtest;
using ofSoundDetail::Decoded;
using ofSoundDetail::Samples;

namespace {

// Made once per process: the static lambda runs on the first call only, mkdtemp fills in the six
// X's with a fresh name, and the trailing slash lets callers append a file name directly.
std::string tempDir() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/sound_testXXXXXX";
    return std::string(mkdtemp(tmpl)) + "/";
  }();
  return dir;
}

// Waits, polling, until the open device has rendered `frames`.
bool waitRendered(int64_t frames) {
  // The deadline is 20 seconds, polled every 5 ms; returning false instead of looping forever lets
  // callers ASSERT_TRUE and fail the test rather than hang when the device stops rendering.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (ofSoundDetail::renderedFrames() < frames) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Every TEST_F gets its own "wav:" device file named after the running test, so outputs never mix
// between tests, and reads the result back through output().
class Sound : public testing::Test {
 protected:
  void SetUp() override {
    // Cleared so that an input file set by an earlier test in this process does not feed this one.
    unsetenv("TOOLKIT_AUDIO_IN");
    wav = tempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav";
    // The "wav:" prefix selects the file-writing device; the tests then see deviceName() report
    // "wav".
    setenv("TOOLKIT_AUDIO", ("wav:" + wav).c_str(), 1);
  }
  void TearDown() override {
    // Runs even when the test failed before output(), so the next test opens a fresh device; the
    // volume goes back to 1 for the same reason.
    ofSoundDetail::shutdown();
    ofSoundSetVolume(1);
  }
  // Closes the device and reads what it wrote.
  Samples output() {
    // Shut down before decoding so the file is read only once the device has stopped writing it.
    // EXPECT rather than ASSERT: a failed decode is recorded but an empty Samples still comes
    // back.
    ofSoundDetail::shutdown();
    Samples s;
    std::string why;
    EXPECT_EQ(ofSoundDetail::decodeFile(wav, s, why), Decoded::ok) << why;
    return s;
  }
  std::string wav;
};

// Log lines from the toolkit go to stdout, so tests compare this string; an ASSERT failing inside
// f returns from f only, and the capture is still ended.
std::string captureLog(const std::function<void()>& f) {
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

}  // namespace

// ---- files -------------------------------------------------------------------

TEST(SoundFiles, EveryFormatDecodesToItsTone) {
  // lossy chooses between an exact frame count and a tolerance.
  struct Case {
    const char* name;
    int format;
    int rate;
    bool lossy;
  };
  const Case cases[] = {
      {"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, false},
      {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 22050, false},
      {"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, false},
      {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, true},
      {"tone.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, true},
      {"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = tempDir() + c.name;
    // Two channels, 1000 Hz, half a second, at writeSine's default amplitude of 0.5.
    ASSERT_TRUE(writeSine(path, c.format, c.rate, 2, 1000, 0.5));
    Samples s;
    std::string why;
    ASSERT_EQ(ofSoundDetail::decodeFile(path, s, why), Decoded::ok) << why;
    EXPECT_EQ(s.rate, c.rate);
    EXPECT_EQ(s.channels, 2);
    // Lossy coders pad to whole packets.
    if (c.lossy)
      EXPECT_NEAR(double(s.frames()), c.rate * 0.5, c.rate * 0.06);
    else
      EXPECT_EQ(s.frames(), c.rate / 2);
    // The tolerance is one bin of a 4096-point FFT: about 10.8 Hz at 44100 Hz and 11.7 Hz at 48000
    // Hz.
    EXPECT_NEAR(peakHz(s, 1, 0, 4096), 1000, double(c.rate) / 4096);
    // Starting a quarter of the way in skips any codec start-up; a sine of amplitude 0.5 has an
    // RMS of about 0.354.
    EXPECT_NEAR(rms(s, 0, s.frames() / 4), 0.5 / std::sqrt(2.0), 0.03);
  }
}

TEST(SoundFiles, BadFilesSayWhyAndTruncatedOnesKeepWhatDecodes) {
  const std::string dir = tempDir();
  {
    // A temporary ofstream creates a zero-length file; the braces close both streams before
    // anything reads them.
    std::ofstream(dir + "empty.wav");
    std::ofstream(dir + "text.wav") << "this is not a sound file, only words";
  }
  ASSERT_TRUE(writeSine(dir + "whole.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 440, 1));
  {
    std::ifstream in(dir + "whole.wav", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Keeps the header and about half of the 1 s of data, which is why the warning below expects
    // 0.50 s and the duration 500 ms.
    std::ofstream(dir + "cut.wav", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    // Found by fuzzing: a LIST chunk that claims 4 GB, from which libsndfile
    // alone never returns.
    static const char list[] =
        "RIFFf\x03\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00@\x1f\x00\x00\x80>\x00\x00"
        "\x02\x00\x10\x00LIST\x1a\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
        "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
        "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xef\xff"
        "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
        "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
        "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
        "\xff\x00\x00\x00INFOISFT\x0e\x00\x00\x00Lavf59.2e\x00"
        "7.100\x00"
        "data #+\x00\xf9"
        "\xb0\xf4\xe1\xf9";
    // write() with sizeof - 1 keeps the embedded zero bytes, which operator<< would stop at, and
    // drops only the literal's terminating NUL.
    std::ofstream(dir + "list.wav", std::ios::binary).write(list, sizeof list - 1);
  }
  struct Case {
    std::string file;
    std::string line;
  };
  // Each pattern goes through regex_match, so the whole captured output must be exactly that one
  // line.
  const Case cases[] = {
      {"missing.wav", "OF_ERROR: ofSoundPlayer::loadSound: .*missing.wav: cannot open it: .*\n"},
      {"empty.wav", "OF_ERROR: ofSoundPlayer::loadSound: .*empty.wav: the file is empty\n"},
      {"text.wav", "OF_ERROR: ofSoundPlayer::loadSound: .*text.wav: not a sound file .*\n"},
      {"list.wav",
       "OF_ERROR: ofSoundPlayer::loadSound: .*list.wav: its 'LIST' chunk runs past "
       "the end of the file\n"},
  };
  for (const Case& c : cases) {
    ofSoundPlayer p;
    // Starts true so EXPECT_FALSE proves loadSound really returned false.
    bool loaded = true;
    const std::string log = captureLog([&] { loaded = p.loadSound(dir + c.file); });
    EXPECT_FALSE(loaded) << c.file;
    EXPECT_FALSE(p.isLoaded());
    EXPECT_TRUE(std::regex_match(log, std::regex(c.line))) << log;
  }
  // A truncated file still loads, with a warning, and keeps the part that decodes.
  ofSoundPlayer cut;
  bool loaded = false;
  const std::string log = captureLog([&] { loaded = cut.loadSound(dir + "cut.wav"); });
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(std::regex_match(log, std::regex("OF_WARNING: ofSoundPlayer::loadSound: .*cut.wav: "
                                               "[^\n]*; playing the 0.50 s that decode\n")))
      << log;
  EXPECT_NEAR(cut.getDurationMS(), 500, 2);
}

// ---- FFT ---------------------------------------------------------------------

TEST(SoundFft, FullScaleSineReadsOneInItsBin) {
  ofFft fft(1024);
  const int rate = 44100;
  // Bin 40 is a whole number of periods in 1024 samples, so only the window spreads it.
  const int bin = 40;
  // Interleaved stereo: the sine in the left slots, zeros in the right.
  std::vector<float> stereo(2048);
  for (int i = 0; i < 1024; ++i) {
    stereo[2 * i] = float(std::sin(2 * M_PI * bin * i / 1024.0));
    stereo[2 * i + 1] = 0.0f;
  }
  const auto& left = fft.analyse(stereo.data(), 1024, 2);
  // A 1024-point transform gives N/2 + 1 = 513 magnitudes.
  ASSERT_EQ(left.size(), 513u);
  EXPECT_NEAR(left[bin], 1.0f, 1e-3);
  // The Hann window's leakage reaches the neighbours and no further.
  EXPECT_NEAR(left[bin + 1], 0.5f, 1e-3);
  EXPECT_LT(left[bin + 3], 1e-4);
  // 40 * 44100 / 1024, about 1722.66 Hz.
  EXPECT_NEAR(fft.getBinFrequency(bin, rate), bin * rate / 1024.0, 1e-3);
  // Offset 1 with a stride of 2 reads only the right channel, which must be silent.
  const auto& right = fft.analyse(stereo.data() + 1, 1024, 2);
  EXPECT_LT(*std::max_element(right.begin(), right.end()), 1e-6);

  const std::string log = captureLog([] {
    // 1023 is not a power of two; the size is rounded up to 1024 and one error line is logged.
    ofFft odd(1023);
    EXPECT_EQ(odd.size(), 1024);
  });
  EXPECT_TRUE(std::regex_match(log, std::regex("OF_ERROR: ofFft: size 1023 [^\n]*\n"))) << log;
}

// ---- devices, players, stream ------------------------------------------------

namespace {

// Writes amp * sin in channel 0 and four times that in every other channel, so with amp 0.5 the
// right channel asks for peaks of 2.0. nan makes every sample NaN; fail throws from the handler.
struct ToneApp : ofBaseApp {
  double freq = 440, amp = 0.5, phase = 0;
  int rate = 44100;
  bool nan = false, fail = false;
  // Atomic because audioReceived runs on the audio thread while the test polls it.
  std::atomic<int> received{0};
  std::vector<float> firstInput;
  void audioRequested(float* out, int n, int ch) override {
    if (fail) throw std::runtime_error("synth broke");
    for (int i = 0; i < n; ++i) {
      const float v = nan ? NAN : float(amp * std::sin(phase));
      phase += 2 * M_PI * freq / rate;
      for (int c = 0; c < ch; ++c) out[i * ch + c] = nan ? v : (c == 0 ? v : 4 * v);
    }
  }
  void audioReceived(float* in, int n, int ch) override {
    // Post-increment: only the first call copies, keeping just the first input buffer.
    if (received++ == 0) firstInput.assign(in, in + n * ch);
  }
};

}  // namespace

TEST_F(Sound, WavDeviceWritesTheStreamClampedAndTheEventsFollow) {
  ToneApp app;
  struct Counter {
    std::atomic<int> events{0};
    // Counts only events carrying the buffer size, channel count and buffer set up below.
    void onAudio(const void*, ofAudioEventArgs& a) {
      if (a.bufferSize == 256 && a.nChannels == 2 && a.buffer) ++events;
    }
  } counter;
  // Subscribed before setup so the first buffers count, and removed only after output() has shut
  // the device down, so no callback reaches counter afterwards.
  ofEvents.audioRequested += Poco::delegate(&counter, &Counter::onAudio);
  ASSERT_TRUE(ofSoundStreamSetup(2, 0, &app, 44100, 256, 4));
  EXPECT_EQ(ofSoundStreamGetSampleRate(), 44100);
  EXPECT_EQ(ofSoundStreamGetBufferSize(), 256);
  EXPECT_STREQ(ofSoundDetail::deviceName(), "wav");
  // Half a second is 22050 frames, about 86 buffers of 256, hence more than 80 events.
  ASSERT_TRUE(waitRendered(44100 / 2));
  const Samples s = output();
  ofEvents.audioRequested -= Poco::delegate(&counter, &Counter::onAudio);
  EXPECT_GT(counter.events, 80);
  EXPECT_GE(s.frames(), 44100 / 2);
  // One bin of the 8192-point FFT, about 5.4 Hz.
  EXPECT_NEAR(peakHz(s, 0), 440, 44100.0 / 8192);
  EXPECT_NEAR(rms(s, 0), 0.5 / std::sqrt(2.0), 0.01);
  // The right channel asked for 2.0 peaks: clamped at the device, never beyond.
  float lo = 0, hi = 0;
  for (int64_t i = 0; i < s.frames(); ++i) {
    lo = std::min(lo, s.data[size_t(2 * i + 1)]);
    hi = std::max(hi, s.data[size_t(2 * i + 1)]);
  }
  EXPECT_EQ(hi, 1.0f);
  EXPECT_EQ(lo, -1.0f);
}

TEST_F(Sound, NanAndThrowingHandlersAreSilenceWithOneLine) {
  // The first pass feeds NaNs, the second throws from the handler.
  for (bool nan : {true, false}) {
    ToneApp app;
    app.nan = nan;
    app.fail = !nan;
    const std::string log = captureLog([&] {
      // An ASSERT here returns only from the lambda; the capture still ends.
      ASSERT_TRUE(ofSoundStreamSetup(2, 0, &app));
      ASSERT_TRUE(waitRendered(4096));
    });
    const Samples s = output();
    // Either way the device writes nothing but zeros.
    for (float v : s.data) ASSERT_EQ(v, 0.0f);
    if (nan)
      EXPECT_EQ(log, "");
    else
      EXPECT_TRUE(std::regex_match(log, std::regex("OF_ERROR: sound stream: a handler threw "
                                                   "\\(synth broke\\); [^\n]*\n")))
          << log;
  }
}

TEST_F(Sound, StopStartAndCloseTheStreamWhilePlayersGoOn) {
  const std::string tone = tempDir() + "loop.wav";
  // A 0.1 s mono 3 kHz tone, looped so it lasts for the whole test.
  ASSERT_TRUE(writeSine(tone, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 1, 3000, 0.1, 0.5));
  ToneApp app;
  ASSERT_TRUE(ofSoundStreamSetup(2, 0, &app));
  ofSoundPlayer p;
  ASSERT_TRUE(p.loadSound(tone));
  p.setLoop(true);
  p.play();
  ASSERT_TRUE(waitRendered(8192));
  // Only the app's stream stops; the looping player keeps the device rendering, so renderedFrames
  // keeps rising.
  ofSoundStreamStop();
  const int64_t stopped = ofSoundDetail::renderedFrames();
  ASSERT_TRUE(waitRendered(stopped + 16384));
  ofSoundStreamStart();
  const int64_t started = ofSoundDetail::renderedFrames();
  ASSERT_TRUE(waitRendered(started + 16384));
  const Samples s = output();
  // While stopped, only the player's 3 kHz; after the start, the 440 Hz tone again.
  const size_t quiet = size_t(stopped + 1024), loud = size_t(started + 1024);
  // Each window needs 8192 frames for peakHz's default FFT.
  ASSERT_GT(s.frames(), int64_t(loud + 8192));
  Samples part = s;
  // Stereo output, so frame offsets are doubled into sample indices.
  part.data.assign(s.data.begin() + quiet * 2, s.data.begin() + (quiet + 8192) * 2);
  EXPECT_NEAR(peakHz(part, 0), 3000, 6);
  // The mono player reaches the left channel at 0.707 of its 0.5 amplitude: 0.354 peak, RMS about
  // 0.25.
  EXPECT_NEAR(rms(part, 0), 0.5 * 0.707 / std::sqrt(2.0), 0.01);
  part.data.assign(s.data.begin() + loud * 2, s.data.begin() + (loud + 8192) * 2);
  EXPECT_NEAR(peakHz(part, 0), 440, 6);

  // Closed, the stream is gone and the player plays on, on a device of its own.
  ASSERT_TRUE(ofSoundStreamSetup(2, 0, &app));
  p.play();
  // A sample rate of 0 afterwards shows no stream remains.
  ofSoundStreamClose();
  EXPECT_EQ(ofSoundStreamGetSampleRate(), 0);
  EXPECT_TRUE(p.getIsPlaying());
  ASSERT_TRUE(waitRendered(16384));
  const Samples after = output();
  // Skips the first 4096 frames of the player's own device.
  EXPECT_NEAR(peakHz(after, 0, 4096), 3000, 6);
}

TEST_F(Sound, SetupRejectsSettingsOutOfRange) {
  ToneApp app;
  // Each row is outputs, inputs, rate, buffer size: no channels at all, a zero buffer, a huge
  // buffer, a rate of 1, negative outputs, 64 inputs.
  const int bad[][4] = {{0, 0, 44100, 256}, {2, 0, 44100, 0},    {2, 0, 44100, 1000000},
                        {2, 0, 1, 256},     {-1, 0, 44100, 256}, {2, 64, 44100, 256}};
  for (const auto& b : bad) {
    bool ok = true;
    const std::string log =
        captureLog([&] { ok = ofSoundStreamSetup(b[0], b[1], &app, b[2], b[3]); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(std::regex_match(log, std::regex("OF_ERROR: ofSoundStreamSetup: [^\n]*\n"))) << log;
    // A rejected setup leaves no stream open.
    EXPECT_EQ(ofSoundStreamGetSampleRate(), 0);
  }
}

TEST_F(Sound, PlayersPanSpeedAndLoopIntoTheMix) {
  const std::string tone = tempDir() + "tone1k.flac";
  // A 24-bit FLAC at 22050 Hz, mono, 1000 Hz, 0.05 s at full amplitude.
  ASSERT_TRUE(writeSine(tone, SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 22050, 1, 1000, 0.05, 1.0));
  ofSoundPlayer p;
  ASSERT_TRUE(p.loadSound(tone));
  // int(0.05 * 22050) is 1102 frames, 49.98 ms, so the exact 50 requires rounding to the nearest
  // millisecond.
  EXPECT_EQ(p.getDurationMS(), 50);
  p.setLoop(true);
  p.setPan(1);
  p.setSpeed(2);  // an octave up, and resampled from 22.05 to 44.1 kHz
  p.play();
  EXPECT_TRUE(p.getIsPlaying());
  ASSERT_TRUE(waitRendered(44100 / 2));
  const Samples s = output();
  EXPECT_EQ(s.rate, 44100);
  EXPECT_LT(rms(s, 0), 1e-6);  // panned hard right: the left is silent
  // Full amplitude 1.0 panned hard right: an RMS of 0.707 on the right.
  EXPECT_NEAR(rms(s, 1, 4096), 1 / std::sqrt(2.0), 0.02);
  // Speed 2 doubles 1000 Hz to 2000 Hz.
  EXPECT_NEAR(peakHz(s, 1, 4096), 2000, 44100.0 / 8192);
}

TEST_F(Sound, VoicesEndStopAndDieWithTheirPlayer) {
  const std::string tone = tempDir() + "short.wav";
  ASSERT_TRUE(writeSine(tone, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 500, 0.02));
  ofSoundPlayer once;
  // Playing before anything is loaded logs one error line.
  const std::string log = captureLog([&] { once.play(); });
  EXPECT_TRUE(std::regex_match(log, std::regex("OF_ERROR: ofSoundPlayer::play: [^\n]*\n"))) << log;
  ASSERT_TRUE(once.loadSound(tone));
  once.play();
  EXPECT_TRUE(once.getIsPlaying());
  ASSERT_TRUE(waitRendered(4096));
  // 20 ms is 882 frames at 44.1 kHz, well inside the 4096 waited for.
  EXPECT_FALSE(once.getIsPlaying());  // 20 ms, not looped: over

  ofSoundPlayer a;
  ASSERT_TRUE(a.loadSound(tone));
  a.setLoop(true);
  // Multi-play lets the two play() calls below run as two voices at once.
  a.setMultiPlay(true);
  a.play();
  a.play();
  ofSoundPlayer b(std::move(a));  // the voices go with the move
  EXPECT_FALSE(a.getIsPlaying());
  EXPECT_TRUE(b.getIsPlaying());
  {
    // Destroyed at the closing brace while looping; the silence checked at the end shows its voice
    // died with it.
    ofSoundPlayer gone;
    ASSERT_TRUE(gone.loadSound(tone));
    gone.setLoop(true);
    gone.play();
  }
  b.stop();
  EXPECT_FALSE(b.getIsPlaying());
  const int64_t now = ofSoundDetail::renderedFrames();
  ASSERT_TRUE(waitRendered(now + 2048));
  const Samples s = output();
  // No stream was set up, so only the players' own output is in the file; from 1024 frames after
  // the stop, the left channel must be silent.
  EXPECT_LT(rms(s, 0, size_t(now + 1024)), 1e-6);  // nothing left playing
}

TEST_F(Sound, InputFileFeedsEveryChannelFromItsStart) {
  const std::string in = tempDir() + "in.wav";
  // 300 Hz, 0.3 s, mono at 22050 Hz, amplitude 0.5 by default.
  ASSERT_TRUE(writeSine(in, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 22050, 1, 300, 0.3));
  setenv("TOOLKIT_AUDIO_IN", in.c_str(), 1);
  ToneApp app;
  ASSERT_TRUE(ofSoundStreamSetup(0, 2, &app, 44100, 512));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // received is incremented before firstInput is copied, so waiting for a second call makes sure
  // the first copy has finished.
  while (app.received < 2 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ofSoundDetail::shutdown();
  // 512 frames times 2 channels.
  ASSERT_EQ(app.firstInput.size(), 1024u);
  // Resampled to 44.1 kHz: the file's sine, from its first sample, in both channels.
  for (int i = 10; i < 512; i += 37) {
    SCOPED_TRACE(i);
    // Phase zero at index 0: the input starts at the file's first sample, resampled to 44.1 kHz.
    const float want = float(0.5 * std::sin(2 * M_PI * 300 * i / 44100.0));
    EXPECT_NEAR(app.firstInput[2 * i], want, 0.01);
    // The mono file is copied identically into both channels.
    EXPECT_EQ(app.firstInput[2 * i], app.firstInput[2 * i + 1]);
  }

  setenv("TOOLKIT_AUDIO_IN", (tempDir() + "nothing.wav").c_str(), 1);
  ToneApp quiet;
  const std::string log = captureLog([&] {
    ASSERT_TRUE(ofSoundStreamSetup(0, 1, &quiet));
    // Reuses the earlier 20-second deadline.
    while (quiet.received < 1 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ofSoundDetail::shutdown();
  });
  EXPECT_TRUE(std::regex_match(
      log, std::regex("OF_ERROR: TOOLKIT_AUDIO_IN=.*nothing.wav: cannot open it: [^\n]*; the "
                      "input stays silent\n")))
      << log;
  // A missing input file still delivers buffers, all zero.
  ASSERT_FALSE(quiet.firstInput.empty());
  for (float v : quiet.firstInput) ASSERT_EQ(v, 0.0f);
}

TEST_F(Sound, NoSoundCardFallsBackToNullWithOneWarning) {
  // The test runs only when the cards file is missing or says "no soundcards".
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  if (cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos)
    GTEST_SKIP() << "this machine has a sound card";
  unsetenv("TOOLKIT_AUDIO");
  unsetenv("PULSE_SERVER");
  // An empty temporary directory holds no PulseAudio socket.
  setenv("XDG_RUNTIME_DIR", tempDir().c_str(), 1);  // no PulseAudio socket there
  ToneApp app;
  // Kept across setup and rendering, and checked empty at the end.
  testing::internal::CaptureStderr();  // nothing from the sound libraries' probing
  const std::string log = captureLog([&] { ASSERT_TRUE(ofSoundStreamSetup(2, 0, &app)); });
  EXPECT_STREQ(ofSoundDetail::deviceName(), "null");
  EXPECT_EQ(log,
            "OF_WARNING: sound: no system sound device (no PulseAudio server and no ALSA "
            "sound card); playing to the null device\n");
  ASSERT_TRUE(waitRendered(2048));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Sound, UnknownDeviceFallsBackToNullWithOneLine) {
  setenv("TOOLKIT_AUDIO", "speakers", 1);
  ToneApp app;
  const std::string log = captureLog([&] { ASSERT_TRUE(ofSoundStreamSetup(2, 0, &app)); });
  EXPECT_STREQ(ofSoundDetail::deviceName(), "null");
  EXPECT_TRUE(std::regex_match(log, std::regex("OF_ERROR: TOOLKIT_AUDIO=speakers: [^\n]*\n")))
      << log;
  ASSERT_TRUE(waitRendered(2048));  // the null device keeps time all the same
}

namespace {

// A system device that can be unplugged: it renders nothing and reports itself gone.
std::atomic<bool> unplugged{false};
// open succeeds without ever calling the render function, so nothing is rendered until it is
// replaced.
class FakeDevice : public ofSoundDetail::Device {
 public:
  bool open(ofSoundDetail::DeviceSettings&, ofSoundDetail::RenderFn, std::string&) override {
    return true;
  }
  void close() override {}
  const char* name() const override { return "fake"; }
  std::string lost() const override { return unplugged ? "unplugged" : ""; }
};
std::unique_ptr<ofSoundDetail::Device> makeFake() { return std::make_unique<FakeDevice>(); }

}  // namespace

TEST_F(Sound, DeviceThatDisappearsIsReplacedByNullWithOneLine) {
  // Cleared right after setup so later setups make their normal devices; the stream keeps the fake
  // already opened.
  ofSoundDetail::setDeviceMaker(makeFake);
  unplugged = false;
  ToneApp app;
  ASSERT_TRUE(ofSoundStreamSetup(2, 0, &app, 48000, 512));
  ofSoundDetail::setDeviceMaker(nullptr);
  EXPECT_STREQ(ofSoundDetail::deviceName(), "fake");
  unplugged = true;
  const std::string log = captureLog([] {
    // Device loss is checked here; two calls yet one line shows the replacement happens once.
    ofSoundFrameUpdated();
    ofSoundFrameUpdated();
  });
  EXPECT_EQ(log,
            "OF_ERROR: sound: the fake device stopped (unplugged); playing to the null device\n");
  EXPECT_STREQ(ofSoundDetail::deviceName(), "null");
  // The stream's rate and buffer size survive the replacement.
  EXPECT_EQ(ofSoundStreamGetSampleRate(), 48000);
  EXPECT_EQ(ofSoundStreamGetBufferSize(), 512);
  // The fake rendered nothing, so these frames come from the null device.
  ASSERT_TRUE(waitRendered(4096));  // the stream goes on
}

// ---- capture: frame-exact mixing, level and spectrum ---------------------------

TEST_F(Sound, CaptureIsFrameExactAndTheAnalysisReadsTheFrame) {
  // A constant-valued file makes a voice's first sample easy to find.
  const std::string dc = tempDir() + "dc.wav";
  {
    // One second of 1.0 at 44100 Hz, mono.
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(dc.c_str(), SFM_WRITE, &info);
    std::vector<float> ones(44100, 1.0f);
    sf_writef_float(f, ones.data(), 44100);
    sf_close(f);
  }
  ToneApp app;
  // 44100 / 64 Hz falls exactly on a bin of the 1024-point spectrum.
  app.freq = 44100.0 / 64;
  app.amp = 0.5;
  ASSERT_TRUE(ofSoundStreamSetup(1, 0, &app, 44100, 256));
  ofSoundPlayer p;
  ASSERT_TRUE(p.loadSound(dc));

  // The phase is reset so both runs produce identical samples.
  auto run = [&](std::vector<float>& all, std::vector<float>& levels) {
    app.phase = 0;
    ASSERT_TRUE(ofSoundCaptureBegin(60));
    for (int n = 0; n < 60; ++n) {
      // play() comes before ofSoundFrameUpdated, so the voice belongs to frame 7.
      if (n == 7) p.play();  // in frame 7's update
      ofSoundFrameUpdated();
      levels.push_back(ofSoundGetLevel());
      int frames = 0, channels = 0, rate = 0;
      const float* s = ofSoundCapturedFrame(frames, channels, rate);
      ASSERT_NE(s, nullptr);
      // 44100 / 60 = 735 samples per video frame.
      ASSERT_EQ(frames, 735);
      ASSERT_EQ(channels, 1);
      ASSERT_EQ(rate, 44100);
      all.insert(all.end(), s, s + frames);
      if (n == 3) {
        const float* spectrum = ofSoundGetSpectrum(32);
        // 689 Hz in band 1 of 32 (each 689 Hz wide): the sine's 0.5.
        EXPECT_NEAR(spectrum[1], 0.5f, 0.02f);
        EXPECT_LT(spectrum[8], 0.01f);
      }
    }
    EXPECT_TRUE(ofSoundCaptureHeard());
    ofSoundCaptureEnd();
    // Stopped so the second run starts from silence.
    p.stop();
  };
  std::vector<float> first, second, levels, levels2;
  run(first, levels);
  // 60 frames of 735 samples are 44100.
  ASSERT_EQ(first.size(), 44100u);  // one second, exactly
  // The voice begins at sample 7 * 735, no earlier and no later.
  EXPECT_NEAR(first[7 * 735 - 1], 0.5f * std::sin(2 * M_PI * (7 * 735 - 1) / 64.0), 1e-4);
  // Sample 5145 adds the DC: 1.0 at the centre-pan gain of 0.707.
  EXPECT_NEAR(first[7 * 735], 0.707f + 0.5f * std::sin(2 * M_PI * 7 * 735 / 64.0), 1e-3);
  // Frame 3 holds the tone alone: RMS 0.354.
  EXPECT_NEAR(levels[3], 0.5 / std::sqrt(2.0), 0.005);
  // Frame 8 is wholly after the voice began: 0.707 of DC plus the tone.
  EXPECT_GT(levels[8], 0.7);
  run(second, levels2);
  // Exact equality: capture does not depend on device timing.
  EXPECT_EQ(first, second);
  EXPECT_EQ(levels, levels2);
}
