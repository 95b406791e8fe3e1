// The everyday helpers: known values, and the random generator's seeding.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ofMain.h"

namespace {

// name becomes the test's suffix through the instantiation's name generator, so every name must be
// unique and a valid identifier.
struct MapCase {
  const char* name;
  float value, inMin, inMax, outMin, outMax;
  bool clamp;
  float expected;
};

class Map : public ::testing::TestWithParam<MapCase> {};

TEST_P(Map, KnownValues) {
  const MapCase& c = GetParam();
  EXPECT_FLOAT_EQ(ofMap(c.value, c.inMin, c.inMax, c.outMin, c.outMax, c.clamp), c.expected);
}

// Worked case, DownwardInput: (8 - 10) / (0 - 10) = 0.2 of the way, 0.2 * 100 = 20. With clamp,
// the result is held inside the output range whichever way it runs: 15 maps to -50 on 100..0 and
// is clamped to 0. An empty input range gives outMin.
INSTANTIATE_TEST_SUITE_P(
    Table, Map,
    ::testing::Values(MapCase{"Middle", 5, 0, 10, 0, 100, false, 50},
                      MapCase{"OntoOffsetRange", 0.25f, 0, 1, 100, 200, false, 125},
                      MapCase{"DownwardOutput", 2, 0, 10, 1, 0, false, 0.8f},
                      MapCase{"DownwardInput", 8, 10, 0, 0, 100, false, 20},
                      MapCase{"BeyondWithoutClamp", 15, 0, 10, 0, 100, false, 150},
                      MapCase{"BelowWithoutClamp", -5, 0, 10, 0, 100, false, -50},
                      MapCase{"ClampedAbove", 15, 0, 10, 0, 100, true, 100},
                      MapCase{"ClampedBelow", -5, 0, 10, 0, 100, true, 0},
                      MapCase{"ClampedOntoDownwardOutput", 15, 0, 10, 100, 0, true, 0},
                      MapCase{"ClampedBelowDownwardOutput", -5, 0, 10, 100, 0, true, 100},
                      MapCase{"EmptyInputRangeGivesOutputMin", 3, 4, 4, 7, 9, false, 7},
                      MapCase{"EmptyInputRangeAtItsValue", 4, 4, 4, 7, 9, true, 7}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return info.param.name; });

// Calls the form without a clamp flag; with both ends of the input range at 0, a division would
// give 1/0 or 0/0, and either would fail isfinite.
TEST(Map, EmptyInputRangeIsNeverDividedBy) {
  EXPECT_TRUE(std::isfinite(ofMap(1, 0, 0, 0, 1)));
  EXPECT_TRUE(std::isfinite(ofMap(0, 0, 0, 0, 1)));  // 0/0 would be NaN
}

TEST(Clamp, KnownValues) {
  EXPECT_EQ(ofClamp(5, 0, 10), 5);
  EXPECT_EQ(ofClamp(-1, 0, 10), 0);
  EXPECT_EQ(ofClamp(11, 0, 10), 10);
  EXPECT_EQ(ofClamp(0, 0, 10), 0);
  EXPECT_EQ(ofClamp(10, 0, 10), 10);
  // Bounds the wrong way round: min below min, max from min on.
  EXPECT_EQ(ofClamp(5, 10, 0), 10);
  EXPECT_EQ(ofClamp(15, 10, 0), 0);
}

TEST(Lerp, KnownValues) {
  EXPECT_FLOAT_EQ(ofLerp(10, 20, 0), 10);
  EXPECT_FLOAT_EQ(ofLerp(10, 20, 1), 20);
  EXPECT_FLOAT_EQ(ofLerp(10, 20, 0.25f), 12.5f);
  // t outside 0..1 extrapolates: 10 + (20 - 10) * 2 = 30, and t = -1 gives 0.
  EXPECT_FLOAT_EQ(ofLerp(10, 20, 2), 30);
  EXPECT_FLOAT_EQ(ofLerp(10, 20, -1), 0);
  EXPECT_FLOAT_EQ(ofLerp(20, 10, 0.5f), 15);
}

TEST(Dist, KnownValues) {
  EXPECT_FLOAT_EQ(ofDist(0, 0, 3, 4), 5);
  EXPECT_FLOAT_EQ(ofDist(3, 4, 0, 0), 5);
  EXPECT_FLOAT_EQ(ofDist(-1, -1, 2, 3), 5);
  // EXPECT_EQ rather than a float comparison, because a zero distance must come out as exactly 0.
  EXPECT_EQ(ofDist(7, 7, 7, 7), 0);
  // Squares of these overflow a float; the distance does not.
  EXPECT_FLOAT_EQ(ofDist(0, 0, 3e20f, 4e20f), 5e20f);
}

TEST(ToString, ValuesAsAStreamWritesThem) {
  EXPECT_EQ(ofToString(42), "42");
  EXPECT_EQ(ofToString(-7), "-7");
  EXPECT_EQ(ofToString(0.5f), "0.5");
  EXPECT_EQ(ofToString(std::string("text")), "text");
  EXPECT_EQ(ofToString('c'), "c");
  EXPECT_EQ(ofToString(true), "1");
}

TEST(ToString, FixedPrecision) {
  EXPECT_EQ(ofToString(3.14159f, 2), "3.14");
  EXPECT_EQ(ofToString(2.0f, 3), "2.000");
  EXPECT_EQ(ofToString(2.5f, 0), "2");  // round half to even, as printf does
  EXPECT_EQ(ofToString(-0.125f, 1), "-0.1");
  // A negative precision yields no fractional digits, the same as a precision of 0.
  EXPECT_EQ(ofToString(60.0f, -2), "60");
}

// Reseeds on every call, so two calls with one seed compare sequences drawn from the same starting
// state.
std::vector<float> draws(int seed, int n, float min, float max) {
  ofSeedRandom(seed);
  std::vector<float> out;
  for (int i = 0; i < n; i++) out.push_back(ofRandom(min, max));
  return out;
}

TEST(Random, SameSeedSameSequenceOtherSeedAnother) {
  EXPECT_EQ(draws(1234, 50, 0, 100), draws(1234, 50, 0, 100));
  EXPECT_NE(draws(1234, 50, 0, 100), draws(4321, 50, 0, 100));
}

// The single-bound form must use up the generator exactly as ofRandom(0, bound) does, value for
// value, after the same seed.
TEST(Random, SingleBoundFormIsTheRangeFromZero) {
  ofSeedRandom(99);
  std::vector<float> one;
  for (int i = 0; i < 20; i++) one.push_back(ofRandom(8.0f));
  EXPECT_EQ(one, draws(99, 20, 0, 8));
}

TEST(Random, StaysInRangeAndCoversIt) {
  struct Range {
    float min, max;
  };
  // Range{5, -5} has its bounds reversed; lo and hi put them in order so the range checks hold
  // either way.
  for (Range r : {Range{0, 1}, Range{-5, 5}, Range{10, 20}, Range{5, -5}}) {
    const float lo = std::min(r.min, r.max), hi = std::max(r.min, r.max);
    int low = 0, high = 0;
    // With 2000 draws, more than 800 in each half means neither half gets below 40 percent.
    for (float v : draws(7, 2000, r.min, r.max)) {
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      (v < (lo + hi) / 2 ? low : high)++;
    }
    // Both halves are hit in roughly equal measure.
    EXPECT_GT(low, 800) << r.min << ".." << r.max;
    EXPECT_GT(high, 800) << r.min << ".." << r.max;
  }
  ofSeedRandom(3);
  // A range of no width returns its single value, and ofRandom(-3) draws from -3 up to 0.
  EXPECT_EQ(ofRandom(4, 4), 4);
  EXPECT_EQ(ofRandom(0), 0);
  const float neg = ofRandom(-3);
  EXPECT_LE(neg, 0);
  EXPECT_GE(neg, -3);
}

}  // namespace
