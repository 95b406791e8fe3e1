#include "ofLiveHost.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <pthread.h>
#include <setjmp.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "of3dDetail.h"
#include "ofAppGlutWindow.h"
#include "ofAppRunner.h"
#include "ofBaseApp.h"
#include "ofEasyCam.h"
#include "ofFileWatcher.h"
#include "ofGraphics.h"
#include "ofParameter.h"
#include "ofParamsDetail.h"
#include "ofSoundStream.h"
#include "ofUtils.h"
#include "ofWindowHooks.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// Runs a shell command, its standard output and error together into @p out.
int runCommand(const std::string& command, std::string& out) {
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

void say(const std::string& line) {
  std::printf("live: %s\n", line.c_str());
  std::fflush(stdout);
}

// ---- watching src/ -------------------------------------------------------------

struct SourceWatch {
  ofFileWatcher watcher;
  bool start(const std::string& dir, std::string& why) { return watcher.watchFolder(dir, &why); }
  // The names of the sources changed since the last call, without waiting.
  std::vector<std::string> changed() {
    std::vector<std::string> names;
    for (const std::string& path : watcher.poll()) {
      const std::string name = fs::path(path).filename().string();
      // Only sources: editors' swap, backup and temporary files come and go beside them.
      const std::string ext = fs::path(name).extension().string();
      const bool source = !name.empty() && name[0] != '.' &&
                          (ext == ".cpp" || ext == ".cc" || ext == ".cxx" || ext == ".h" ||
                           ext == ".hpp" || ext == ".inl");
      if (source) names.push_back(name);
    }
    return names;
  }
};

// ---- crashes in the module's code ------------------------------------------------

sigjmp_buf crashJump;
volatile sig_atomic_t guarding = 0;
volatile sig_atomic_t crashSignal = 0;
void* volatile crashPc = nullptr;
// The watchdog's signal: a call into the sketch ran longer than kStuckSeconds.
constexpr int kStuckSignal = SIGUSR2;
constexpr int kStuckSeconds = 5;
std::atomic<int64_t> guardStartMs{0};  // when the running guarded call began; 0: none
pthread_t drawingThread;

void onCrash(int sig, siginfo_t*, void* context) {
  if (!guarding) {
    // Not in the sketch's code: the host's own fault ends the program as usual.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    return;
  }
  guarding = 0;
  crashSignal = sig;
  crashPc = reinterpret_cast<void*>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
  siglongjmp(crashJump, 1);
}

void installCrashHandlers() {
  // Its own stack, so that a stack overflow in draw is caught too.
  static std::vector<char> altStack(1 << 16);
  stack_t ss{};
  ss.ss_sp = altStack.data();
  ss.ss_size = altStack.size();
  ::sigaltstack(&ss, nullptr);
  struct sigaction sa {};
  sa.sa_sigaction = onCrash;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, kStuckSignal})
    ::sigaction(sig, &sa, nullptr);
}

int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
      .count();
}

// Notices a call into the sketch that does not come back (an endless loop in draw) and
// breaks it off as it would a crash, so the window is not left frozen.
void startWatchdog() {
  drawingThread = pthread_self();
  std::thread([] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      const int64_t start = guardStartMs.load();
      if (start && nowMs() - start > kStuckSeconds * 1000) {
        guardStartMs = 0;
        pthread_kill(drawingThread, kStuckSignal);
      }
    }
  }).detach();
}

std::string placeOf(void* pc) {
  Dl_info info{};
  if (!pc || !::dladdr(pc, &info) || !info.dli_sname) return "";
  int status = 0;
  char* name = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : info.dli_sname;
  std::free(name);
  return out;
}

