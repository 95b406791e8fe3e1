// Colour values, noise, Gaussian random numbers and angle helpers: pure arithmetic, no
// display.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "ofMain.h"

namespace {

// ---- colour ----------------------------------------------------------------

// A grey is never made from a bare number by accident: one number is a hex colour.
template <typename T, typename = void>
struct BackgroundTakes : std::false_type {};
// Chosen only when ofBackground(T) is a well-formed call; otherwise substitution fails and the
// false_type primary template applies, so the trait answers the question without causing a compile
// error itself.
template <typename T>
struct BackgroundTakes<T, std::void_t<decltype(ofBackground(std::declval<T>()))>> : std::true_type {
};
// These three assertions are checked at compile time: an implicit int-to-ofColor conversion or an
// int overload of ofBackground breaks the build rather than failing a test.
static_assert(!std::is_convertible<int, ofColor>::value, "ofColor(grey) must be explicit");
static_assert(!BackgroundTakes<int>::value, "ofBackground(255) must not compile");
static_assert(BackgroundTakes<ofColor>::value, "ofBackground takes a colour");

// Each channel is compared as a float within a few ULPs, since channels keep fractional values
// such as 128.5 rather than being rounded to bytes.
void expectColor(const ofColor& c, float r, float g, float b, float a) {
  EXPECT_FLOAT_EQ(c.r, r);
  EXPECT_FLOAT_EQ(c.g, g);
  EXPECT_FLOAT_EQ(c.b, b);
  EXPECT_FLOAT_EQ(c.a, a);
}

TEST(Colour, ConstructorsClampEveryChannel) {
  expectColor(ofColor(10, 20, 30), 10, 20, 30, 255);
  // 300 clamps to 255, -5 to 0, 128.5 is kept, and the alpha of 999 clamps to 255.
  expectColor(ofColor(300, -5, 128.5f, 999), 255, 0, 128.5f, 255);
  expectColor(ofColor(77), 77, 77, 77, 255);
  // The two-number form is grey then alpha: the grey of 400 clamps to 255 in all three channels
  // and the alpha stays 64.
  expectColor(ofColor(400, 64), 255, 255, 255, 64);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN channel comes out as 0, and that includes the alpha.
  expectColor(ofColor(nan, 1, 2, nan), 0, 1, 2, 0);
}

TEST(Colour, FromHexReadsTheLowTwentyFourBits) {
  // 0x3366CC splits into the bytes 0x33, 0x66 and 0xCC, and the alpha defaults to 255.
  expectColor(ofColor::fromHex(0x3366CC), 0x33, 0x66, 0xCC, 255);
  // The top byte 0x7F is dropped, and the alpha comes only from the second argument, 10.
  expectColor(ofColor::fromHex(0x7F112233, 10), 0x11, 0x22, 0x33, 10);
}

// Hue runs on a 0 to 256 scale, so a third of the circle is 256/3; 256 itself and negative hues
// must wrap back onto the wheel.
TEST(Colour, HsbOfKnownColours) {
  struct Case {
    float h, s, b;
    float r, g, bl;
  } cases[] = {
      {0, 255, 255, 255, 0, 0},            // red
      {256.0f / 3, 255, 255, 0, 255, 0},   // green, a third of the way round
      {512.0f / 3, 255, 255, 0, 0, 255},   // blue
      {256, 255, 255, 255, 0, 0},          // the wheel wraps
      {-256.0f / 3, 255, 255, 0, 0, 255},  // and backwards
      {42, 0, 200, 200, 200, 200},         // no saturation: grey whatever the hue
      {0, 255, 0, 0, 0, 0},                // no brightness: black
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hsb " << c.h << " " << c.s << " " << c.b);
    // Every case passes alpha 99, which must come through untouched whatever the hue.
    const ofColor col = ofColor::fromHsb(c.h, c.s, c.b, 99);
    EXPECT_NEAR(col.r, c.r, 1e-3);
    EXPECT_NEAR(col.g, c.g, 1e-3);
    EXPECT_NEAR(col.b, c.bl, 1e-3);
    EXPECT_EQ(col.a, 99);
  }
  // 200 is the largest of the three channels.
  EXPECT_FLOAT_EQ(ofColor(10, 200, 40).getBrightness(), 200);
  // Black, whose largest channel is 0, must report saturation 0 and not NaN, since a NaN would
  // fail this comparison.
  EXPECT_FLOAT_EQ(ofColor(0, 0, 0).getSaturation(), 0);
  EXPECT_FLOAT_EQ(ofColor(255, 0, 0).getSaturation(), 255);
}

// A step of 15 gives 18 values per channel, 0 to 255, so 5832 colours; ASSERT stops at the first
// bad colour instead of flooding the log.
TEST(Colour, HsbRoundTripsWithinOneStep) {
  // Every 8-bit colour on a grid, out to HSB and back.
  for (int r = 0; r < 256; r += 15) {
    for (int g = 0; g < 256; g += 15) {
      for (int b = 0; b < 256; b += 15) {
        const ofColor c(r, g, b, 7);
        const ofColor back =
            ofColor::fromHsb(c.getHue(), c.getSaturation(), c.getBrightness(), c.a);
        // A tolerance of one step allows for rounding on the way out to HSB and back.
        ASSERT_NEAR(back.r, r, 1.0) << r << " " << g << " " << b;
        ASSERT_NEAR(back.g, g, 1.0) << r << " " << g << " " << b;
        ASSERT_NEAR(back.b, b, 1.0) << r << " " << g << " " << b;
        ASSERT_EQ(back.a, 7);
        ASSERT_GE(c.getHue(), 0.0f);
        ASSERT_LT(c.getHue(), 256.0f);
      }
    }
  }
}

// At 0.25, red goes 0 to 100 giving 25, blue goes 200 to 0 giving 150, and alpha goes 0 to 255
// giving 63.75; amounts of 2 and -1 clamp to the two ends.
TEST(Colour, LerpRunsEveryChannelAndClampsTheAmount) {
  const ofColor from(0, 100, 200, 0), to(100, 100, 0, 255);
  expectColor(from.getLerped(to, 0.25f), 25, 100, 150, 63.75f);
  expectColor(from.getLerped(to, 2.0f), 100, 100, 0, 255);
  expectColor(from.getLerped(to, -1.0f), 0, 100, 200, 0);
  ofColor c = from;
  // lerp changes the colour in place; at 0.5 blue lands on 100 and alpha on 127.5.
  c.lerp(to, 0.5f);
  expectColor(c, 50, 100, 100, 127.5f);
}

// No window or context is set up in this file, so ofClear must only print the message, and the
// whole line, newline included, is compared exactly.
TEST(Colour, ClearWithoutAContextSaysWhenToCallIt) {
  testing::internal::CaptureStdout();
  ofClear(ofColor(1, 2, 3));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "OF_ERROR: ofClear: no OpenGL context yet; call it from setup, update or draw\n");
}

