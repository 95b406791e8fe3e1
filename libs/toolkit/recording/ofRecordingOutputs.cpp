// The recording's outputs: numbered PNG frames, a video through an ffmpeg
// process, and the sound track written beside it and muxed in at the end. The
// session (ofRecording.cpp) decides when; these decide how.

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sndfile.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ofRecordingDetail.h"
#include "ofSoundDetail.h"
#include "ofUtils.h"

extern char** environ;

namespace ofRecordingDetail {

// Makes the folder of `path` and those above it; false with errno set.
bool makeParents(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return true;
  const std::string dir = path.substr(0, slash);
  struct stat st;
  if (stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  if (!makeParents(dir)) return false;
  return mkdir(dir.c_str(), 0777) == 0 || errno == EEXIST;
}

bool onPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool endsWith(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; i++) {
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
  }
  return true;
}

}  // namespace ofRecordingDetail

namespace {

using ofRecordingDetail::endsWith;

// Numbered PNG files, written under a temporary name and renamed once whole.
class PngFrames : public ofRecordingDetail::Sink {
 public:
  PngFrames(std::string head, int digits, std::string tail)
      : head_(std::move(head)), digits_(digits), tail_(std::move(tail)) {}

  bool open(int width, int height, int, std::string&) override {
    width_ = width;
    height_ = height;
    return true;
  }

  bool write(const unsigned char* px, long index, std::string& why) override {
    char number[32];
    std::snprintf(number, sizeof number, "%0*ld", digits_, index);
    const std::string path = head_ + number + tail_;
    const std::string part = path + ".part";
    FILE* file = std::fopen(part.c_str(), "wb");
    if (!file) {
      why = "cannot write " + part + ": " + std::strerror(errno);
      return false;
    }
    const bool ok = encode(file, px);
    const bool closed = std::fclose(file) == 0;
    if (!ok || !closed || std::rename(part.c_str(), path.c_str()) != 0) {
      why = "cannot write " + path + ": " + std::strerror(errno ? errno : EIO);
      std::remove(part.c_str());
      return false;
    }
    return true;
  }

  bool close(std::string&) override { return true; }

 private:
  bool encode(FILE* file, const unsigned char* px) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
      png_destroy_write_struct(&png, nullptr);
      return false;
    }
    std::vector<png_const_bytep> rows(static_cast<size_t>(height_));
    // OpenGL's rows run bottom-up: the file's first row is the buffer's last.
    for (int y = 0; y < height_; y++)
      rows[y] = px + static_cast<size_t>(height_ - 1 - y) * width_ * 4;
    if (setjmp(png_jmpbuf(png))) {
      png_destroy_write_struct(&png, &info);
      return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Fast settings: a recording writes many frames, the files are for an encoder.
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_UP);
    png_write_info(png, info);
    png_set_filler(png, 0, PNG_FILLER_AFTER);  // the alpha byte is dropped
    png_set_bgr(png);
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(height_));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
  }

  std::string head_;
  int digits_;
  std::string tail_;
  int width_ = 0, height_ = 0;
};

