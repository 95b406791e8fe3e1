#pragma once

/// @file
/// Watching files and folders for changes, polled from the drawing thread; not installed.

#include <memory>
#include <string>
#include <vector>

/// Tells which watched files changed since it was last asked. It uses inotify, and falls back
/// to comparing modification times (at most every 250 ms) where inotify is missing or out of
/// watches. A change is a file written and closed, or a file renamed over the old one (how
/// most editors save); in a watched folder also a file created, renamed in or out, or
/// removed. Nothing runs in the background: poll() reads what the kernel queued, so call it
/// once a frame from the drawing thread. Not thread-safe; one watcher a user.
class ofFileWatcher {
 public:
  /// A watcher on inotify; with @p modificationTimesOnly, on modification times alone (for
  /// file systems inotify does not see, such as network mounts).
  explicit ofFileWatcher(bool modificationTimesOnly = false);
  ~ofFileWatcher();
  ofFileWatcher(const ofFileWatcher&) = delete;
  ofFileWatcher& operator=(const ofFileWatcher&) = delete;

  /// Watches the file @p path, which need not exist yet (its folder must). False, with the
  /// reason in @p why, when its folder cannot be watched; this layer logs nothing itself.
  bool watchFile(const std::string& path, std::string* why = nullptr);
  /// Watches every file directly in the folder @p path (not in its subfolders). False, with
  /// the reason in @p why, when it is no folder that can be read.
  bool watchFolder(const std::string& path, std::string* why = nullptr);
  /// Forgets every watch.
  void clear();

  /// The watched paths that changed since the last call, each once, in the order first seen:
  /// a watched file as it was given, a file of a watched folder as the folder's path, '/', and
  /// its name. Empty when nothing changed.
  std::vector<std::string> poll();

  /// Whether changes come from inotify (false: from modification times).
  bool usesInotify() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};