// ---- numbers ---------------------------------------------------------------

TEST(Numbers, ConstantsAndAngles) {
  EXPECT_DOUBLE_EQ(TWO_PI, 2 * PI);
  EXPECT_DOUBLE_EQ(HALF_PI, PI / 2);
  // The cast is needed because ofDegToRad returns a float and EXPECT_FLOAT_EQ compares floats.
  EXPECT_FLOAT_EQ(ofDegToRad(180), static_cast<float>(PI));
  EXPECT_FLOAT_EQ(ofRadToDeg(static_cast<float>(HALF_PI)), 90);
  EXPECT_DOUBLE_EQ(90 * DEG_TO_RAD, HALF_PI);
  EXPECT_DOUBLE_EQ(PI * RAD_TO_DEG, 180);
}

TEST(Noise, KnownValuesAreTheSameOnEveryMachine) {
  // Gradient noise is exactly zero on the lattice.
  EXPECT_EQ(ofSignedNoise(3.0f), 0.0f);
  EXPECT_EQ(ofSignedNoise(-7.0f, 12.0f), 0.0f);
  // ofNoise maps signed noise onto 0 to 1, so a lattice zero shows up as 0.5.
  EXPECT_EQ(ofNoise(1.0f, 2.0f, 3.0f), 0.5f);
  // Values between, fixed by the hash and the gradient sets; a change to either shows here.
  struct Case {
    float x, y, z;
    int dims;
    float value;
  } cases[] = {
      {0.5f, 0, 0, 1, 0.133333340f},        {1.3f, 2.7f, 0, 2, 0.237259313f},
      {1.3f, 2.7f, -4.2f, 3, 0.584563076f}, {1000.25f, 0, 0, 1, 0.340820312f},
      {-3.5f, 0.25f, 0, 2, 0.812518895f},   {10.1f, 20.2f, 30.3f, 3, 0.701991081f},
  };
  for (const Case& c : cases) {
    // dims picks the 1, 2 or 3 argument overload, and the unused coordinates of a case are
    // ignored.
    const float v = c.dims == 1   ? ofNoise(c.x)
                    : c.dims == 2 ? ofNoise(c.x, c.y)
                                  : ofNoise(c.x, c.y, c.z);
    EXPECT_FLOAT_EQ(v, c.value) << c.x << " " << c.y << " " << c.z;
  }
}