// Runs @p call; false, with @p why saying what happened and where, when it crashed or
// threw.
bool guarded(const char* what, const std::function<void()>& call, std::string& why) {
  if (sigsetjmp(crashJump, 1) != 0) {
    guardStartMs = 0;
    const std::string place = placeOf(crashPc);
    why = crashSignal == kStuckSignal
              ? std::string(what) + " ran for over " + std::to_string(kStuckSeconds) +
                    " s (an endless loop?)"
              : std::string(what) + " crashed (" + strsignal(crashSignal) + ")";
    if (!place.empty()) why += " in " + place;
    return false;
  }
  // Only the outermost call is timed (main() runs setup-less, but may nest).
  const bool timing = guardStartMs.load() == 0;
  if (timing) guardStartMs = nowMs();
  guarding = 1;
  try {
    call();
  } catch (const std::exception& e) {
    guarding = 0;
    if (timing) guardStartMs = 0;
    why = std::string(what) + " threw: " + e.what();
    return false;
  } catch (...) {
    guarding = 0;
    if (timing) guardStartMs = 0;
    why = std::string(what) + " threw an exception";
    return false;
  }
  guarding = 0;
  if (timing) guardStartMs = 0;
  return true;
}

// ---- one built version of the sketch -------------------------------------------

struct Version {
  void* handle = nullptr;
  int number = 0;
  int (*main0)() = nullptr;
  int (*main2)(int, char**) = nullptr;
};

// ---- running main() to get the app -----------------------------------------------

jmp_buf mainJump;
ofBaseApp* caughtApp = nullptr;
ofAppGlutWindow* hostWindow = nullptr;  // opened by the first version's ofSetupOpenGL
bool windowOpen = false;

void catchSetup(int w, int h, int mode);
void catchRun(ofBaseApp* app);
const ofLiveCatcher liveCatcher{catchSetup, catchRun};

void catchSetup(int w, int h, int mode) {
  if (windowOpen) return;  // later versions run in the window as it is
  ofLiveSetCatcher(nullptr);
  ofSetupOpenGL(hostWindow, w, h, mode);
  windowOpen = true;
  ofLiveSetCatcher(&liveCatcher);
}

void catchRun(ofBaseApp* app) {
  caughtApp = app;
  // ofRunApp never returns to main(); neither does this.
  longjmp(mainJump, 1);
}

class Host;
Host* host = nullptr;

class Host : public ofBaseApp {
 public:
  explicit Host(const ofLiveOptions& o) : opt(o) {
    src = (fs::path(o.sketchDir) / "src").string();
    buildDir = (fs::path(o.sketchDir) / "build" / "live").string();
    keepDir = (fs::path(buildDir) / "kept").string();
  }
  ~Host() override {
    if (worker.joinable()) worker.join();
  }

  // Writes the module's project, configures it and makes the first build.
  bool prepare() {
    if (!fs::is_directory(src)) {
      std::fprintf(stderr, "toolkit-live: %s has no src/ folder: give the sketch's folder\n",
                   opt.sketchDir.c_str());
      return false;
    }
    std::error_code ec;
    fs::create_directories(fs::path(buildDir) / "project", ec);
    fs::create_directories(keepDir, ec);
    writeProject();
    std::string out;
    const std::string gen = std::system("command -v ninja >/dev/null 2>&1") == 0 ? "-G Ninja" : "";
    const std::string configure = "cmake -S " + quoted(buildDir + "/project") + " -B " +
                                  quoted(buildDir + "/cmake") + " " + gen +
                                  " -DCMAKE_BUILD_TYPE=RelWithDebInfo";
    if (!fs::exists(fs::path(buildDir) / "cmake" / "CMakeCache.txt") &&
        runCommand(configure, out) != 0) {
      std::fprintf(stderr, "toolkit-live: the module's project did not configure:\n%s",
                   out.c_str());
      return false;
    }
    std::string why;
    if (!watch.start(src, why)) {
      std::fprintf(stderr, "toolkit-live: cannot watch %s: %s\n", src.c_str(), why.c_str());
      return false;
    }
    say("building " + opt.sketchDir);
    const Clock::time_point t0 = Clock::now();
    std::string log;
    if (runCommand(buildCommand(), log) != 0) {
      std::fprintf(stderr, "toolkit-live: the sketch does not build:\n%s", log.c_str());
      return false;
    }
    if (!load(current, why)) {
      std::fprintf(stderr, "toolkit-live: %s\n", why.c_str());
      return false;
    }
    say("built in " + ofToString(secondsSince(t0), 2) + " s");
    return true;
  }

