#pragma once

// The live host: runs a sketch folder's code as a module in a window it owns,
// rebuilds the module when a file of src/ is saved and swaps it in between two
// frames. Not installed; tools/toolkit_live.cpp is its program.

#include <string>

struct ofLiveOptions {
  std::string sketchDir;    // the folder holding src/ (and data/)
  std::string includeDirs;  // the toolkit's headers, ';'-separated
  std::string linker;       // "mold", "lld" or "" for the compiler's own
  std::string version;      // of the toolkit the host runs
};

// Builds the sketch, opens its window and runs it live; returns only on a failure before
// the window opened (the program then ends with that status).
int ofRunLive(const ofLiveOptions& options);
