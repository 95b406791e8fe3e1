/*
 * Tests ofParameter values, ofParameterGroup nesting and the group's JSON save and load, checking
 * the log text captured from standard output. logOf lowers the threshold to NOTICE for one call
 * and sets it back to WARNING, and lines counts newlines to confirm that each problem logs one
 * line. File tests use TempDir, which makes a fresh folder for each test and deletes it
 * afterwards. Two tests change process-wide state (folder permissions, the file-size limit and the
 * SIGXFSZ handler) and set it back before their later checks.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ofParameter.h"
#include "ofUtils.h"

namespace {

// Runs fn and returns what it logged (the log prints on standard output).
template <typename F>
std::string logOf(F fn) {
  // NOTICE, so that notices such as the one for a missing file are captured too.
  ofSetLogLevel(OF_LOG_NOTICE);
  testing::internal::CaptureStdout();
  fn();
  std::fflush(stdout);
  std::string out = testing::internal::GetCapturedStdout();
  ofSetLogLevel(OF_LOG_WARNING);
  return out;
}

int lines(const std::string& s) {
  int n = 0;
  // Counts newline characters, so a message without a trailing newline counts as zero.
  for (char c : s) n += c == '\n';
  return n;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/params-XXXXXX";
    // mkdtemp rewrites the XXXXXX in tmpl in place, and dir copies the result before tmpl goes out
    // of scope.
    dir = mkdtemp(tmpl);
  }
  // (void)! discards system's result without an unused-result warning.
  void TearDown() override { (void)!std::system(("rm -rf " + dir).c_str()); }
  std::string dir;
};

// Takes a plain float, so passing a parameter exercises its implicit conversion to its value.
float takesFloat(float f) { return f; }

TEST(Parameter, ReadsAsItsValueAndClampsEverySet) {
  ofParameter<float> radius{"radius", 40, 1, 200};
  EXPECT_FLOAT_EQ(takesFloat(radius), 40);
  // 500 clamps to the maximum of 200, and −3 to the minimum of 1.
  radius = 500;
  EXPECT_FLOAT_EQ(radius.get(), 200);
  radius.set(-3);
  EXPECT_FLOAT_EQ(radius, 1);
  EXPECT_EQ(radius.getName(), "radius");
  EXPECT_FLOAT_EQ(radius.getMin(), 1);
  EXPECT_FLOAT_EQ(radius.getMax(), 200);
  // 99 is already clamped to the maximum of 10 by the constructor.
  ofParameter<int> count{"count", 99, 0, 10};  // clamped at construction too
  EXPECT_EQ(count.get(), 10);
  // Clamps each component on its own: x goes from 5 to 1, y from −5 to 0, and z stays at 0.5.
  ofParameter<ofPoint> pos{"pos", {5, -5, 0.5f}, {0, 0, 0}, {1, 1, 1}};
  EXPECT_FLOAT_EQ(pos->x, 1);
  EXPECT_FLOAT_EQ(pos->y, 0);
  EXPECT_FLOAT_EQ(pos->z, 0.5f);
}

TEST(Parameter, CopiesShareOneValue) {
  ofParameter<float> a{"a", 1, 0, 10};
  // A copy refers to the same value, so setting b changes a. A group's member reached by name is
  // shared in the same way.
  ofParameter<float> b = a;
  b = 7;
  EXPECT_FLOAT_EQ(a, 7);
  ofParameterGroup g("g");
  g.add(a);
  g.get<float>("a")->set(3);
  EXPECT_FLOAT_EQ(a, 3);
}

TEST(Parameter, NanKeepsTheValueAndMinAboveMaxIsSwappedWithOneWarningEach) {
  ofParameter<float> f{"f", 2, 0, 5};
  // NaN is rejected: the value stays 2, and one warning names "f" in quotes.
  const std::string nan = logOf([&] { f = std::nanf(""); });
  EXPECT_FLOAT_EQ(f, 2);
  EXPECT_EQ(lines(nan), 1);
  EXPECT_NE(nan.find("\"f\""), std::string::npos) << nan;
  std::string swapped = logOf([&] {
    // A minimum of 10 and a maximum of 0 are swapped to 0..10, and 3 stays in range.
    ofParameter<int> i{"i", 3, 10, 0};
    EXPECT_EQ(i.getMin(), 0);
    EXPECT_EQ(i.getMax(), 10);
    EXPECT_EQ(i.get(), 3);
  });
  EXPECT_EQ(lines(swapped), 1);
  EXPECT_NE(swapped.find("OF_WARNING"), std::string::npos);
}

TEST(Parameter, ListenersRunAfterChangesOnlyWhileTheirHandleLives) {
  ofParameter<int> p{"p", 0, 0, 100};
  std::vector<int> seen;
  {
    ofEventListener l = p.addListener([&](const int& v) {
      EXPECT_EQ(p.get(), v);  // already changed when called
      seen.push_back(v);
    });
    p = 5;
    p = 5;    // same value: not called
    p = 500;  // clamped to 100
    // Moving the handle keeps the subscription: the listener still runs for 6, and it stops only
    // when moved is destroyed at the block's end.
    ofEventListener moved = std::move(l);
    p = 6;
  }
  p = 7;  // handle gone
  EXPECT_EQ(seen, (std::vector<int>{5, 100, 6}));

  ofEventListener outlives;
  {
    ofParameter<std::string> s{"s", "x"};
    outlives = s.addListener([](const std::string&) {});
  }
  outlives.unsubscribe();  // the parameter is gone: harmless
}

TEST(ParameterGroup, NestsCountsDirectMembersAndWarnsOnceOnADuplicateName) {
  ofParameter<float> a{"a", 1, 0, 2};
  ofParameter<bool> b{"b", true};
  ofParameter<float> a2{"a", 1.5f, 0, 2};
  ofParameterGroup inner("inner");
  inner.add(b);
  ofParameterGroup g("g");
  // a2 shares a's name. It is still added (size 3) with one warning. Lookup by name returns the
  // first match, indexes follow the order of adding, and an index past the end gives nullptr.
  std::string log = logOf([&] { g.add(a, inner, a2); });
  EXPECT_EQ(lines(log), 1);
  EXPECT_NE(log.find("\"a\""), std::string::npos) << log;
  EXPECT_EQ(g.size(), 3u);
  EXPECT_EQ(g.getName(), "g");
  EXPECT_EQ(g[1]->kind(), OF_PARAMETER_GROUP);
  // The cast is valid because index 2 holds a2.
  EXPECT_FLOAT_EQ(static_cast<ofParameter<float>*>(g[2])->get(), 1.5f);
  EXPECT_FLOAT_EQ(g.get<float>("a")->get(), 1);
  EXPECT_EQ(g.get<int>("a"), nullptr);  // wrong type
  EXPECT_EQ(g[3], nullptr);
}

using ParameterFiles = TempDir;

TEST_F(ParameterFiles, SaveAndLoadRoundTripEveryKindAndNonAsciiNames) {
  ofParameter<float> f{"fall speed", 0.25f, 0, 1};
  ofParameter<int> i{"count", 12, 0, 100};
  ofParameter<bool> b{"trails", false};
  ofParameter<ofColor> c{"colour", ofColor(10, 20, 30, 40)};
  ofParameter<ofPoint> p{"centre", {1, 2, 3}, {-10, -10, -10}, {10, 10, 10}};
  ofParameter<std::string> s{"título", "héllo \"world\""};
  ofParameterGroup inner("größe");
  inner.add(i, s);
  ofParameterGroup g("sketch");
  g.add(f, b, c, p, inner);
  const std::string path = dir + "/settings.json";
  ASSERT_TRUE(g.save(path));
  // Matches the exact saved layout: the colour is an array of floats, indented six spaces.
  EXPECT_NE(readFile(path).find("\"colour\": [\n      10.0,"), std::string::npos) << readFile(path);

  // Changes every value, so that the load has to restore each of them.
  f = 1;
  i = 0;
  b = true;
  c = ofColor(0);
  p = ofPoint(0, 0, 0);
  s = "";
  // A clean load logs nothing at all.
  EXPECT_EQ(logOf([&] { EXPECT_TRUE(g.load(path)); }), "");
  EXPECT_FLOAT_EQ(f, 0.25f);
  EXPECT_EQ(i.get(), 12);
  EXPECT_FALSE(b.get());
  EXPECT_TRUE(c.get() == ofColor(10, 20, 30, 40));
  EXPECT_FLOAT_EQ(p->z, 3);
  EXPECT_EQ(s.get(), "héllo \"world\"");
  // After a successful save, no .tmp file is left beside the target.
  EXPECT_EQ(access((path + ".tmp").c_str(), F_OK), -1);
}

TEST_F(ParameterFiles, LoadSkipsUnknownAndWrongTypesClampsAndRoundsWithOneWarningEach) {
  ofParameter<float> f{"f", 0.5f, 0, 1};
  ofParameter<int> n{"n", 1, 0, 10};
  ofParameter<bool> b{"b", false};
  ofParameter<ofColor> c{"c", ofColor(1, 2, 3)};
  ofParameterGroup g("g");
  g.add(f, n, b, c);
  const std::string path = dir + "/s.json";
  // f's 7 clamps to 1 with a warning, and n's 2.6 rounds to 3 without one. b's string and c's
  // two-element array are the wrong types, so they are skipped with a warning each, and zzz is
  // unknown. That makes four lines in all.
  writeFile(path, R"({"g": {"f": 7, "n": 2.6, "b": "yes", "c": [1, 2], "zzz": 1}})");
  const std::string log = logOf([&] { EXPECT_TRUE(g.load(path)); });
  EXPECT_EQ(lines(log), 4) << log;
  for (const char* key : {"\"f\"", "\"b\"", "\"c\"", "\"zzz\""})
    EXPECT_NE(log.find(key), std::string::npos) << key << " in " << log;
  EXPECT_FLOAT_EQ(f, 1);
  EXPECT_EQ(n.get(), 3);
  EXPECT_FALSE(b.get());
  EXPECT_TRUE(c.get() == ofColor(1, 2, 3));
}

TEST_F(ParameterFiles, BadFilesChangeNothingWithOneLineEach) {
  ofParameter<float> f{"f", 0.5f, 0, 1};
  ofParameterGroup g("g");
  g.add(f);
  struct Case {
    const char* name;
    std::string content;  // empty: not written
    const char* level;
    bool ok;
  };
  // 1000 nested arrays must be refused with an error. f stays 0.5 even though a valid 0.1 for f
  // comes earlier in the same object.
  const std::string deep = std::string(1000, '[') + std::string(1000, ']');
  const std::string deepObj = "{\"g\": {\"f\": 0.1, \"x\": " + deep + "}}";
  // A missing file logs a NOTICE, not an error; every other case logs an OF_ERROR.
  const Case cases[] = {
      {"missing.json", "", "OF_NOTICE", false},
      {"broken.json", R"({"g": {"f": 0.1,)", "OF_ERROR", false},
      {"deep.json", deepObj, "OF_ERROR", false},
      {"array.json", "[1, 2]", "OF_ERROR", false},
  };
  for (const Case& c : cases) {
    const std::string path = dir + "/" + c.name;
    if (!c.content.empty()) writeFile(path, c.content);
    const std::string log = logOf([&] { EXPECT_EQ(g.load(path), c.ok) << c.name; });
    EXPECT_EQ(lines(log), 1) << c.name << ": " << log;
    // rfind(level, 0) can only match at position 0, so the one line must start with the level
    // prefix.
    EXPECT_EQ(log.rfind(c.level, 0), 0u) << c.name << ": " << log;
    EXPECT_FLOAT_EQ(f, 0.5f) << c.name;
  }
  // A directory, and a file over 16 MB (sparse: no disk used).
  std::string log = logOf([&] { EXPECT_FALSE(g.load(dir)); });
  EXPECT_EQ(lines(log), 1);
  EXPECT_EQ(log.rfind("OF_ERROR", 0), 0u) << log;
  const std::string big = dir + "/big.json";
  // The comma expression writes "{" first and then yields big. truncate then extends the file to
  // 100 << 20 bytes (100 MB) as a hole, and load must refuse it because of its size.
  ASSERT_EQ(truncate((writeFile(big, "{"), big).c_str(), 100ll << 20), 0);
  log = logOf([&] { EXPECT_FALSE(g.load(big)); });
  EXPECT_NE(log.find("16 MB"), std::string::npos) << log;
  EXPECT_FLOAT_EQ(f, 0.5f);
}

TEST_F(ParameterFiles, SaveIntoAnUnwritableFolderKeepsTheOldFileAndAStaleTempIsReplaced) {
  ofParameter<float> f{"f", 0.5f, 0, 1};
  ofParameterGroup g("g");
  g.add(f);
  const std::string path = dir + "/s.json";
  writeFile(path + ".tmp", "half a fi");  // left by a save that was cut short
  ASSERT_TRUE(g.save(path));
  EXPECT_EQ(access((path + ".tmp").c_str(), F_OK), -1);
  const std::string before = readFile(path);

  f = 0.75f;
  std::string log;
  // Root ignores folder permissions, so the read-only check is skipped for root. Mode 0500 removes
  // write permission, so no file can be created in the folder, and 0700 gives it back so TearDown
  // can delete the folder.
  if (getuid() != 0) {
    chmod(dir.c_str(), 0500);
    log = logOf([&] { EXPECT_FALSE(g.save(path)); });
    chmod(dir.c_str(), 0700);
    EXPECT_EQ(readFile(path), before);
  }
  log = logOf([&] { EXPECT_FALSE(g.save(dir + "/no/such/folder/s.json")); });
  EXPECT_EQ(lines(log), 1);
  EXPECT_NE(log.find("ofParameterGroup::save"), std::string::npos) << log;
}

TEST_F(ParameterFiles, ASaveCutShortByAFullDiskKeepsTheOldFileWhole) {
  // A file size limit fails the write part-way, as a full disk does.
  ofParameter<std::string> text{"text", std::string(4000, 'x')};
  ofParameterGroup g("g");
  g.add(text);
  const std::string path = dir + "/s.json";
  writeFile(path, "{\"g\": {\"text\": \"old\"}}\n");
  const std::string before = readFile(path);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 1000;
  // Passing RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignored, the signal
  // lets the write fail with an error instead. The 1000-byte limit is below the 4000-character
  // string, so the write stops part-way.
  void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string log;
  bool saved = true;
  log = logOf([&] { saved = g.save(path); });
  // The old limit and handler come back before the later save, which needs room to succeed.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
  EXPECT_EQ(lines(log), 1) << log;
  EXPECT_EQ(readFile(path), before);
  EXPECT_EQ(access((path + ".tmp").c_str(), F_OK), -1);
  EXPECT_TRUE(g.save(path));  // room again: saved whole
  EXPECT_NE(readFile(path).find(std::string(4000, 'x')), std::string::npos);
}

}  // namespace
