/*
 * Checks ofLog's string form against a table of thresholds and levels, and its printf-style form
 * in one separate test, by capturing standard output and comparing the exact text. Each table case
 * sets the threshold, logs one message through captureLog and compares the whole output. TearDown
 * puts the threshold back to OF_LOG_WARNING, so no case's threshold leaks into the tests after it.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "ofUtils.h"

namespace {

// One row of the table. name becomes the test's suffix through the generator lambda, so it must be
// a valid and unique identifier. expected is the whole captured output, and it is empty when the
// message is dropped.
struct LogCase {
  const char* name;
  int threshold;
  int level;
  const char* text;
  const char* expected;
};

class LogTest : public ::testing::TestWithParam<LogCase> {
 protected:
  void TearDown() override { ofSetLogLevel(OF_LOG_WARNING); }
};

std::string captureLog(int level, const std::string& text) {
  testing::internal::CaptureStdout();
  ofLog(level, text);
  // Flushes, so that buffered output reaches the capture before it is read back.
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

TEST_P(LogTest, StringFormPrintsOneLineWithPrefixWhenAtOrAboveThreshold) {
  const LogCase& c = GetParam();
  ofSetLogLevel(c.threshold);
  EXPECT_EQ(captureLog(c.level, c.text), c.expected);
}

// With threshold WARNING, VERBOSE and NOTICE print nothing. A SILENT threshold drops even
// FATAL_ERROR, yet SILENT or a negative value used as the message's level prints the bare text. A
// trailing newline in the text is kept and another is added, and '%' is printed as written.
INSTANTIATE_TEST_SUITE_P(
    Levels, LogTest,
    ::testing::Values(
        LogCase{"VerboseDroppedByDefault", OF_LOG_WARNING, OF_LOG_VERBOSE,
                "GLUT app is being terminated!", ""},
        LogCase{"NoticeDroppedByDefault", OF_LOG_WARNING, OF_LOG_NOTICE, "n", ""},
        LogCase{"WarningAtThreshold", OF_LOG_WARNING, OF_LOG_WARNING, "w", "OF_WARNING: w\n"},
        LogCase{"Error", OF_LOG_WARNING, OF_LOG_ERROR, "broken", "OF_ERROR: broken\n"},
        LogCase{"Fatal", OF_LOG_WARNING, OF_LOG_FATAL_ERROR, "f", "OF_FATAL_ERROR: f\n"},
        LogCase{"VerboseWhenLowered", OF_LOG_VERBOSE, OF_LOG_VERBOSE, "v", "OF_VERBOSE: v\n"},
        LogCase{"NoticeWhenLowered", OF_LOG_VERBOSE, OF_LOG_NOTICE, "n", "OF_NOTICE: n\n"},
        LogCase{"SilentDropsFatal", OF_LOG_SILENT, OF_LOG_FATAL_ERROR, "f", ""},
        LogCase{"SilentLevelHasNoPrefix", OF_LOG_SILENT, OF_LOG_SILENT, "plain", "plain\n"},
        LogCase{"NegativeLevelHasNoPrefix", -3, -1, "neg", "neg\n"},
        LogCase{"TrailingNewlineGetsASecond", OF_LOG_WARNING, OF_LOG_ERROR, "x\n",
                "OF_ERROR: x\n\n"},
        LogCase{"PercentIsNotAFormatInStringForm", OF_LOG_WARNING, OF_LOG_ERROR, "100%d",
                "OF_ERROR: 100%d\n"}),
    [](const ::testing::TestParamInfo<LogCase>& info) { return info.param.name; });

// Sets no threshold, so it relies on OF_LOG_WARNING being in force. The NOTICE line is dropped,
// and the third message keeps its own trailing newline and gains a second one.
TEST(LogFormat, ExpandsArgumentsAndEndsWithOneNewline) {
  testing::internal::CaptureStdout();
  ofLog(OF_LOG_WARNING, "count=%d", 3);
  ofLog(OF_LOG_NOTICE, "dropped %d", 4);
  ofLog(OF_LOG_ERROR, "game mode error: selected format (%s) not available \n", "1x1:32@60");
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "OF_WARNING: count=3\n"
            "OF_ERROR: game mode error: selected format (1x1:32@60) not available \n\n");
}

}  // namespace
