#pragma once

/// @file
/// Time, the log and text conversion.

#include <iomanip>
#include <sstream>

#include "ofConstants.h"

/// Milliseconds of the system's monotonic clock. The value is 32 bits wide and wraps
/// after about 49 days; elapsed time is taken in unsigned 32-bit arithmetic so a wrap is
/// harmless.
uint32_t ofGetSystemTime();
/// Milliseconds since the program started (ofRunApp restarts the count before setup).
/// While a recording runs (ofStartRecording) it is the recording's time, 1/fps per frame.
int ofGetElapsedTimeMillis();
/// Seconds since the program started, as ofGetElapsedTimeMillis / 1000; while a recording
/// runs, exactly its start plus n/fps at its frame n.
float ofGetElapsedTimef();
/// Restarts the elapsed-time count from now.
void ofResetElapsedTimeCounter();

/// Sets the log threshold: messages of a lower level are dropped. OF_LOG_WARNING by
/// default; OF_LOG_SILENT drops everything.
void ofSetLogLevel(int logLevel);
/// Writes @p message as one line on standard output, prefixed by its level
/// ("OF_ERROR: " and so on), unless the level is below the threshold.
void ofLog(int logLevel, std::string message);
/// printf-style form of ofLog: the line is @p format with the arguments put in.
void ofLog(int logLevel, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// Text form of any value that can be written to a `std::ostream`, as `operator<<` writes
/// it: `ofToString(42)` is "42", `ofToString(0.5f)` is "0.5".
template <class T>
std::string ofToString(const T& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

/// @p value with exactly @p precision digits after the point: `ofToString(3.14159f, 2)` is
/// "3.14". A negative precision counts as 0.
inline std::string ofToString(float value, int precision) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(precision < 0 ? 0 : precision) << value;
  return out.str();
}
