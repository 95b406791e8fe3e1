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
  switch (logLevel) {
    case OF_LOG_VERBOSE:
      std::fputs("OF_VERBOSE: ", stdout);
      break;
    case OF_LOG_NOTICE:
      std::fputs("OF_NOTICE: ", stdout);
      break;
    case OF_LOG_WARNING:
      std::fputs("OF_WARNING: ", stdout);
      break;
    case OF_LOG_ERROR:
      std::fputs("OF_ERROR: ", stdout);
      break;
    case OF_LOG_FATAL_ERROR:
      std::fputs("OF_FATAL_ERROR: ", stdout);
      break;
    default:
      break;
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
