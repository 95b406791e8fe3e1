/*
 * Tests the elapsed-time counter against an injected millisecond clock.
 * ofPlatformSetClock(fakeClock) makes fakeNow the system time. TearDown stops stepping, restores
 * the platform clock and resets the counter, so no test sees another's state. Stepped mode
 * replaces wall time with frame count over rate.
 */
#include <gtest/gtest.h>

#include "ofPlatform.h"
#include "ofSteppedClock.h"
#include "ofUtils.h"

namespace {

// Read by fakeClock. Each test sets it before resetting the counter.
uint32_t fakeNow = 0;
uint32_t fakeClock() { return fakeNow; }

class ElapsedTime : public ::testing::Test {
 protected:
  void SetUp() override { ofPlatformSetClock(fakeClock); }
  void TearDown() override {
    ofClockStopStepping();
    ofPlatformSetClock(nullptr);
    ofResetElapsedTimeCounter();
  }
};

TEST_F(ElapsedTime, CountsFromTheLastReset) {
  fakeNow = 123456;
  ofResetElapsedTimeCounter();
  EXPECT_EQ(ofGetElapsedTimeMillis(), 0);
  EXPECT_EQ(ofGetElapsedTimef(), 0.0f);
  fakeNow += 1500;
  EXPECT_EQ(ofGetElapsedTimeMillis(), 1500);
  EXPECT_EQ(ofGetElapsedTimef(), 1.5f);
  EXPECT_EQ(ofGetSystemTime(), 124956u);
}

// 0xFFFFFF00 to 2^32 is 0x100 ms, and then 0x100 more, so the unsigned difference is 0x200, which
// is 512 ms.
TEST_F(ElapsedTime, SurvivesAWrapOfTheSystemClock) {
  fakeNow = 0xFFFFFF00u;
  ofResetElapsedTimeCounter();
  fakeNow = 0x00000100u;  // wrapped past 2^32 - 1
  EXPECT_EQ(ofGetElapsedTimeMillis(), 0x200);
  EXPECT_FLOAT_EQ(ofGetElapsedTimef(), 0.512f);
}

// 2^31 ms does not fit in the signed millisecond result, which reads negative.
TEST_F(ElapsedTime, MoreThan2To31MillisecondsReadsNegative) {
  fakeNow = 0;
  ofResetElapsedTimeCounter();
  fakeNow = 0x80000000u;
  EXPECT_LT(ofGetElapsedTimeMillis(), 0);
}

// A recording's clock: frame n at start + n / fps, whatever the wall clock does.
TEST_F(ElapsedTime, SteppedTimeIsFramesOverRateExactly) {
  fakeNow = 5000;
  ofResetElapsedTimeCounter();
  // Stepping starts at time 0 at 30 frames a second.
  ofClockStartStepping(0, 30);
  EXPECT_EQ(ofClockSteppedRate(), 30);
  for (int n = 0; n <= 90; n++) {
    fakeNow += 1234;  // wall time passes, and is not seen
    ASSERT_EQ(ofGetElapsedTimef(), static_cast<float>(n / 30.0)) << "frame " << n;
    // Whole milliseconds, rounded down: frame 3 is 100 ms, not 99.
    ASSERT_EQ(ofGetElapsedTimeMillis(), n * 1000 / 30) << "frame " << n;
    ofClockStep();
  }
}

// Stepping starts at 2.5 s, and 60 steps at 60 fps add 1 s, giving 3500 ms. After stopping, the
// count carries on from 3500 with wall-clock increments only: 40 ms later it reads 3540.
TEST_F(ElapsedTime, AfterSteppingTheWallClockGoesOnWithoutAJump) {
  fakeNow = 1000;
  ofResetElapsedTimeCounter();
  fakeNow += 2500;
  ofClockStartStepping(ofGetElapsedTimeMillis() / 1000.0, 60);
  for (int n = 0; n < 60; n++) ofClockStep();
  fakeNow += 99999;  // a slow recording
  EXPECT_EQ(ofGetElapsedTimeMillis(), 3500);
  ofClockStopStepping();
  EXPECT_EQ(ofClockSteppedRate(), 0);
  EXPECT_EQ(ofGetElapsedTimeMillis(), 3500);
  fakeNow += 40;
  EXPECT_EQ(ofGetElapsedTimeMillis(), 3540);
}

// The reset zeroes the stepped time, so the next step reads exactly one frame, 1/60 s.
TEST_F(ElapsedTime, AResetWhileSteppingStartsTheStepsAtZero) {
  ofClockStartStepping(7, 60);
  ofClockStep();
  ofResetElapsedTimeCounter();
  EXPECT_EQ(ofGetElapsedTimef(), 0.0f);
  ofClockStep();
  EXPECT_EQ(ofGetElapsedTimef(), static_cast<float>(1 / 60.0));
}

// Uses the real platform clock, with no fixture.
TEST(SystemClock, IsMonotonicAndInMilliseconds) {
  const uint32_t a = ofGetSystemTime();
  ofPlatformSleepMillis(20);
  const uint32_t b = ofGetSystemTime();
  EXPECT_GE(b - a, 20u);  // never less than asked; no upper bound on a busy machine
}

}  // namespace
