// A camera is the player's decoder with a device as its input: libavdevice's
// Video4Linux2 input, its lavfi input for the generated test source, or an
// ofVideoPlayer for a file standing in for one.

#include "ofVideoGrabber.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ofPlatform.h"
#include "ofTexture.h"
#include "ofUtils.h"
#include "ofVideoDetail.h"
#include "ofVideoPlayer.h"

using ofVideoDetail::Decoder;
using ofVideoDetail::Frame;

// After a successful initGrabber exactly one of live and file is set; close and a failed
// initGrabber leave both null. shown is the last frame taken from live and goes back to the
// decoder through recycle when replaced. textureDirty marks shown as not yet uploaded to gpu.
// lostSaid keeps the "stopped" error to one line per open.
struct ofVideoGrabber::Impl {
  std::unique_ptr<Decoder> live;        // a device or the test source
  std::unique_ptr<ofVideoPlayer> file;  // TOOLKIT_CAMERA=PATH
  std::unique_ptr<Frame> shown;
  ofVideoDetail::Upload gpu;
  bool textureDirty = false;
  bool frameNew = false;
  bool lostSaid = false;
  int deviceId = 0;
  int fps = 30;
  int width = 0, height = 0;
  std::string name;  // what is open, for messages
};

namespace {

// The device's own name, or empty when it is no Video4Linux2 capture device.
std::string cameraName(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
  // A path that cannot be opened, because it is missing or not permitted, counts as no camera, the
  // same as a node without capture.
  if (fd < 0) return "";
  v4l2_capability cap{};
  std::string name;
  if (ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0) {
    // When the driver sets V4L2_CAP_DEVICE_CAPS, device_caps describes this node alone, while
    // capabilities covers the whole physical device. Reading device_caps keeps a non-capture node
    // of a capture device, such as a metadata node, from passing.
    const unsigned caps =
        cap.capabilities & V4L2_CAP_DEVICE_CAPS ? cap.device_caps : cap.capabilities;
    if (caps & V4L2_CAP_VIDEO_CAPTURE) name = reinterpret_cast<const char*>(cap.card);
  }
  ::close(fd);
  return name;
}

// The generated pattern: FFmpeg's test source with the frame number as a bar
// code along the top (block b white when bit b is set), paced in real time.
std::string testSource(int w, int h, int fps) {
  std::string f = "testsrc=size=" + std::to_string(w) + "x" + std::to_string(h) +
                  ":rate=" + std::to_string(fps) + ",drawbox=x=0:y=0:w=160:h=12:color=black:t=fill";
  // Each of the 16 white blocks is 10 pixels wide and shows bit b of the frame number, so the
  // black box is 160 pixels wide. For frame 5 (binary 101), blocks 0 and 2 are white. Frame
  // numbers past 65535 repeat the pattern.
  for (int b = 0; b < 16; ++b)
    f += ",drawbox=x=" + std::to_string(b * 10) +
         ":y=0:w=10:h=12:color=white:t=fill:enable='mod(floor(n/" + std::to_string(1 << b) +
         "),2)'";
  // Without realtime, lavfi would produce frames as fast as the decoder reads them instead of at
  // the asked rate.
  return f + ",realtime";
}

// stat follows symlinks, so a link to a device node also counts. initGrabber uses this to tell a
// device path in TOOLKIT_CAMERA from a movie path.
bool isCharDevice(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

}  // namespace

ofVideoGrabber::ofVideoGrabber() : impl_(std::make_unique<Impl>()) {}
ofVideoGrabber::~ofVideoGrabber() { close(); }

std::vector<std::string> ofVideoGrabber::listDevices() {
  std::vector<std::string> found;
  // Probes /dev/video0 to /dev/video63. Absent numbers are skipped, so ids in the list need not be
  // contiguous.
  for (int id = 0; id < 64; ++id) {
    const std::string path = "/dev/video" + std::to_string(id);
    // Checking existence first avoids an open call on every absent number.
    if (access(path.c_str(), F_OK) != 0) continue;
    const std::string name = cameraName(path);
    if (!name.empty()) found.push_back(std::to_string(id) + ": " + path + ": " + name);
  }
  // Printed whatever the log level: the user asked for the list.
  if (found.empty()) std::printf("ofVideoGrabber::listDevices: no Video4Linux2 camera\n");
  for (const std::string& line : found)
    std::printf("ofVideoGrabber::listDevices: %s\n", line.c_str());
  // Flushed so the list appears at once, even when standard output is buffered.
  std::fflush(stdout);
  return found;
}

// Only negative ids are refused. A large id is accepted and fails at initGrabber if /dev/videoN is
// missing. The id is read only by the next initGrabber, and only when TOOLKIT_CAMERA is unset.
void ofVideoGrabber::setDeviceID(int id) {
  if (id < 0) {
    ofLog(OF_LOG_ERROR, "ofVideoGrabber::setDeviceID: %d is not a device id; give 0 or more", id);
    return;
  }
  impl_->deviceId = id;
}

// Read by the next initGrabber: it sets the test source's rate and the device's framerate option.
void ofVideoGrabber::setDesiredFrameRate(int fps) {
  if (fps < 1 || fps > 1000) {
    ofLog(OF_LOG_ERROR, "ofVideoGrabber::setDesiredFrameRate: %d fps; give 1 to 1000", fps);
    return;
  }
  impl_->fps = fps;
}

bool ofVideoGrabber::initGrabber(int w, int h) {
  // Closing first means a failed call leaves no camera, even if one was open before.
  close();
  Impl& p = *impl_;
  if (w < 1 || h < 1 || w > 8192 || h > 8192) {
    ofLog(
        OF_LOG_ERROR,
        "ofVideoGrabber::initGrabber: %d x %d is not a camera's size; ask for 1 to 8192 each side",
        w, h);
    return false;
  }
  const char* env = std::getenv("TOOLKIT_CAMERA");
  // TOOLKIT_CAMERA is read in this order: "testsrc"; then any other non-empty value that is not a
  // character device, which is treated as a movie; then a device path. For example,
  // TOOLKIT_CAMERA=/dev/video2 opens the device when the node exists, but goes to the movie branch
  // and fails in loadMovie when it does not.
  const std::string choice = env ? env : "";
  ofVideoDetail::Input in;
  in.live = true;
  in.decodeSound = false;
  if (choice == "testsrc") {
    in.format = "lavfi";
    in.url = testSource(w, h, p.fps);
    p.name = "TOOLKIT_CAMERA=testsrc";
  } else if (!choice.empty() && !isCharDevice(choice)) {
    auto player = std::make_unique<ofVideoPlayer>();
    if (!player->loadMovie(choice)) {
      ofLog(OF_LOG_ERROR,
            "ofVideoGrabber::initGrabber: TOOLKIT_CAMERA=%s is no movie (see above); no camera",
            choice.c_str());
      return false;
    }
    player->setLoopState(OF_LOOP_NORMAL);
    player->setVolume(0);
    player->play();
    // The player's size is known right after loadMovie, before any update.
    p.width = player->getWidth();
    p.height = player->getHeight();
    p.name = "TOOLKIT_CAMERA=" + choice;
    p.file = std::move(player);
    ofLog(OF_LOG_NOTICE, "ofVideoGrabber::initGrabber: %s gives %d x %d", p.name.c_str(), p.width,
          p.height);
    return true;
  } else {
    const std::string path = choice.empty() ? "/dev/video" + std::to_string(p.deviceId) : choice;
    if (access(path.c_str(), F_OK) != 0) {
      ofLog(OF_LOG_ERROR,
            "ofVideoGrabber::initGrabber: no camera at %s; plug one in, or set "
            "TOOLKIT_CAMERA=testsrc "
            "or TOOLKIT_CAMERA=PATH to a movie to stand in for one",
            path.c_str());
      return false;
    }
    // Rejects nodes that exist but cannot capture video, so the user gets a clearer message than a
    // decoder failure.
    if (cameraName(path).empty()) {
      ofLog(OF_LOG_ERROR,
            "ofVideoGrabber::initGrabber: %s is not a camera (no video capture); see listDevices()",
            path.c_str());
      return false;
    }
    in.format = "video4linux2";
    in.url = path;
    // These are requests to libavdevice's Video4Linux2 input; the driver may settle on the nearest
    // mode it supports, which the log below reports.
    in.options = {{"video_size", std::to_string(w) + "x" + std::to_string(h)},
                  {"framerate", std::to_string(p.fps)}};
    p.name = path;
  }
  auto decoder = std::make_unique<Decoder>();
  ofVideoDetail::MovieInfo info;
  std::string why;
  if (!decoder->open(in, info, why)) {
    ofLog(OF_LOG_ERROR, "ofVideoGrabber::initGrabber: %s does not open: %s", p.name.c_str(),
          why.c_str());
    return false;
  }
  p.width = info.width;
  p.height = info.height;
  p.live = std::move(decoder);
  // Said as a warning when the camera chose another size or rate than asked.
  const bool asked = p.width == w && p.height == h && std::fabs(info.fps - p.fps) < 0.01;
  ofLog(asked ? OF_LOG_NOTICE : OF_LOG_WARNING,
        "ofVideoGrabber::initGrabber: %s gives %d x %d at %g fps%s", p.name.c_str(), p.width,
        p.height, info.fps, asked ? "" : ", the nearest it offers");
  return true;
}

void ofVideoGrabber::update() {
  Impl& p = *impl_;
  // frameNew holds only for the update that brought a frame.
  p.frameNew = false;
  if (p.file) {
    p.file->update();
    p.frameNew = p.file->isFrameNew();
    return;
  }
  if (!p.live) return;
  std::unique_ptr<Frame> f = p.live->takeNewest();
  if (f) {
    // The previous frame's buffer goes back to the decoder before shown is replaced.
    p.live->recycle(std::move(p.shown));
    p.shown = std::move(f);
    p.frameNew = true;
    // Upload waits for getTexture, so update works without a GL context.
    p.textureDirty = true;
    return;
  }
  std::string error;
  // When the source ends, shown is kept, so draw and getPixels keep giving the last frame.
  if (!p.lostSaid && p.live->ended(&error)) {
    ofLog(OF_LOG_ERROR, "ofVideoGrabber::update: %s stopped (%s); the last frame stays",
          p.name.c_str(), error.empty() ? "it sent no more" : error.c_str());
    p.lostSaid = true;
  }
}

bool ofVideoGrabber::isFrameNew() const { return impl_->frameNew; }

void ofVideoGrabber::draw(float x, float y) { draw(x, y, float(getWidth()), float(getHeight())); }

void ofVideoGrabber::draw(float x, float y, float w, float h) {
  Impl& p = *impl_;
  if (p.file) {
    p.file->draw(x, y, w, h);
    return;
  }
  // Nothing to draw before the first frame arrives.
  if (!p.shown) return;
  getTexture().draw(x, y, w, h);
}

unsigned char* ofVideoGrabber::getPixels() {
  Impl& p = *impl_;
  if (p.file) return p.file->getPixels();
  // Points into shown's buffer, which is recycled to the decoder by the next update that brings a
  // frame, or by close.
  return p.shown ? p.shown->rgb.data() : nullptr;
}

ofTexture& ofVideoGrabber::getTexture() {
  Impl& p = *impl_;
  if (p.file) return p.file->getTexture();
  // Without a GL context the texture is returned unchanged and stays dirty, so a later call made
  // with a context uploads the frame.
  if (p.textureDirty && p.shown && ofPlatformHasGLContext()) {
    p.gpu.load(p.shown->rgb.data(), p.width, p.height);
    p.textureDirty = false;
  }
  return p.gpu.texture();
}

int ofVideoGrabber::getWidth() const { return impl_->width; }
int ofVideoGrabber::getHeight() const { return impl_->height; }

void ofVideoGrabber::close() {
  Impl& p = *impl_;
  // shown goes back to the decoder before the decoder is destroyed.
  if (p.live && p.shown) p.live->recycle(std::move(p.shown));
  p.shown.reset();
  p.live.reset();
  p.file.reset();
  p.gpu.release();
  p.width = p.height = 0;
  // Resetting lostSaid lets the next open report its own stop.
  p.frameNew = p.textureDirty = p.lostSaid = false;
}