  // Runs the first version's main(): it opens the window and makes the app.
  bool start() {
    std::string why;
    paramMark = ofParameterGroupMark();
    app = instantiate(current, why);
    if (!app) {
      std::fprintf(stderr, "toolkit-live: %s\n", why.c_str());
      return false;
    }
    return true;
  }

  void setup() override {
    std::string why;
    if (!call(
            "setup", [&] { app->setup(); }, why))
      pause(why);
  }

  void update() override {
    pollSources();
    pollBuild();
    if (!app || paused) return;
    std::string why;
    if (!call(
            "update", [&] { app->update(); }, why))
      fail(why);
  }

  void draw() override {
    if (app && !paused) {
      std::string why;
      if (!call(
              "draw", [&] { app->draw(); }, why)) {
        fail(why);
      } else if (probation && ++probationFrames >= 2) {
        endProbation();
      }
    }
    drawMessages();
  }

  void exit() override {
    std::string why;
    if (app)
      call(
          "exit", [&] { app->exit(); }, why);
  }

  void keyPressed(int key) override {
    forward([&] { app->keyPressed(key); });
  }
  void keyReleased(int key) override {
    forward([&] { app->keyReleased(key); });
  }
  void mouseMoved(int x, int y) override {
    forward([&] { app->mouseMoved(x, y); });
  }
  void mouseDragged(int x, int y, int b) override {
    forward([&] { app->mouseDragged(x, y, b); });
  }
  void mousePressed(int x, int y, int b) override {
    forward([&] { app->mousePressed(x, y, b); });
  }
  void mouseReleased() override {
    forward([&] { app->mouseReleased(); });
  }
  void mouseReleased(int x, int y, int b) override {
    forward([&] { app->mouseReleased(x, y, b); });
  }
  void windowResized(int w, int h) override {
    forward([&] { app->windowResized(w, h); });
  }

 private:
  // ---- the module's project and builds ----

  void writeProject() {
    std::ostringstream p;
    p << "cmake_minimum_required(VERSION 3.21)\nproject(sketch_live CXX)\n"
      << "set(CMAKE_CXX_STANDARD 17)\nset(CMAKE_CXX_STANDARD_REQUIRED ON)\n"
      << "file(GLOB sources CONFIGURE_DEPENDS \"" << src << "/*.cpp\")\n"
      << "add_library(sketch_live MODULE ${sources} version.cpp)\n"
      << "target_include_directories(sketch_live PRIVATE " << opt.includeDirs
      << ")\n"
      // Unique symbols would keep a version loaded after dlclose.
      << "target_compile_options(sketch_live PRIVATE -fno-gnu-unique -Wall -Wextra)\n"
      << "target_precompile_headers(sketch_live PRIVATE <ofMain.h>)\n"
      // main() becomes a function the host calls; it gets no header of its own.
      << "set_source_files_properties(\"" << src << "/main.cpp\" PROPERTIES "
      << "COMPILE_DEFINITIONS main=toolkit_live_main SKIP_PRECOMPILE_HEADERS ON)\n";
    if (!opt.linker.empty())
      p << "target_link_options(sketch_live PRIVATE -fuse-ld=" << opt.linker << ")\n";
    p << "find_program(CCACHE ccache)\nif(CCACHE)\n"
      << "  set_target_properties(sketch_live PROPERTIES CXX_COMPILER_LAUNCHER "
      << "\"${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,"
         "include_file_ctime;${CCACHE}\")\nendif()\n";
    const fs::path dir = fs::path(buildDir) / "project";
    writeIfChanged(dir / "CMakeLists.txt", p.str());
    writeIfChanged(dir / "version.cpp",
                   "extern \"C\" const char toolkit_live_version[] = \"" + opt.version + "\";\n");
  }

