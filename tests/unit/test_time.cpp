#include <gtest/gtest.h>

#include "ofPlatform.h"
#include "ofUtils.h"

namespace {

uint32_t fakeNow = 0;
uint32_t fakeClock() { return fakeNow; }

class ElapsedTime : public ::testing::Test {
 protected:
  void SetUp() override { ofPlatformSetClock(fakeClock); }
  void TearDown() override {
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

TEST_F(ElapsedTime, SurvivesAWrapOfTheSystemClock) {
  fakeNow = 0xFFFFFF00u;
  ofResetElapsedTimeCounter();
  fakeNow = 0x00000100u;  // wrapped past 2^32 - 1
  EXPECT_EQ(ofGetElapsedTimeMillis(), 0x200);
  EXPECT_FLOAT_EQ(ofGetElapsedTimef(), 0.512f);
}

TEST_F(ElapsedTime, MoreThan2To31MillisecondsReadsNegative) {
  fakeNow = 0;
  ofResetElapsedTimeCounter();
  fakeNow = 0x80000000u;
  EXPECT_LT(ofGetElapsedTimeMillis(), 0);
}

TEST(SystemClock, IsMonotonicAndInMilliseconds) {
  const uint32_t a = ofGetSystemTime();
  ofPlatformSleepMillis(20);
  const uint32_t b = ofGetSystemTime();
  EXPECT_GE(b - a, 20u);  // never less than asked; no upper bound on a busy machine
}

}  // namespace
