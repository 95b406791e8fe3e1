#include "ofUtils.h"

#include <cstdarg>
#include <cstdio>

#include "ofPlatform.h"

// Module state of the time service and the log.
static uint32_t startTime = ofPlatformMillis();  // elapsed time counts from here
static int currentLogLevel = OF_LOG_WARNING;     // lower levels are dropped

uint32_t ofGetSystemTime() { return ofPlatformMillis(); }

int ofGetElapsedTimeMillis() {
  // Unsigned subtraction survives a wrap; more than 2^31 ms reads negative.
  return static_cast<int32_t>(ofGetSystemTime() - startTime);
}

float ofGetElapsedTimef() { return static_cast<float>(ofGetElapsedTimeMillis()) / 1000.0f; }

void ofResetElapsedTimeCounter() { startTime = ofGetSystemTime(); }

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
