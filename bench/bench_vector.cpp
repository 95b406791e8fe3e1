// Vector recordings of N segments (default 100,000) in a real window: the
// segments drawn with ofLine alone, then the same between
// ofBeginSaveScreenAsPDF and its end, and between ofBeginSaveScreenAsSVG and
// its end. Each timing includes finishing the file. The Cairo peer
// (peers/cairo_pdf.cpp) writes the same segments to a PDF alone.
// Usage: bench_vector [N] [repeats=3]
// Prints RESULT lines: medians in milliseconds, and the SVG's size.

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_util.h"
#include "ofMain.h"
#include "vector_segments.h"

namespace {

class VectorApp : public ofBaseApp {
 public:
  VectorApp(int n, int repeats) : n_(n), repeats_(repeats) {}
  // In draw, where the window has set up the screen as for any sketch.
  void draw() override {
    const std::vector<float> xy = vector_scene::segments(n_);
    const std::string pdf = "/tmp/bench_vector.pdf", svg = "/tmp/bench_vector.svg";
    std::vector<double> gl, withPdf, withSvg;
    auto drawAll = [&]() {
      ofSetColor(0, 0, 0);
      for (int i = 0; i < n_; i++) ofLine(xy[i * 4], xy[i * 4 + 1], xy[i * 4 + 2], xy[i * 4 + 3]);
      glFinish();
    };
    for (int r = 0; r < repeats_; r++) {
      double t = bench::now();
      drawAll();
      gl.push_back(bench::now() - t);
      t = bench::now();
      ofBeginSaveScreenAsPDF(pdf);
      drawAll();
      ofEndSaveScreenAsPDF();
      withPdf.push_back(bench::now() - t);
      t = bench::now();
      ofBeginSaveScreenAsSVG(svg);
      drawAll();
      ofEndSaveScreenAsSVG();
      withSvg.push_back(bench::now() - t);
    }
    struct stat st {};
    stat(svg.c_str(), &st);
    const double g = bench::quantile(gl, 0.5) * 1000, p = bench::quantile(withPdf, 0.5) * 1000,
                 s = bench::quantile(withSvg, 0.5) * 1000;
    std::printf(
        "RESULT n=%d window_ms=%.1f pdf_ms=%.1f pdf_extra_ms=%.1f svg_ms=%.1f "
        "svg_extra_ms=%.1f svg_bytes=%lld\n",
        n_, g, p, p - g, s, s - g, static_cast<long long>(st.st_size));
    std::fflush(stdout);
    if (!std::getenv("BENCH_VECTOR_KEEP")) {
      std::remove(pdf.c_str());
      std::remove(svg.c_str());
    }
    std::exit(0);
  }

 private:
  int n_, repeats_;
};

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int repeats = argc > 2 ? std::atoi(argv[2]) : 3;
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 768, OF_SCREEN_WINDOW);
  ofRunApp(new VectorApp(n, repeats));
  return 0;
}
