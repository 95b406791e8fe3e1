// Arbitrary bytes as a settings file through ofParameterGroup::load. A load
// that fails changes nothing; one that succeeds leaves every value in its
// range; whatever was loaded saves and loads back to the same values.

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ofParameter.h"
#include "ofUtils.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz_settings: %s\n", what);
  std::abort();
}

// A fixed tree of ranged parameters, with the title and one float one group down so the loader
// must descend. A fresh instance holds the defaults, which is what a failed load is compared
// against.
struct Params {
  ofParameter<float> f{"f", 0.5f, 0, 1};
  ofParameter<int> n{"n", 3, -5, 50};
  ofParameter<bool> b{"b", true};
  ofParameter<ofColor> c{"colour", ofColor(1, 2, 3, 4)};
  ofParameter<ofPoint> p{"p", {1, 2, 3}, {-10, -10, -10}, {10, 10, 10}};
  ofParameter<std::string> s{"title", "x"};
  ofParameter<float> inner{"inner value", 2, -3, 3};
  ofParameterGroup nested{"nested"};
  ofParameterGroup group{"settings"};
  Params() {
    nested.add(inner, s);
    group.add(f, n, b, c, p, nested);
  }
};

// Numbers and flags, in a fixed order; strings are left out (invalid UTF-8 is
// replaced on save, on purpose).
std::string snapshot(const Params& q) {
  // Room for eleven hex-float values; snprintf truncates rather than overruns if they ever need
  // more.
  char buf[512];
  const ofColor& c = q.c.get();
  // %a prints each value exactly, so two snapshots match only when every number is bit-for-bit
  // equal.
  std::snprintf(buf, sizeof(buf), "%a %d %d %a %a %a %a %a %a %a %a", q.f.get(), q.n.get(),
                q.b.get() ? 1 : 0, c.r, c.g, c.b, c.a, q.p->x, q.p->y, q.p->z, q.inner.get());
  return buf;
}

void checkRanges(const Params& q) {
  // Written as negated ranges so that a NaN, which fails every comparison, is reported too.
  if (!(q.f >= 0 && q.f <= 1) || q.n < -5 || q.n > 50 || !(q.inner >= -3 && q.inner <= 3))
    fail("a number outside its range");
  for (float v : {q.p->x, q.p->y, q.p->z})
    if (!(v >= -10 && v <= 10)) fail("a point outside its range");
  const ofColor& c = q.c.get();
  for (float v : {c.r, c.g, c.b, c.a})
    if (!(v >= 0 && v <= 255)) fail("a colour channel outside 0-255");
}

// "in" and "out" name two files in one folder made on the first call and kept for the whole run;
// only the first letter is looked at, so "out" gives index 1 and anything else index 0.
const std::string& path(const char* suffix) {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/fuzz-settings-XXXXXX";
    if (!mkdtemp(tmpl)) fail("no temporary folder");
    return std::string(tmpl);
  }();
  static std::string paths[2] = {dir + "/in.json", dir + "/out.json"};
  return paths[suffix[0] == 'o'];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ofSetLogLevel(OF_LOG_SILENT);
  FILE* f = std::fopen(path("in").c_str(), "wb");
  if (!f) fail("cannot write the input file");
  // Empty input skips the write and leaves an empty file to load.
  if (size && std::fwrite(data, 1, size, f) != size) fail("short write");
  std::fclose(f);

  Params q;
  const std::string before = snapshot(q);
  const std::string titleBefore = q.s.get();
  // Both snapshots are taken before the load, so any change a failing load makes is caught.
  if (!q.group.load(path("in"))) {
    if (snapshot(q) != before || q.s.get() != titleBefore) fail("a failed load changed a value");
    return 0;
  }
  checkRanges(q);

  if (!q.group.save(path("out"))) fail("what was loaded does not save");
  Params back;
  if (!back.group.load(path("out"))) fail("a saved file does not load");
  if (snapshot(back) != snapshot(q)) fail("save and load do not round-trip");
  // The save must leave no "out.json.tmp" beside the file it wrote.
  if (access((path("out") + ".tmp").c_str(), F_OK) == 0) fail("a temporary file was left");
  return 0;
}