// A video through an ffmpeg process reading raw frames from a socket (a pipe
// that can be written without SIGPIPE), in its own process group so that a
// Ctrl-C meant for the sketch does not cut the file short.
class Ffmpeg : public ofRecordingDetail::Sink {
 public:
  explicit Ffmpeg(std::string path) : path_(std::move(path)) {}
  ~Ffmpeg() override {
    if (fd_ >= 0) ::close(fd_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }

  bool open(int width, int height, int fps, std::string& why) override {
    bytes_ = static_cast<size_t>(width) * height * 4;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string rate = std::to_string(fps);
    std::vector<std::string> args = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostats",
                                     "-y", "-f", "rawvideo", "-pix_fmt", "bgra", "-s", size,
                                     "-framerate", rate, "-i", "pipe:0", "-an",
                                     // Rows come bottom-up; yuv420p needs even sizes.
                                     "-vf", "vflip,pad=ceil(iw/2)*2:ceil(ih/2)*2",
                                     // A key frame a second, each second on disk as soon as
                                     // it is encoded: an encoder that dies leaves them.
                                     "-g", rate, "-flush_packets", "1"};
    if (endsWith(path_, ".webm")) {
      for (const char* a : {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-crf",
                            "30", "-b:v", "0", "-row-mt", "1"}) {
        args.push_back(a);
      }
    } else {
      for (const char* a : {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18"}) {
        args.push_back(a);
      }
      if (endsWith(path_, ".mkv")) {
        args.push_back("-cluster_time_limit");
        args.push_back("1000");
      }
      if (endsWith(path_, ".mp4")) {
        args.push_back("-movflags");
        args.push_back("+frag_keyframe+empty_moov+default_base_moof");
      }
    }
    for (const char* a : {"-pix_fmt", "yuv420p", path_.c_str()}) args.push_back(a);

    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
      why = std::string("cannot make a pipe to ffmpeg: ") + std::strerror(errno);
      return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sv[1], 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(
        &attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int err = posix_spawnp(&pid_, "ffmpeg", &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(sv[1]);
    if (err != 0) {
      pid_ = -1;
      ::close(sv[0]);
      why = std::string("cannot start ffmpeg: ") + std::strerror(err) +
            " (install Debian's package ffmpeg)";
      return false;
    }
    fd_ = sv[0];
    return true;
  }

  bool write(const unsigned char* px, long, std::string& why) override {
    const unsigned char* p = px;
    size_t left = bytes_;
    while (left > 0) {
      const ssize_t n = send(fd_, p, left, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        why = "ffmpeg stopped reading frames (" + std::string(std::strerror(errno)) + ")";
        return false;
      }
      p += n;
      left -= static_cast<size_t>(n);
    }
    return true;
  }

  bool close(std::string& why) override {
    ::close(fd_);
    fd_ = -1;
    if (pid_ <= 0) return true;  // already reaped: its end was reported
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    why = WIFSIGNALED(status) ? "ffmpeg was ended by signal " + std::to_string(WTERMSIG(status))
                              : "ffmpeg ended with status " + std::to_string(WEXITSTATUS(status));
    return false;
  }

  bool takesSound() const override { return true; }

  // A process's sockets close before its end can be waited for, so the
  // write may fail first: its end is given a second to show.
  std::string endedWhy() override {
    int status = 0;
    if (pid_ <= 0) return "";
    pid_t ended = 0;
    for (int i = 0; i < 100 && (ended = waitpid(pid_, &status, WNOHANG)) == 0; i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended != pid_) return "";
    pid_ = -1;
    if (WIFSIGNALED(status))
      return "ffmpeg was ended by signal " + std::to_string(WTERMSIG(status));
    return "ffmpeg ended with status " + std::to_string(WEXITSTATUS(status));
  }

 private:
  std::string path_;
  pid_t pid_ = -1;
  int fd_ = -1;
  size_t bytes_ = 0;
};

// Runs ffmpeg with `args` to its end; false with the reason.
bool runFfmpeg(const std::vector<std::string>& args, std::string& why) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  const int err = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err) {
    why = std::string("cannot start ffmpeg: ") + std::strerror(err);
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  why = "ffmpeg could not add the sound (status " + std::to_string(WEXITSTATUS(status)) + ")";
  return false;
}

}  // namespace

namespace ofRecordingDetail {

std::unique_ptr<Sink> makePngFrames(const std::string& head, int digits, const std::string& tail) {
  return std::make_unique<PngFrames>(head, digits, tail);
}

std::unique_ptr<Sink> makeVideo(const std::string& path) { return std::make_unique<Ffmpeg>(path); }

SoundTrack::~SoundTrack() { close(); }

void SoundTrack::append() {
  int frames = 0, channels = 0, rate = 0;
  const float* samples = ofSoundCapturedFrame(frames, channels, rate);
  if (!samples || frames <= 0) return;
  // A sketch silent so far leaves no file behind: its silence is counted and
  // written out in front once something sounds.
  if (!file_ && !ofSoundCaptureHeard()) {
    silentFrames_ += frames;
    return;
  }
  if (!file_) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    file_ = sf_open(path_.c_str(), SFM_WRITE, &info);
    rate_ = rate;
    if (!file_) {
      ofLog(OF_LOG_ERROR,
            "ofStartRecording: cannot write the sound to %s: %s; the picture is "
            "recorded without it",
            path_.c_str(), sf_strerror(nullptr));
      path_.clear();
      return;
    }
    // The PEAK chunk carries the time of writing: two recordings would differ.
    sf_command(file_, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    const std::vector<float> silence(size_t(rate) * size_t(channels), 0.0f);
    for (long left = silentFrames_; left > 0; left -= rate)
      sf_writef_float(file_, silence.data(), std::min<long>(left, rate));
  }
  clamped_.assign(samples, samples + size_t(frames) * size_t(channels));
  ofSoundDetail::clampForDevice(clamped_.data(), clamped_.size());
  sf_writef_float(file_, clamped_.data(), frames);
  // A killed program leaves a file valid up to its last second.
  sinceHeaderUpdate_ += frames;
  if (sinceHeaderUpdate_ >= rate_) {
    sinceHeaderUpdate_ = 0;
    sf_command(file_, SFC_UPDATE_HEADER_NOW, nullptr, 0);
  }
}

void SoundTrack::close() {
  if (file_) sf_close(file_);
  file_ = nullptr;
}

// Puts the sound into the finished video: the file is written again whole,
// not in fragments, so the container trims the encoder's priming and padding
// (AAC in mp4 at the sound's rate; Opus at 48 kHz in mkv and webm). Until
// this succeeds the video and the sound file stay as they are.
bool muxSound(const std::string& path, const std::string& soundPath, std::string& why) {
  const size_t dot = path.rfind('.');
  const std::string video = path.substr(0, dot) + ".video" + path.substr(dot);
  if (std::rename(path.c_str(), video.c_str()) != 0) {
    why = "cannot rename " + path + ": " + std::strerror(errno);
    return false;
  }
  std::vector<std::string> args = {
      "ffmpeg", "-hide_banner", "-loglevel", "error", "-nostats", "-y",  "-i",   video,
      "-i",     soundPath,      "-map",      "0:v",   "-map",     "1:a", "-c:v", "copy"};
  if (endsWith(path, ".mp4")) {
    for (const char* a : {"-c:a", "aac", "-b:a", "192k"}) args.push_back(a);
  } else {
    for (const char* a : {"-c:a", "libopus", "-b:a", "128k", "-ar", "48000"}) args.push_back(a);
  }
  args.push_back(path);
  if (!runFfmpeg(args, why)) {
    std::rename(video.c_str(), path.c_str());
    return false;
  }
  std::remove(video.c_str());
  std::remove(soundPath.c_str());
  return true;
}

}  // namespace ofRecordingDetail