  static void writeIfChanged(const fs::path& file, const std::string& text) {
    std::ifstream in(file);
    std::stringstream old;
    old << in.rdbuf();
    if (in && old.str() == text) return;
    std::ofstream(file) << text;
  }

  std::string buildCommand() const {
    return "nice -n 5 cmake --build " + quoted(buildDir + "/cmake");
  }

  // Loads the module just built, from a file name of its own.
  bool load(Version& v, std::string& why) {
    const fs::path built = fs::path(buildDir) / "cmake" / "libsketch_live.so";
    const int number = ++versions;
    const fs::path copy = fs::path(buildDir) / ("sketch-" + std::to_string(number) + ".so");
    std::error_code ec;
    fs::copy_file(built, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      why = "cannot copy " + built.string() + ": " + ec.message();
      return false;
    }
    void* h = ::dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    // The mapping stays; the file is not needed any more.
    fs::remove(copy, ec);
    if (!h) {
      why = std::string("the module does not load: ") + ::dlerror();
      return false;
    }
    const char* built_for = static_cast<const char*>(::dlsym(h, "toolkit_live_version"));
    if (!built_for || opt.version != built_for) {
      why = "the module was built for toolkit " + std::string(built_for ? built_for : "unknown") +
            ", this host is " + opt.version + ": rebuild it";
      ::dlclose(h);
      return false;
    }
    Version n;
    n.handle = h;
    n.number = number;
    n.main0 = reinterpret_cast<int (*)()>(::dlsym(h, "_Z17toolkit_live_mainv"));
    n.main2 = reinterpret_cast<int (*)(int, char**)>(::dlsym(h, "_Z17toolkit_live_mainiPPc"));
    if (!n.main0 && !n.main2) {
      why = "the sketch has no main() in src/main.cpp";
      ::dlclose(h);
      return false;
    }
    v = n;
    return true;
  }

  // Runs @p v's main() under the catcher; the app it hands to ofRunApp, or null.
  ofBaseApp* instantiate(const Version& v, std::string& why) {
    caughtApp = nullptr;
    ofLiveSetCatcher(&liveCatcher);
    if (setjmp(mainJump) == 0) {
      static char name[] = "sketch";
      static char* argv[] = {name, nullptr};
      guarded(
          "main",
          [&] {
            if (v.main0)
              v.main0();
            else
              v.main2(1, argv);
          },
          why);
    }
    // ofRunApp jumped here past the guard's own clean-up.
    guarding = 0;
    guardStartMs = 0;
    ofLiveSetCatcher(nullptr);
    if (!caughtApp && why.empty()) why = "main() returned without calling ofRunApp";
    return caughtApp;
  }

  void pollSources() {
    std::vector<std::string> names = watch.changed();
    if (names.empty()) return;
    for (auto& n : names)
      if (std::find(changedNames.begin(), changedNames.end(), n) == changedNames.end())
        changedNames.push_back(n);
    std::lock_guard<std::mutex> hold(buildLock);
    if (building) {
      // The newest wins: what this build makes is dropped and one more follows.
      again = true;
      return;
    }
    startBuild();
  }

  void startBuild() {
    building = true;
    again = false;
    buildDone = false;
    buildNames = changedNames;
    changedNames.clear();
    buildStart = Clock::now();
    if (worker.joinable()) worker.join();
    const std::string command = buildCommand();
    worker = std::thread([this, command] {
      std::string out;
      const int status = runCommand(command, out);
      std::lock_guard<std::mutex> hold(buildLock);
      buildOk = status == 0;
      buildLog = out;
      buildDone = true;
    });
  }

