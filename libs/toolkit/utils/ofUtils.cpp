#include "ofUtils.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "ofPlatform.h"
#include "ofSteppedClock.h"

// Module state of the time service and the log.
static uint32_t startTime = ofPlatformMillis();  // elapsed time counts from here
static int currentLogLevel = OF_LOG_WARNING;     // lower levels are dropped

// The stepped clock of a recording: start + steps / rate, rate 0 when off.
// Kept as a count, not a sum, so frame n reads exactly n / rate.
static double stepStart = 0, stepRate = 0;
static int64_t steps = 0;

static double steppedSeconds() { return stepStart + static_cast<double>(steps) / stepRate; }
// Whole milliseconds of a stepped time; the nudge keeps 3 / 1000 s from reading 2 ms.
static int steppedMillis() { return static_cast<int>(std::floor(steppedSeconds() * 1000 + 1e-6)); }

void ofClockStartStepping(double startSeconds, double fps) {
  stepStart = startSeconds;
  stepRate = fps;
  steps = 0;
}

void ofClockStep() { steps++; }

void ofClockStopStepping() {
  if (stepRate == 0) return;
  startTime = ofGetSystemTime() - static_cast<uint32_t>(steppedMillis());
  stepRate = 0;
}

double ofClockSteppedRate() { return stepRate; }

uint32_t ofGetSystemTime() { return ofPlatformMillis(); }

int ofGetElapsedTimeMillis() {
  if (stepRate > 0) return steppedMillis();
  // Unsigned subtraction survives a wrap; more than 2^31 ms reads negative.
  return static_cast<int32_t>(ofGetSystemTime() - startTime);
}

float ofGetElapsedTimef() {
  if (stepRate > 0) return static_cast<float>(steppedSeconds());
  return static_cast<float>(ofGetElapsedTimeMillis()) / 1000.0f;
}

void ofResetElapsedTimeCounter() {
  // A recording's time starts again from 0 too, still in steps.
  if (stepRate > 0) ofClockStartStepping(0, stepRate);
  startTime = ofGetSystemTime();
}

void ofSetLogLevel(int logLevel) { currentLogLevel = logLevel; }

// Returns false when the level is filtered out; prints the prefix otherwise.
static bool logPrefix(int logLevel) {
  if (logLevel < currentLogLevel) return false;
  // Indexed by level, OF_LOG_VERBOSE to OF_LOG_FATAL_ERROR; other levels print bare.
  static const char* const prefixes[] = {
      "OF_VERBOSE: ", "OF_NOTICE: ", "OF_WARNING: ", "OF_ERROR: ", "OF_FATAL_ERROR: "};
  if (logLevel >= OF_LOG_VERBOSE && logLevel <= OF_LOG_FATAL_ERROR) {
    std::fputs(prefixes[logLevel], stdout);
  }
  return true;
}

void ofLog(int logLevel, std::string message) {
  if (!logPrefix(logLevel)) return;
  std::printf("%s\n", message.c_str());
}

void ofLog(int logLevel, const char* format, ...) {
  if (!logPrefix(logLevel)) return;
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::putchar('\n');
}
