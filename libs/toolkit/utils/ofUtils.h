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

/// The full path of @p path in the sketch's data folder. An absolute path comes back as it
/// is; a relative one is joined to the data folder, so every loader and saver finds the
/// same file wherever the program was started from. With no data folder found, a relative
/// path comes back unchanged (taken from the working directory), and so does "".
/// The folder is, first match: the one given to ofSetDataPathRoot; $TOOLKIT_DATA_PATH; the
/// folder the sketch's build recorded (toolkit_sketch_data in CMake, the template's data/);
/// `data/` beside the executable; `../share/NAME/data` from the executable (an installed
/// sketch called NAME).
std::string ofToDataPath(const std::string& path);
/// Makes @p dir the data folder for every later ofToDataPath; a relative @p dir is taken
/// from the working directory now. An empty @p dir goes back to the search ofToDataPath
/// describes. The folder need not exist yet.
void ofSetDataPathRoot(const std::string& dir);
/// The data folder ofToDataPath joins relative paths to, absolute, or "" when none is
/// found (relative paths then stay relative).
std::string ofGetDataPathRoot();
/// Records the folder a sketch's build found its data in; called before main by the file
/// CMake's toolkit_sketch_data adds to the program. Used only while that folder exists.
void ofSetBuildDataPath(const char* dir);