TEST(Noise, StaysInRangeSpreadsAndIsSmooth) {
  // lo starts at the top of the range and hi at the bottom, so the first sample in each dimension
  // sets both.
  float lo[3] = {1, 1, 1}, hi[3] = {0, 0, 0};
  const float step = 0.05f;
  for (int i = 0; i < 300; i++) {
    for (int j = 0; j < 300; j++) {
      const float x = i * step - 5.0f, y = j * step + 11.0f, z = (i - j) * 0.013f;
      // Adding j * 15 makes each row sample a different stretch of the 1-D line, so the 1-D case
      // sees about as many distinct inputs as the others.
      const float v[3] = {ofNoise(x + j * 15.0f), ofNoise(x, y), ofNoise(x, y, z)};
      for (int d = 0; d < 3; d++) {
        ASSERT_GE(v[d], 0.0f);
        ASSERT_LE(v[d], 1.0f);
        lo[d] = std::min(lo[d], v[d]);
        hi[d] = std::max(hi[d], v[d]);
      }
      // A step of 1/20 of a hill moves the value a little, never a jump.
      ASSERT_LT(std::fabs(ofNoise(x + step, y) - v[1]), 0.15f);
      // Signed 3-D noise must equal 2 * ofNoise - 1 to within 1e-6.
      ASSERT_LT(std::fabs(ofSignedNoise(x, y, z) - (2 * v[2] - 1)), 1e-6f);
    }
  }
  // Both extremes must come within 0.15 of the ends in every dimension, so the output is not
  // squeezed into the middle.
  for (int d = 0; d < 3; d++) {
    EXPECT_LT(lo[d], 0.15f) << "dimension " << d + 1;
    EXPECT_GT(hi[d], 0.85f) << "dimension " << d + 1;
  }
}

// If the noise repeated every 256 units, nearly all 64 pairs would match; fewer than 4 exact
// matches are allowed.
TEST(Noise, DoesNotRepeatAtTheOldTablePeriodAndTakesAnyInput) {
  int same = 0;
  for (int i = 0; i < 64; i++) {
    const float x = i * 0.37f + 0.1f;
    if (ofNoise(x, 0.5f) == ofNoise(x + 256.0f, 0.5f)) same++;
  }
  EXPECT_LT(same, 4);
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Non-finite input gives the centre value, 0.5, or 0 for signed noise, and not NaN.
  EXPECT_EQ(ofNoise(nan), 0.5f);
  EXPECT_EQ(ofNoise(inf, 1.0f), 0.5f);
  EXPECT_EQ(ofSignedNoise(1.0f, -inf, nan), 0.0f);
  // Even magnitudes as large as -1e38 must still land within 0 to 1.
  for (float big : {1e9f, -3e12f, 1e30f, -1e38f}) {
    const float v = ofNoise(big, big * 0.5f, 0.25f);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
  }
}

// With 20000 draws the standard error of the mean is about 0.007, so a tolerance of 0.03 is
// roughly four standard errors.
TEST(Random, GaussianIsStandardNormalAndReplaysWithTheSeed) {
  ofSeedRandom(1234);
  std::vector<float> first;
  for (int i = 0; i < 20000; i++) first.push_back(ofRandomGaussian());
  double sum = 0, sq = 0;
  int within1 = 0;
  for (float v : first) {
    ASSERT_TRUE(std::isfinite(v));
    sum += v;
    // Squares are summed in double to keep rounding small over 20000 terms.
    sq += static_cast<double>(v) * v;
    within1 += std::fabs(v) < 1.0f;
  }
  const double mean = sum / first.size();
  EXPECT_NEAR(mean, 0.0, 0.03);
  // The standard deviation is computed as the square root of the mean square minus the squared
  // mean.
  EXPECT_NEAR(std::sqrt(sq / first.size() - mean * mean), 1.0, 0.03);
  EXPECT_NEAR(within1 / 20000.0, 0.6827, 0.015);

  // ofRandom and ofRandomGaussian draw from the one seeded sequence.
  ofSeedRandom(1234);
  // Reseeding with 1234 must replay the same 20000 values, compared exactly.
  for (float v : first) ASSERT_EQ(ofRandomGaussian(), v);
  ofSeedRandom(99);
  // The replay below calls ofRandom and then ofRandomGaussian in the same order, so each draw must
  // come back identical.
  const float a = ofRandom(1.0f), g = ofRandomGaussian();
  ofSeedRandom(99);
  EXPECT_EQ(ofRandom(1.0f), a);
  EXPECT_EQ(ofRandomGaussian(), g);
}

}  // namespace