  void pollBuild() {
    bool ok;
    std::string log;
    {
      std::lock_guard<std::mutex> hold(buildLock);
      if (!building || !buildDone) return;
      building = false;
      ok = buildOk;
      log = buildLog;
      if (again) {
        for (auto& n : buildNames)
          if (std::find(changedNames.begin(), changedNames.end(), n) == changedNames.end())
            changedNames.push_back(n);
        startBuild();
        return;
      }
    }
    const double seconds = secondsSince(buildStart);
    std::string what;
    for (const auto& n : buildNames) what += (what.empty() ? "" : ", ") + n;
    if (!ok) {
      errors = firstErrors(log);
      std::fprintf(stderr, "%s", log.c_str());
      say(what + ": the build failed in " + ofToString(seconds, 2) +
          " s; the previous version runs on");
      return;
    }
    errors.clear();
    Version next;
    std::string why;
    if (!load(next, why)) {
      errors = {why};
      say(why);
      return;
    }
    swapTo(next, what, seconds);
  }

  // The first errors the compiler gave, as file:line: message, paths from the sketch.
  std::vector<std::string> firstErrors(const std::string& log) const {
    std::vector<std::string> out;
    std::istringstream in(log);
    std::string line;
    const std::string prefix = opt.sketchDir + "/";
    while (std::getline(in, line) && out.size() < 4) {
      if (line.find(": error:") == std::string::npos &&
          line.find(": fatal error:") == std::string::npos &&
          line.find("undefined reference") == std::string::npos)
        continue;
      if (line.compare(0, prefix.size(), prefix) == 0) line = line.substr(prefix.size());
      out.push_back(line);
    }
    if (out.empty()) out.push_back("the build failed: see the terminal");
    return out;
  }

  // ---- swapping ----

  struct Kept {
    std::vector<std::pair<std::string, std::string>> groups;  // name, file
    struct View {
      ofVec3f target, up, position;
    };
    std::vector<View> cams;
  };

  Kept keep() {
    Kept k;
    int i = 0;
    for (ofParameterGroup& g : ofParameterGroupsSince(paramMark)) {
      const std::string file = keepDir + "/group-" + std::to_string(i++) + ".json";
      if (g.save(file)) k.groups.emplace_back(g.getName(), file);
    }
    for (ofEasyCam* cam : ofEasyCamsAlive())
      k.cams.push_back({cam->getTarget(), cam->getUpDir(), cam->getPosition()});
    return k;
  }

  void restore(const Kept& k) {
    for (ofParameterGroup& g : ofParameterGroupsSince(paramMark))
      for (const auto& [name, file] : k.groups)
        if (name == g.getName()) g.load(file);
    const std::vector<ofEasyCam*> cams = ofEasyCamsAlive();
    for (size_t i = 0; i < cams.size() && i < k.cams.size(); i++) {
      cams[i]->lookAt(k.cams[i].target, k.cams[i].up);
      cams[i]->setPosition(k.cams[i].position);
    }
  }

  // Retires the running app and starts @p next's; on a crash, back to the one before.
  void swapTo(const Version& next, const std::string& what, double buildSeconds) {
    const Clock::time_point t0 = Clock::now();
    kept = keep();
    retireApp();
    if (previous.handle) ::dlclose(previous.handle);
    previous = current;
    current = next;
    std::string why;
    if (!startApp(why)) {
      rollBack(why);
      return;
    }
    probation = true;
    probationFrames = 0;
    paused = false;
    say(what + " rebuilt in " + ofToString(buildSeconds, 2) + " s, swapped in " +
        ofToString(secondsSince(t0) * 1000, 0) + " ms (version " + std::to_string(current.number) +
        ")");
  }

  void retireApp() {
    if (!app) return;
    std::string why;
    call(
        "exit", [&] { app->exit(); }, why);
    // A stream set up with this app calls into it from the sound thread; closing the device
    // waits for that thread. The new version's setup sets up its own.
    ofSoundStreamClose();
    ofBaseApp* old = app;
    app = nullptr;
    // Its destructor is the module's code too.
    guarded(
        "the old version's destructor", [&] { delete old; }, why);
  }

