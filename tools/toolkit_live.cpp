// toolkit-live SKETCH_DIR: runs the sketch in that folder live. Its src/ is
// built as a module; each save rebuilds it and the new code takes over the
// open window between two frames, keeping the parameters and cameras.

#include <cstdio>
#include <filesystem>
#include <string>

#include "live_config.h"
#include "ofLiveHost.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]).rfind("-", 0) == 0) {
    std::fprintf(stderr, "usage: toolkit-live SKETCH_DIR (the folder with src/ and data/)\n");
    return 2;
  }
  std::error_code ec;
  ofLiveOptions options;
  options.sketchDir = fs::canonical(argv[1], ec).string();
  if (ec) {
    std::fprintf(stderr, "toolkit-live: no folder %s\n", argv[1]);
    return 2;
  }
  // Installed, the headers sit beside the program's bin/; in a build, in the checkout.
  const fs::path installed =
      fs::canonical("/proc/self/exe", ec).parent_path().parent_path() / "include" / "toolkit";
  options.includeDirs = fs::exists(installed / "ofMain.h")
                            ? installed.string() + ";" + TOOLKIT_LIVE_EXTRA_INCLUDES
                            : std::string(TOOLKIT_LIVE_INCLUDES);
  options.linker = TOOLKIT_LIVE_LINKER;
  options.version = TOOLKIT_LIVE_VERSION;
  return ofRunLive(options);
}
