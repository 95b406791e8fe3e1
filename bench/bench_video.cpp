// Video measures, each beside its peer in bench/video.sh:
//   --mode decode --file F   every frame of F decoded, converted, uploaded and
//                            drawn, unpaced: frames a second (peer: ffmpeg -f null)
//   --mode frames --file F   the same without a window: decoding and conversion alone
//   --mode seek --file F     setFrame to --count random frames (seeded), each
//                            checked by its bar code: milliseconds each
//                            (peer: ffmpeg -ss T -frames:v 1)
//   --mode camera            the generated camera at 640x480, 30 fps, read by a
//                            60 Hz loop: how long a frame waits to be seen
// Prints one "key=value" line; the frame numbers it asks for in seek mode too.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_util.h"
#include "ofMain.h"
#include "ofVideoDetail.h"
#include "video_fixture.h"

using bench::now;
using bench::quantile;

namespace {

std::string file;
std::string mode = "decode";
int count = 20;
double secs = 5;

class DecodeBench : public ofBaseApp {
 public:
  void setup() override {
    if (!movie.loadMovie(file)) std::exit(1);
    start = now();
  }
  void update() override {
    if (shown + 1 >= movie.getTotalNumFrames()) {
      const double took = now() - start;
      std::printf("frames=%d seconds=%.3f fps=%.2f\n", shown + 1, took, (shown + 1) / took);
      std::fflush(stdout);
      std::exit(barcode(movie.getPixels(), movie.getWidth()) == shown ? 0 : 3);
    }
    movie.setFrame(++shown);
    movie.update();
  }
  void draw() override {
    // UPLOAD_ONLY=1: the texture is filled but not drawn, to tell the two apart.
    if (std::getenv("UPLOAD_ONLY")) {
      movie.getTexture();
      return;
    }
    movie.draw(0, 0, float(ofGetWidth()), float(ofGetHeight()));
  }

 private:
  ofVideoPlayer movie;
  int shown = 0;
  double start = 0;
};

// The same frames without a window: decoding and conversion alone.
int frames() {
  ofVideoPlayer movie;
  if (!movie.loadMovie(file)) return 1;
  const double start = now();
  for (int n = 1; n < movie.getTotalNumFrames(); ++n) {
    movie.setFrame(n);
    movie.update();
  }
  const double took = now() - start;
  std::printf("frames=%d seconds=%.3f fps=%.2f\n", movie.getTotalNumFrames(), took,
              movie.getTotalNumFrames() / took);
  return 0;
}

int seek() {
  ofVideoPlayer movie;
  if (!movie.loadMovie(file)) return 1;
  std::mt19937 rng(29);
  std::vector<double> ms;
  std::string frames;
  for (int i = 0; i < count; ++i) {
    const int n = int(rng() % unsigned(movie.getTotalNumFrames()));
    const double t0 = now();
    movie.setFrame(n);
    movie.update();
    ms.push_back((now() - t0) * 1000);
    if (barcode(movie.getPixels(), movie.getWidth()) != n) {
      std::fprintf(stderr, "bench_video: frame %d shows %d\n", n,
                   barcode(movie.getPixels(), movie.getWidth()));
      return 3;
    }
    frames += (frames.empty() ? "" : ",") + std::to_string(n);
  }
  std::printf("frames=%s\nseek_median_ms=%.2f seek_max_ms=%.2f\n", frames.c_str(),
              quantile(ms, 0.5), *std::max_element(ms.begin(), ms.end()));
  return 0;
}

int camera() {
  setenv("TOOLKIT_CAMERA", "testsrc", 1);
  ofVideoDetail::Decoder cam;
  ofVideoDetail::Input in;
  in.live = true;
  in.format = "lavfi";
  in.url = "testsrc=size=640x480:rate=30,realtime";
  ofVideoDetail::MovieInfo info;
  std::string why;
  if (!cam.open(in, info, why)) {
    std::fprintf(stderr, "bench_video: %s\n", why.c_str());
    return 1;
  }
  std::vector<double> waited;
  const double end = now() + secs;
  double next = now();
  while (now() < end) {
    next += 1.0 / 60;
    std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, next - now())));
    if (auto f = cam.takeNewest()) {
      waited.push_back((now() - f->arrived) * 1000);
      cam.recycle(std::move(f));
    }
  }
  if (waited.empty()) return 1;
  std::printf(
      "camera_frames=%zu wait_median_ms=%.2f wait_p99_ms=%.2f wait_max_ms=%.2f frame_ms=%.2f\n",
      waited.size(), quantile(waited, 0.5), quantile(waited, 0.99),
      *std::max_element(waited.begin(), waited.end()), 1000.0 / 60);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--mode")
      mode = v;
    else if (k == "--file")
      file = v;
    else if (k == "--count")
      count = std::atoi(v.c_str());
    else if (k == "--secs")
      secs = std::atof(v.c_str());
    else {
      std::fprintf(stderr, "bench_video: unknown option %s\n", k.c_str());
      return 2;
    }
  }
  if (mode == "seek") return seek();
  if (mode == "frames") return frames();
  if (mode == "camera") return camera();
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 960, 540, OF_SCREEN_WINDOW);
  ofSetFrameRate(0);
  ofSetVerticalSync(false);
  ofRunApp(new DecodeBench());
}
