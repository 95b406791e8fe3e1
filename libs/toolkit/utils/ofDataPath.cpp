#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include "ofUtils.h"

namespace fs = std::filesystem;

namespace {

// Function-local so that a program's own static initialisers (the build's
// record among them) may call in before this file's statics exist.
struct DataPath {
  std::mutex lock;
  std::string given;     // from ofSetDataPathRoot; wins over everything
  std::string recorded;  // from the build (ofSetBuildDataPath)
  std::string root;      // the folder found, "" for none
  bool found = false;    // root is up to date
};

DataPath& state() {
  static DataPath s;
  return s;
}

bool isDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

std::string absolute(const std::string& dir) {
  std::error_code ec;
  fs::path p = fs::absolute(dir, ec);
  return ec ? dir : p.lexically_normal().string();
}

std::string search(const DataPath& s) {
  if (!s.given.empty()) return s.given;
  const char* env = std::getenv("TOOLKIT_DATA_PATH");
  if (env && *env) return absolute(env);
  if (!s.recorded.empty() && isDir(s.recorded)) return s.recorded;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path beside = exe.parent_path() / "data";
    if (isDir(beside)) return beside.string();
    const fs::path shared = exe.parent_path().parent_path() / "share" / exe.filename() / "data";
    if (isDir(shared)) return shared.lexically_normal().string();
  }
  return std::string();
}

}  // namespace

std::string ofToDataPath(const std::string& path) {
  // An empty path stays empty, so a saver still says it was given none.
  if (path.empty() || path[0] == '/') return path;
  const std::string root = ofGetDataPathRoot();
  if (root.empty()) return path;
  return (fs::path(root) / path).lexically_normal().string();
}

std::string ofGetDataPathRoot() {
  DataPath& s = state();
  std::lock_guard<std::mutex> hold(s.lock);
  if (!s.found) {
    s.root = search(s);
    s.found = true;
  }
  return s.root;
}

void ofSetDataPathRoot(const std::string& dir) {
  DataPath& s = state();
  std::lock_guard<std::mutex> hold(s.lock);
  s.given = dir.empty() ? std::string() : absolute(dir);
  s.found = false;
}

void ofSetBuildDataPath(const char* dir) {
  DataPath& s = state();
  std::lock_guard<std::mutex> hold(s.lock);
  s.recorded = dir ? absolute(dir) : std::string();
  s.found = false;
}
