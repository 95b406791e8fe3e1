// File watching on Linux: inotify on each watched file's folder, or modification times.

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <set>

#include "ofFileWatcher.h"

namespace {

long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// What the fallback compares: a file's modification time, or its absence.
struct Stamp {
  bool exists = false;
  struct timespec mtime = {0, 0};
  bool operator!=(const Stamp& o) const {
    return exists != o.exists || mtime.tv_sec != o.mtime.tv_sec || mtime.tv_nsec != o.mtime.tv_nsec;
  }
};

Stamp stampOf(const std::string& path) {
  Stamp s;
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) {
    s.exists = true;
    s.mtime = info.st_mtim;
  }
  return s;
}

// The regular files directly in a folder, with their stamps.
std::map<std::string, Stamp> scanFolder(const std::string& folder) {
  std::map<std::string, Stamp> files;
  DIR* d = ::opendir(folder.c_str());
  if (!d) return files;
  while (const struct dirent* e = ::readdir(d)) {
    if (e->d_name[0] == '.' && (!e->d_name[1] || (e->d_name[1] == '.' && !e->d_name[2]))) continue;
    files[e->d_name] = stampOf(folder + "/" + e->d_name);
  }
  ::closedir(d);
  return files;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

struct ofFileWatcher::Impl {
  // One inotify watch a folder; it serves the whole folder, single files in it, or both.
  struct Folder {
    std::string path;                          // as the caller gave it, without a trailing slash
    bool whole = false;                        // every file in it is watched
    std::map<std::string, std::string> files;  // name -> path as given, for single files
    std::map<std::string, Stamp> seen;         // the fallback's last scan of a whole folder
  };

  bool inotifyOff = false;                  // asked for modification times only
  int fd = -1;                              // the inotify instance, or -1
  std::map<int, Folder> byWatch;            // inotify watch descriptor -> folder
  std::map<std::string, int> watchOf;       // folder path -> its watch descriptor, or a key < 0
  int nextFallbackKey = -1;                 // keys for folders watched by modification times
  std::map<std::string, Stamp> fileStamps;  // the fallback's last look at single files
  long long lastScanMs = 0;                 // when the fallback last looked

  Folder* folderFor(const std::string& folderPath, std::string* why) {
    const auto known = watchOf.find(folderPath);
    if (known != watchOf.end()) return &byWatch[known->second];
    struct stat info;
    if (::stat(folderPath.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      if (why) *why = folderPath + " is no folder that can be watched";
      return nullptr;
    }
    int key = -1;
    if (fd >= 0) {
      // Editors save in place or by renaming a new file over the old one.
      key = inotify_add_watch(fd, folderPath.c_str(),
                              IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE);
      if (key < 0 && errno != ENOSPC) {
        if (why) *why = folderPath + ": " + std::strerror(errno);
        return nullptr;
      }
    }
    // Out of inotify watches: this folder by modification times.
    if (key < 0) key = nextFallbackKey--;
    watchOf[folderPath] = key;
    Folder& f = byWatch[key];
    f.path = folderPath;
    return &f;
  }

  static void add(std::vector<std::string>& out, std::set<std::string>& once,
                  const std::string& path) {
    if (once.insert(path).second) out.push_back(path);
  }

  void readEvents(std::vector<std::string>& out, std::set<std::string>& once) {
    alignas(struct inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
        const auto it = byWatch.find(event->wd);
        if (it == byWatch.end() || event->len == 0 || (event->mask & IN_ISDIR)) continue;
        const Folder& f = it->second;
        const std::string name = event->name;
        // A new file is reported once it is written and closed, not as it appears empty.
        const bool created = (event->mask & IN_CREATE) != 0;
        const auto single = f.files.find(name);
        if (single != f.files.end() && !created && !(event->mask & (IN_DELETE | IN_MOVED_FROM)))
          add(out, once, single->second);
        if (f.whole && !created) add(out, once, f.path + "/" + name);
      }
    }
  }

  void compareStamps(std::vector<std::string>& out, std::set<std::string>& once) {
    for (auto& [key, f] : byWatch) {
      if (fd >= 0 && key >= 0) continue;  // inotify has this one
      for (const auto& [name, path] : f.files) {
        const Stamp now = stampOf(path);
        Stamp& before = fileStamps[path];
        if (now != before) {
          before = now;
          // A file that went away is no change to act on until it is back.
          if (now.exists) add(out, once, path);
        }
      }
      if (!f.whole) continue;
      std::map<std::string, Stamp> now = scanFolder(f.path);
      for (const auto& [name, stamp] : now) {
        const auto before = f.seen.find(name);
        if (before == f.seen.end() || before->second != stamp) add(out, once, f.path + "/" + name);
      }
      for (const auto& [name, stamp] : f.seen)
        if (!now.count(name)) add(out, once, f.path + "/" + name);
      f.seen = std::move(now);
    }
  }
};

ofFileWatcher::ofFileWatcher(bool modificationTimesOnly) : impl(new Impl) {
  impl->inotifyOff = modificationTimesOnly;
  if (!modificationTimesOnly) impl->fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
}

ofFileWatcher::~ofFileWatcher() {
  if (impl->fd >= 0) ::close(impl->fd);
}

bool ofFileWatcher::watchFile(const std::string& path, std::string* why) {
  Impl::Folder* f = impl->folderFor(folderOf(path), why);
  if (!f) return false;
  f->files[nameOf(path)] = path;
  impl->fileStamps[path] = stampOf(path);
  return true;
}

bool ofFileWatcher::watchFolder(const std::string& path, std::string* why) {
  const std::string folder = withoutTrailingSlash(path);
  Impl::Folder* f = impl->folderFor(folder, why);
  if (!f) return false;
  if (!f->whole) f->seen = scanFolder(folder);
  f->whole = true;
  return true;
}

void ofFileWatcher::clear() {
  for (const auto& entry : impl->byWatch)
    if (entry.first >= 0) inotify_rm_watch(impl->fd, entry.first);
  impl->byWatch.clear();
  impl->watchOf.clear();
  impl->fileStamps.clear();
  impl->nextFallbackKey = -1;
}

std::vector<std::string> ofFileWatcher::poll() {
  std::vector<std::string> changed;
  std::set<std::string> once;
  if (impl->fd >= 0) impl->readEvents(changed, once);
  bool anyByTimes = false;
  for (const auto& entry : impl->byWatch)
    anyByTimes = anyByTimes || impl->fd < 0 || entry.first < 0;
  if (anyByTimes) {
    // Every stat is a system call: at most four looks a second.
    const long long now = nowMs();
    if (now - impl->lastScanMs >= 250) {
      impl->lastScanMs = now;
      impl->compareStamps(changed, once);
    }
  }
  return changed;
}

bool ofFileWatcher::usesInotify() const { return impl->fd >= 0; }
