// The allocator settings a program gets at start-up, seen from a child
// process with a chosen environment: applied when the user sets none,
// and the user's own settings left in force when they do.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs the probe with the caller's environment minus every allocator
// setting, plus `extra` ("NAME=value"); returns its one line of output.
std::string probe(const char* mode, const char* extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "MALLOC_", 7) == 0 || std::strncmp(*e, "GLIBC_TUNABLES=", 15) == 0)
      continue;
    env.emplace_back(*e);
  }
  if (*extra) env.emplace_back(extra);
  std::vector<char*> envp;
  for (std::string& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);

  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  char path[] = ALLOC_PROBE_PATH;
  char modeArg[16];
  std::snprintf(modeArg, sizeof modeArg, "%s", mode);
  char* argv[] = {path, modeArg, nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, path, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  if (rc != 0) return "spawn failed";
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "probe failed: " + out;
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(UNDER_ASAN)
#define SKIP_UNDER_SANITIZERS() GTEST_SKIP() << "the sanitizers' allocator has no such settings"
#else
#define SKIP_UNDER_SANITIZERS() (void)0
#endif

constexpr const char* kTuned = "applied=1 trimmed=0 large_on_heap=1";

struct Case {
  const char* env;       // the user's environment, "" for none
  const char* expected;  // the probe's line
};

TEST(AllocatorTuning, AppliedUnlessTheUsersEnvironmentTunesTheAllocator) {
  SKIP_UNDER_SANITIZERS();
  const Case cases[] = {
      {"", kTuned},
      // Tunables of other parts of the C library are not the allocator's.
      {"GLIBC_TUNABLES=glibc.cpu.x86_rep_movsb_threshold=4096", kTuned},
      // The user's thresholds, glibc's defaults here, stay in force: the
      // freed top is trimmed and a large block gets a mapping of its own.
      {"MALLOC_TRIM_THRESHOLD_=131072", "applied=0 trimmed=1 large_on_heap=0"},
      {"GLIBC_TUNABLES=glibc.malloc.trim_threshold=131072", "applied=0 trimmed=1 large_on_heap=0"},
      {"GLIBC_TUNABLES=glibc.malloc.mmap_threshold=131072:glibc.malloc.trim_threshold=131072",
       "applied=0 trimmed=1 large_on_heap=0"},
      // Any setting of the user's leaves the whole allocator to them.
      {"MALLOC_ARENA_MAX=2", "applied=0 trimmed=1 large_on_heap=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env);
    EXPECT_EQ(probe("direct", c.env), c.expected);
  }
}

// The way a program gets it: by opening its window.
TEST(AllocatorTuning, OpeningTheWindowAppliesIt) {
  SKIP_UNDER_SANITIZERS();
  EXPECT_EQ(probe("window", ""), kTuned);
  EXPECT_EQ(probe("window", "MALLOC_TRIM_THRESHOLD_=131072"),
            "applied=0 trimmed=1 large_on_heap=0");
}

}  // namespace
