// The file watcher, on inotify and on modification times: saves in place and by
// rename are seen once, a watched folder reports its files by path, nothing
// changed is nothing reported, and a folder that is not there is refused.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ofFileWatcher.h"

namespace {

void write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Polls until something is reported or five seconds pass; the fallback looks
// only every 250 ms.
std::vector<std::string> waitForChanges(ofFileWatcher& watcher) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::vector<std::string> changed;
  while (changed.empty() && std::chrono::steady_clock::now() < end) {
    changed = watcher.poll();
    if (changed.empty()) usleep(10000);
  }
  return changed;
}

class FileWatcher : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/watcher-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    const std::string cmd = "rm -rf '" + dir + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string dir;
};

TEST_P(FileWatcher, SavesInPlaceAndByRenameAreSeenOnce) {
  ofFileWatcher watcher(GetParam());
  EXPECT_EQ(watcher.usesInotify(), !GetParam());
  const std::string shader = dir + "/a.frag";
  write(shader, "one");
  write(dir + "/other.txt", "x");
  ASSERT_TRUE(watcher.watchFile(shader));
  EXPECT_TRUE(watcher.poll().empty());

  // The fallback compares times of nanoseconds; a new time is all it needs.
  usleep(GetParam() ? 20000 : 0);
  write(shader, "two");
  write(dir + "/other.txt", "y");  // not watched
  EXPECT_EQ(waitForChanges(watcher), std::vector<std::string>{shader});
  EXPECT_TRUE(watcher.poll().empty());

  usleep(GetParam() ? 20000 : 0);
  write(dir + "/a.frag.tmp", "three");
  ASSERT_EQ(std::rename((dir + "/a.frag.tmp").c_str(), shader.c_str()), 0);
  EXPECT_EQ(waitForChanges(watcher), std::vector<std::string>{shader});
}

TEST_P(FileWatcher, AFolderReportsItsFilesByPath) {
  ofFileWatcher watcher(GetParam());
  write(dir + "/old.cpp", "old");
  ASSERT_TRUE(watcher.watchFolder(dir + "/"));
  write(dir + "/new.cpp", "new");
  EXPECT_EQ(waitForChanges(watcher), std::vector<std::string>{dir + "/new.cpp"});
  ASSERT_EQ(std::remove((dir + "/old.cpp").c_str()), 0);
  EXPECT_EQ(waitForChanges(watcher), std::vector<std::string>{dir + "/old.cpp"});

  watcher.clear();
  write(dir + "/new.cpp", "again");
  usleep(300000);  // past the fallback's interval: it would have looked by now
  EXPECT_TRUE(watcher.poll().empty());
}

TEST_P(FileWatcher, WhatCannotBeWatchedIsRefusedWithTheReason) {
  ofFileWatcher watcher(GetParam());
  std::string why;
  EXPECT_FALSE(watcher.watchFolder(dir + "/missing", &why));
  EXPECT_NE(why.find(dir + "/missing"), std::string::npos) << why;
  why.clear();
  EXPECT_FALSE(watcher.watchFile(dir + "/missing/a.frag", &why));
  EXPECT_FALSE(why.empty());
  // A file that does not exist yet, in a folder that does, is watched.
  EXPECT_TRUE(watcher.watchFile(dir + "/later.frag"));
  write(dir + "/later.frag", "made");
  EXPECT_EQ(waitForChanges(watcher), std::vector<std::string>{dir + "/later.frag"});
}

INSTANTIATE_TEST_SUITE_P(Both, FileWatcher, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "ModificationTimes" : "Inotify";
                         });

}  // namespace