  bool startApp(std::string& why) {
    paramMark = ofParameterGroupMark();
    app = instantiate(current, why);
    if (!app) return false;
    if (!call(
            "setup", [&] { app->setup(); }, why))
      return false;
    restore(kept);
    return true;
  }

  void rollBack(const std::string& why) {
    const std::string message = "version " + std::to_string(current.number) + ": " + why +
                                "; back to version " + std::to_string(previous.number);
    say(message);
    errors = {message};
    // Deleted if its destructor can; otherwise left, as nothing of it can be trusted.
    if (app) {
      ofBaseApp* crashed = app;
      app = nullptr;
      std::string ignored;
      guarded(
          "the crashed version's destructor", [&] { delete crashed; }, ignored);
    }
    Version failed = current;
    current = previous;
    previous = Version();
    std::string again;
    if (!startApp(again)) {
      pause("the previous version failed too: " + again);
    } else {
      paused = false;
    }
    probation = false;
    if (failed.handle) ::dlclose(failed.handle);
  }

  void endProbation() {
    probation = false;
    if (previous.handle) ::dlclose(previous.handle);
    previous = Version();
  }

  void fail(const std::string& why) {
    if (probation && previous.handle) {
      rollBack(why);
    } else {
      pause(why);
    }
  }

  void pause(const std::string& why) {
    paused = true;
    app = nullptr;
    errors = {why + "; waiting for the next good build"};
    say(errors[0]);
  }

  bool call(const char* what, const std::function<void()>& f, std::string& why) {
    app->mouseX = mouseX;
    app->mouseY = mouseY;
    return guarded(what, f, why);
  }

  void forward(const std::function<void()>& f) {
    if (!app || paused) return;
    std::string why;
    if (!call("an event handler", f, why)) fail(why);
  }

  // The errors over the picture, until the next good build.
  void drawMessages() {
    if (errors.empty()) return;
    ofPushStyle();
    ofFill();
    ofSetColor(ofColor(170, 0, 0));
    const float h = 8 + 14.0f * static_cast<float>(errors.size());
    ofRect(0, 0, static_cast<float>(ofGetWidth()), h);
    ofSetColor(ofColor(255, 255, 255));
    for (size_t i = 0; i < errors.size(); i++)
      ofDrawBitmapString(errors[i], 6, 16 + 14.0f * static_cast<float>(i));
    ofPopStyle();
  }

  ofLiveOptions opt;
  std::string src, buildDir, keepDir;
  SourceWatch watch;
  int versions = 0;
  Version current, previous;  // previous: kept loaded until current has drawn
  ofBaseApp* app = nullptr;
  uint64_t paramMark = 0;  // groups made after it are the current app's
  Kept kept;
  bool probation = false;  // current is new: a crash now brings previous back
  int probationFrames = 0;
  bool paused = false;  // the sketch crashed outside probation: nothing runs it
  std::vector<std::string> errors;

  std::vector<std::string> changedNames;  // saved since the last build started
  std::vector<std::string> buildNames;    // what the running build was started for
  Clock::time_point buildStart;
  std::thread worker;
  std::mutex buildLock;  // the fields below, shared with the worker
  bool building = false, buildDone = false, buildOk = false, again = false;
  std::string buildLog;
};

}  // namespace

int ofRunLive(const ofLiveOptions& options) {
  static ofAppGlutWindow window;
  hostWindow = &window;
  installCrashHandlers();
  startWatchdog();
  const fs::path data = fs::path(options.sketchDir) / "data";
  ofSetDataPathRoot(fs::is_directory(data) ? data.string() : options.sketchDir);
  host = new Host(options);
  if (!host->prepare() || !host->start()) return 1;
  if (!windowOpen) {
    std::fprintf(stderr, "toolkit-live: the sketch's main() opened no window\n");
    return 1;
  }
  ofRunApp(host);
  return 0;
}
