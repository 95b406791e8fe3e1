// Movies in the real GL context: every test movie's frames read back by the
// number drawn into them, seeking, the loop states and speeds on the stepped
// clock, variable frame rates, the sound through the mixer sample for
// sample, drawing, and the bad input.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

#include "gl_fixture.h"
#include "ofSoundDetail.h"
#include "ofSteppedClock.h"
#include "ofVideoDetail.h"
#include "video_fixture.h"

namespace {

int shownNumber(ofVideoPlayer& p) { return barcode(p.getPixels(), p.getWidth()); }

// The stepped clock a recording drives, at `fps`, for the length of a test.
struct Stepping {
  explicit Stepping(double fps) { ofClockStartStepping(0, fps); }
  ~Stepping() { ofClockStopStepping(); }
};

// One recorded frame: the clock moves on, then the sketch's update.
void stepFrame(ofVideoPlayer& p) {
  ofClockStep();
  p.update();
}

bool oneLine(const std::string& log, const std::string& level, const std::string& call) {
  return std::regex_match(log, std::regex(level + ": " + call + "[^\n]*\n"));
}

std::string tempDir() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/video_testXXXXXX";
    return std::string(mkdtemp(tmpl)) + "/";
  }();
  return dir;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class Video : public testing::Test {
 protected:
  void SetUp() override { setenv("TOOLKIT_AUDIO", "null", 1); }
  void TearDown() override { ofSoundDetail::shutdown(); }
};

}  // namespace

// Every kind of test movie: its size, frame count and length, and setFrame
// landing exactly, forwards, backwards and across keyframes, playing or paused.
TEST_F(Video, SetFrameShowsExactlyThatFrameInEveryTestMovie) {
  struct Case {
    const char* file;
    int frames;
    double duration;
  };
  const Case cases[] = {{"h264.mp4", 90, 3.0},
                        {"h264_silent.mp4", 90, 3.0},
                        {"vp9.webm", 90, 3.0},
                        {"vp9_silent.webm", 90, 3.0},
                        {"vfr.mkv", 40, 2.95}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ofVideoPlayer p;
    ASSERT_TRUE(p.loadMovie(movie(c.file)));
    EXPECT_EQ(p.getWidth(), 160);
    EXPECT_EQ(p.getHeight(), 120);
    EXPECT_EQ(p.getTotalNumFrames(), c.frames);
    EXPECT_NEAR(p.getDuration(), c.duration, 1e-3);
    EXPECT_EQ(p.getPixels(), nullptr);
    p.update();
    EXPECT_TRUE(p.isFrameNew());
    EXPECT_EQ(shownNumber(p), 0);
    const int last = c.frames - 1;
    // Forwards within a group, past a keyframe, back before it, to the ends.
    for (int n : {5, 6, 37, 31, 29, last, 0, 30, last - 1, 1}) {
      p.setFrame(n);
      p.update();
      EXPECT_TRUE(p.isFrameNew()) << n;
      EXPECT_EQ(p.getCurrentFrame(), n);
      EXPECT_EQ(shownNumber(p), n);
    }
    p.play();
    p.setFrame(12);
    p.update();
    EXPECT_EQ(shownNumber(p), 12);
    EXPECT_EQ(p.getCurrentFrame(), 12);
  }
}

TEST_F(Video, SetPositionGoesToTheFloorOfItsShare) {
  ofVideoPlayer p;
  ASSERT_TRUE(p.loadMovie(movie("h264_silent.mp4")));
  for (float pos : {0.0f, -2.0f, 0.5f, 0.3333f, 0.999f, 1.0f}) {
    p.setPosition(pos);
    p.update();
    const int want = std::min(89, int(std::floor(std::clamp(pos, 0.0f, 1.0f) * 90)));
    EXPECT_EQ(shownNumber(p), want) << pos;
    EXPECT_EQ(p.getCurrentFrame(), want);
    EXPECT_NEAR(p.getPosition(), want / 90.0, 1e-6);
  }
  p.nextFrame();
  p.update();
  EXPECT_EQ(shownNumber(p), 0);  // 89 -> 0 with the default OF_LOOP_NORMAL
  p.previousFrame();
  p.update();
  EXPECT_EQ(shownNumber(p), 89);
  p.setLoopState(OF_LOOP_NONE);
  p.nextFrame();
  p.update();
  EXPECT_EQ(shownNumber(p), 89);
  p.firstFrame();
  p.update();
  EXPECT_EQ(shownNumber(p), 0);
}

// On a recording's clock, one recorded frame is one movie frame: the loop
// states go round without a gap or a repeat, and speed -1 steps back one.
TEST_F(Video, RecordedFramesStepTheMovieExactly) {
  struct Case {
    ofLoopType loop;
    float speed;
    int start;
    std::vector<int> want;  // the frames of the next updates
  };
  const Case cases[] = {
      {OF_LOOP_NORMAL, 1, 86, {87, 88, 89, 0, 1, 2}},    {OF_LOOP_NORMAL, -1, 2, {1, 0, 89, 88}},
      {OF_LOOP_PALINDROME, 1, 87, {88, 89, 89, 88, 87}}, {OF_LOOP_NONE, 1, 87, {88, 89, 89, 89}},
      {OF_LOOP_NORMAL, 2, 84, {86, 88, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " speed " << c.speed);
    ofVideoPlayer p;
    ASSERT_TRUE(p.loadMovie(movie("h264_silent.mp4")));
    p.setLoopState(c.loop);
    p.setSpeed(c.speed);
    Stepping clock(30);
    p.play();
    p.setFrame(c.start);
    p.update();
    ASSERT_EQ(shownNumber(p), c.start);
    std::vector<int> got;
    for (size_t i = 0; i < c.want.size(); ++i) {
      stepFrame(p);
      got.push_back(shownNumber(p));
      EXPECT_EQ(p.getCurrentFrame(), got.back());
    }
    EXPECT_EQ(got, c.want);
  }
}

TEST_F(Video, MovieDoneFromTheLastFrameAndPlayStartsAgain) {
  ofVideoPlayer p;
  ASSERT_TRUE(p.loadMovie(movie("h264_silent.mp4")));
  p.setLoopState(OF_LOOP_NONE);
  Stepping clock(30);
  p.play();
  p.setFrame(87);
  p.update();
  stepFrame(p);
  EXPECT_FALSE(p.getIsMovieDone());
  stepFrame(p);
  EXPECT_EQ(shownNumber(p), 89);
  EXPECT_TRUE(p.getIsMovieDone());
  EXPECT_FALSE(p.isPlaying());
  stepFrame(p);
  EXPECT_FALSE(p.isFrameNew());
  p.play();
  EXPECT_FALSE(p.getIsMovieDone());
  p.update();
  EXPECT_EQ(shownNumber(p), 0);
  stepFrame(p);
  EXPECT_EQ(shownNumber(p), 1);
}

// Frames last 50 and 100 ms in turn: frame n starts at (n + n / 2) * 50 ms.
TEST_F(Video, VariableFrameRateIsTimedByTimestamps) {
  ofVideoPlayer p;
  ASSERT_TRUE(p.loadMovie(movie("vfr.mkv")));
  p.setLoopState(OF_LOOP_NONE);
  Stepping clock(100);
  p.play();
  p.update();
  for (int step = 1; step <= 120; ++step) {
    stepFrame(p);
    const int ms = step * 10;
    int want = 0;
    for (int n = 0; n < 40; ++n)
      if ((n + n / 2) * 50 <= ms) want = n;
    ASSERT_EQ(shownNumber(p), want) << ms << " ms";
  }
}

// Paused, nothing moves; a paused movie still shows a seek.
TEST_F(Video, PausedAndStoppedHoldTheFrame) {
  ofVideoPlayer p;
  ASSERT_TRUE(p.loadMovie(movie("h264_silent.mp4")));
  Stepping clock(30);
  p.play();
  p.update();
  stepFrame(p);
  EXPECT_EQ(shownNumber(p), 1);
  p.setPaused(true);
  EXPECT_TRUE(p.isPaused());
  EXPECT_FALSE(p.isPlaying());
  stepFrame(p);
  stepFrame(p);
  EXPECT_EQ(shownNumber(p), 1);
  EXPECT_FALSE(p.isFrameNew());
  p.setFrame(50);
  p.update();
  EXPECT_EQ(shownNumber(p), 50);
  p.setPaused(false);
  stepFrame(p);
  EXPECT_EQ(shownNumber(p), 51);
  p.stop();
  stepFrame(p);
  EXPECT_EQ(shownNumber(p), 51);
  p.setSpeed(0);
  p.play();
  stepFrame(p);
  EXPECT_EQ(shownNumber(p), 51);
}

namespace {
// What the ffmpeg program decodes of a file's sound: 44.1 kHz stereo floats.
std::vector<float> soundOf(const std::string& file) {
  std::string cmd = "ffmpeg -nostdin -v error -i '" + file + "' -f f32le -ac 2 -ar 44100 -";
  FILE* pipe = popen(cmd.c_str(), "r");
  std::vector<float> out;
  if (!pipe) return out;
  float buf[4096];
  size_t got;
  while ((got = fread(buf, sizeof(float), 4096, pipe)) > 0) out.insert(out.end(), buf, buf + got);
  pclose(pipe);
  return out;
}
}  // namespace

// While recording, the movie's sound is mixed frame by frame, each sample
// where the file has it (centred: 0.707 of it in each channel), and each
// frame's picture is the movie's frame at the same time.
TEST_F(Video, RecordedSoundIsTheMoviesSampleForSample) {
  const std::vector<float> want = soundOf(movie("h264.mp4"));
  ASSERT_GT(want.size(), 44100u * 2);
  // Looping, the sound is exactly as long as the picture: 3 s.
  std::vector<float> want3(want.begin(), want.begin() + std::min<size_t>(want.size(), 132300 * 2));
  want3.resize(132300 * 2, 0.0f);
  ofVideoPlayer p;
  ASSERT_TRUE(p.loadMovie(movie("h264.mp4")));
  Stepping clock(30);
  ASSERT_TRUE(ofSoundCaptureBegin(30));
  p.play();
  const float gain = std::cos(float(M_PI / 4));
  size_t at = 0;
  float loudest = 0;
  for (int frame = 0; frame < 100; ++frame) {
    if (frame > 0) ofClockStep();
    p.update();
    ofSoundFrameUpdated();
    ASSERT_EQ(shownNumber(p), frame % 90) << "frame " << frame;
    int frames = 0, channels = 0, rate = 0;
    const float* got = ofSoundCapturedFrame(frames, channels, rate);
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(frames, 1470);
    ASSERT_EQ(channels, 2);
    for (int i = 0; i < frames * channels; ++i, ++at) {
      const float expect = want3[at % want3.size()] * gain;
      ASSERT_NEAR(got[i], expect, 1e-4) << "sample " << at / 2;
      loudest = std::max(loudest, std::fabs(got[i]));
    }
  }
  ofSoundCaptureEnd();
  EXPECT_GT(loudest, 0.05f);  // the sine (ffmpeg makes it at 1/8 of full scale), not silence
}

// Playing in real time, the picture follows the sound device's clock.
TEST_F(Video, PictureFollowsTheSoundsClock) {
  ofVideoPlayer p;
  ASSERT_TRUE(p.loadMovie(movie("h264.mp4")));
  p.play();
  const int64_t start = ofSoundDetail::renderedFrames();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (ofSoundDetail::renderedFrames() - start < 44100 / 2 &&
         std::chrono::steady_clock::now() < end) {
    p.update();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  p.update();
  const double heard = double(ofSoundDetail::renderedFrames() - start) / 44100;
  EXPECT_NEAR(shownNumber(p), heard * 30, 1.5);
  // Paused, the sound holds and so does the picture.
  p.setPaused(true);
  const int held = shownNumber(p);
  const int64_t pausedAt = ofSoundDetail::renderedFrames();
  while (ofSoundDetail::renderedFrames() - pausedAt < 44100 / 10 &&
         std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  p.update();
  EXPECT_EQ(shownNumber(p), held);
}

// Sound and no picture: it loads, plays and seeks by position; the frame
// calls see no frames.
TEST_F(Video, SoundWithoutPictureLoadsAndPlays) {
  const std::vector<float> want = soundOf(movie("sound_only.m4a"));
  ofVideoPlayer p;
  ASSERT_TRUE(p.loadMovie(movie("sound_only.m4a")));
  EXPECT_EQ(p.getTotalNumFrames(), 0);
  EXPECT_EQ(p.getWidth(), 0);
  EXPECT_NEAR(p.getDuration(), 2.0, 0.03);
  Stepping clock(30);
  ASSERT_TRUE(ofSoundCaptureBegin(30));
  p.setPosition(0.5f);
  p.play();
  p.update();
  EXPECT_EQ(p.getPixels(), nullptr);
  ofSoundFrameUpdated();
  int frames = 0, channels = 0, rate = 0;
  const float* got = ofSoundCapturedFrame(frames, channels, rate);
  ASSERT_NE(got, nullptr);
  const size_t from = size_t(std::llround(p.getDuration() * 0.5 * 44100)) * 2;
  const float gain = std::cos(float(M_PI / 4));
  for (int i = 0; i < 200; ++i) ASSERT_NEAR(got[i], want[from + i] * gain, 1e-4) << i;
  ofSoundCaptureEnd();
  EXPECT_NEAR(p.getPosition(), 0.5, 0.02);
}

// The frame drawn where asked, at its size and scaled, first from a fresh
// texture and then through the pixel buffer; GL left as found.
TEST_F(Video, DrawsTheCurrentFrameWhereAsked) {
  ofVideoPlayer p;
  ASSERT_TRUE(p.loadMovie(movie("h264_silent.mp4")));
  for (int n : {37, 38, 1000}) {
    const int want = std::min(n, 89);
    p.setFrame(n);
    p.update();
    beginFrame();
    p.draw(100, 50);
    p.draw(300, 200, 320, 240);
    for (int bit = 0; bit < 16; ++bit) {
      const bool set = (want >> bit) & 1;
      const Rgba one = readPixel(100 + bit * 10 + 5, 50 + 6);
      const Rgba twice = readPixel(300 + bit * 20 + 10, 200 + 12);
      EXPECT_EQ(one.g > 128, set) << "frame " << want << " bit " << bit << " " << one;
      EXPECT_EQ(twice.g > 128, set) << "frame " << want << " bit " << bit << " " << twice;
    }
    EXPECT_EQ(readPixel(99, 50), (Rgba{0, 0, 0, 255}));
    EXPECT_FALSE(readPixel(100 + 80, 50 + 119) == (Rgba{0, 0, 0, 255}));  // testsrc's lowest row
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
  EXPECT_NE(p.getTexture().getTextureId(), 0u);
  EXPECT_EQ(p.getTexture().getWidth(), 160);
  GLint unpack = -1;
  glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpack);
  EXPECT_EQ(unpack, 0);
}

// Files that are not movies, or not whole: one line each, nothing kept, no
// GL error; a movie that ends early plays what it holds.
TEST_F(Video, BadFilesSayWhyInOneLine) {
  const std::string dir = tempDir();
  const std::string mp4 = readFile(movie("h264_silent.mp4"));
  const std::string mkv = readFile(movie("vfr.mkv"));
  writeFile(dir + "empty.mp4", "");
  writeFile(dir + "text.mp4", "this is not a movie, only some text that says so\n");
  writeFile(dir + "half.mp4", mp4.substr(0, mp4.size() / 2));
  std::string foreign = mkv;
  const size_t codec = foreign.find("V_MPEG4/ISO/AVC");
  ASSERT_NE(codec, std::string::npos);
  foreign.replace(codec, 15, "V_MPEG4/ISO/XYZ");
  writeFile(dir + "foreign.mkv", foreign);
  const std::string huge = dir + "huge.avi";
  ASSERT_EQ(
      std::system(("ffmpeg -nostdin -v error -y -f lavfi -i color=size=16400x16:duration=0.04 "
                   "-c:v mjpeg '" +
                   huge + "'")
                      .c_str()),
      0);
  struct Case {
    std::string path;
    const char* why;
  };
  const Case cases[] = {
      {dir + "missing.mp4", "No such file"},
      {dir + "empty.mp4", ""},
      {dir + "text.mp4", ""},
      {dir + "half.mp4", ""},
      {dir + "foreign.mkv", "unsupported codec"},
      {huge, "16400 x 16 pixels; each side must be 1 to"},
      {"", "no file named"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ofVideoPlayer p;
    bool ok = true;
    const std::string log = logged([&] { ok = p.loadMovie(c.path); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(oneLine(log, "OF_ERROR", "ofVideoPlayer::loadMovie: ")) << log;
    EXPECT_NE(log.find(c.why), std::string::npos) << log;
    EXPECT_FALSE(p.isLoaded());
    EXPECT_EQ(p.getTotalNumFrames(), 0);
    EXPECT_EQ(p.getPixels(), nullptr);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
  // Cut short: what was written plays, to its last whole frame.
  writeFile(dir + "short.mkv", mkv.substr(0, mkv.size() * 6 / 10));
  ofVideoPlayer p;
  std::string log = logged([&] { EXPECT_TRUE(p.loadMovie(dir + "short.mkv")); });
  EXPECT_GT(p.getTotalNumFrames(), 10);
  EXPECT_LT(p.getTotalNumFrames(), 40);
  const int last = p.getTotalNumFrames() - 1;
  p.setFrame(last);
  p.update();
  EXPECT_GE(shownNumber(p), last - 1);  // the very last may be cut in the middle
  // A good movie after a bad one in the same player.
  log = logged([&] { EXPECT_FALSE(p.loadMovie(dir + "text.mp4")); });
  EXPECT_TRUE(p.loadMovie(movie("vp9_silent.webm")));
  p.update();
  EXPECT_EQ(shownNumber(p), 0);
}

// Calls out of order, and numbers that are not: one line each, nothing
// changed; update and draw on an empty player say so once, not every frame.
TEST_F(Video, MisuseSaysSoOnceAndChangesNothing) {
  ofVideoPlayer p;
  struct Case {
    const char* call;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"ofVideoPlayer::play", [&] { p.play(); }},
      {"ofVideoPlayer::setFrame", [&] { p.setFrame(3); }},
      {"ofVideoPlayer::setPosition", [&] { p.setPosition(0.5f); }},
      {"ofVideoPlayer::update",
       [&] {
         p.update();
         p.update();
       }},
      {"ofVideoPlayer::setSpeed", [&] { p.setSpeed(NAN); }},
      {"ofVideoPlayer::setVolume", [&] { p.setVolume(NAN); }},
      {"ofVideoPlayer::setLoopState", [&] { p.setLoopState(ofLoopType(7)); }},
  };
  for (const Case& c : cases) EXPECT_TRUE(oneLine(logged(c.run), "OF_ERROR", c.call)) << c.call;
  EXPECT_EQ(logged([&] { p.draw(0, 0); }), "");  // update said it already
  ofVideoPlayer q;
  EXPECT_TRUE(oneLine(logged([&] {
                        q.draw(0, 0);
                        q.draw(0, 0, 5, 5);
                      }),
                      "OF_ERROR", "ofVideoPlayer::draw"));
  EXPECT_EQ(p.getSpeed(), 1.0f);
  EXPECT_EQ(p.getLoopState(), OF_LOOP_NORMAL);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

  ASSERT_TRUE(p.loadMovie(movie("h264_silent.mp4")));
  p.setFrame(10);
  p.update();
  EXPECT_TRUE(
      oneLine(logged([&] { p.setPosition(NAN); }), "OF_ERROR", "ofVideoPlayer::setPosition"));
  p.update();
  EXPECT_EQ(shownNumber(p), 10);
  p.closeMovie();
  EXPECT_FALSE(p.isLoaded());
  EXPECT_EQ(p.getPixels(), nullptr);
  EXPECT_TRUE(oneLine(logged([&] { p.play(); }), "OF_ERROR", "ofVideoPlayer::play"));
}

// Destroyed in every state the decoding thread can be in: the thread ends.
TEST_F(Video, DestroyedWhileDecoding) {
  for (int updates : {0, 1, 5}) {
    ofVideoPlayer p;
    ASSERT_TRUE(p.loadMovie(movie(updates == 5 ? "h264.mp4" : "vp9_silent.webm")));
    p.play();
    for (int i = 0; i < updates; ++i) {
      p.setFrame(i * 17);
      p.update();
    }
  }
  // Reloaded over and over, each load ends the previous thread.
  ofVideoPlayer p;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(p.loadMovie(movie("h264_silent.mp4")));
  p.update();
  EXPECT_EQ(shownNumber(p), 0);
}

// ---- cameras -------------------------------------------------------------------

namespace {
class Camera : public testing::Test {
 protected:
  void TearDown() override { unsetenv("TOOLKIT_CAMERA"); }
  // Updates until a new frame comes (or 10 s pass).
  static bool nextFrame(ofVideoGrabber& g) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      g.update();
      if (g.isFrameNew()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
};
}  // namespace

// The generated source at the size asked for, in real time, numbered frames
// arriving in order; drawn like a movie.
TEST_F(Camera, TestSourceStandsInForACamera) {
  setenv("TOOLKIT_CAMERA", "testsrc", 1);
  ofVideoGrabber g;
  g.setDesiredFrameRate(60);
  bool ok = false;
  ofSetLogLevel(OF_LOG_NOTICE);
  const std::string log = logged([&] { ok = g.initGrabber(320, 240); });
  ofSetLogLevel(OF_LOG_WARNING);
  ASSERT_TRUE(ok) << log;
  EXPECT_TRUE(
      oneLine(log, "OF_NOTICE",
              "ofVideoGrabber::initGrabber: TOOLKIT_CAMERA=testsrc gives 320 x 240 at 60 fps"))
      << log;
  EXPECT_EQ(g.getPixels(), nullptr);
  int last = -1;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(nextFrame(g));
    const int n = barcode(g.getPixels(), g.getWidth());
    EXPECT_GT(n, last);
    last = n;
  }
  EXPECT_EQ(g.getWidth(), 320);
  beginFrame();
  g.draw(10, 20);
  for (int bit = 0; bit < 16; ++bit)
    EXPECT_EQ(readPixel(10 + bit * 10 + 5, 20 + 6).g > 128, bool((last >> bit) & 1)) << bit;
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  g.close();
  EXPECT_EQ(g.getWidth(), 0);
  EXPECT_EQ(g.getPixels(), nullptr);
}

// A movie as the camera steps with the recording's clock like a movie.
TEST_F(Camera, MovieFileStandsInForACameraFrameExact) {
  setenv("TOOLKIT_CAMERA", movie("h264_silent.mp4").c_str(), 1);
  ofVideoGrabber g;
  Stepping clock(30);
  ASSERT_TRUE(g.initGrabber(640, 480));
  EXPECT_EQ(g.getWidth(), 160);
  for (int frame = 0; frame < 95; ++frame) {
    if (frame > 0) ofClockStep();
    g.update();
    ASSERT_EQ(barcode(g.getPixels(), g.getWidth()), frame % 90);
  }
}

TEST_F(Camera, NoCameraOrABadOneSaysWhyInOneLine) {
  const bool haveVideo0 = access("/dev/video0", F_OK) == 0;
  struct Case {
    const char* env;  // TOOLKIT_CAMERA, or null for none
    int w, h;
    const char* says;
  };
  const Case cases[] = {
      {nullptr, 640, 480, "no camera at /dev/video"},
      {"testsrc", 0, 0, "0 x 0 is not a camera's size"},
      {"testsrc", 100000, 100000, "100000 x 100000 is not a camera's size"},
      {"/dev/null", 640, 480, "/dev/null is not a camera"},
      {"/nonexistent/movie.mp4", 640, 480, "TOOLKIT_CAMERA=/nonexistent/movie.mp4 is no movie"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    if (c.env)
      setenv("TOOLKIT_CAMERA", c.env, 1);
    else
      unsetenv("TOOLKIT_CAMERA");
    ofVideoGrabber g;
    if (!c.env && haveVideo0) g.setDeviceID(63);
    bool ok = true;
    std::string log = logged([&] { ok = g.initGrabber(c.w, c.h); });
    EXPECT_FALSE(ok);
    // A movie that does not load says so first, then the grabber says what follows.
    if (std::string(c.says).find("no movie") != std::string::npos)
      log = log.substr(log.find('\n') + 1);
    EXPECT_TRUE(oneLine(log, "OF_ERROR", "ofVideoGrabber::initGrabber")) << log;
    EXPECT_NE(log.find(c.says), std::string::npos) << log;
    g.update();
    EXPECT_FALSE(g.isFrameNew());
    EXPECT_EQ(g.getPixels(), nullptr);
    g.draw(0, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
}

// A real camera where the machine has one; skipped, saying so, elsewhere.
TEST_F(Camera, RealCameraGivesFrames) {
  unsetenv("TOOLKIT_CAMERA");
  ofVideoGrabber g;
  std::vector<std::string> devices;
  logged([&] { devices = g.listDevices(); });
  if (devices.empty())
    GTEST_SKIP() << "no Video4Linux2 camera on this machine (/dev/video* has none)";
  g.setDeviceID(std::atoi(devices[0].c_str()));
  ASSERT_TRUE(g.initGrabber(640, 480));
  ASSERT_TRUE(nextFrame(g));
  EXPECT_GT(g.getWidth(), 0);
  EXPECT_NE(g.getPixels(), nullptr);
}
