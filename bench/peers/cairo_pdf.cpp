// Cairo alone writing the vector benchmark's segments to a PDF, as a user of
// Cairo would: one path of every segment, stroked once, 1 px black on a
// white page the window's size. Usage: cairo_pdf [N] [repeats=3]
// Prints RESULT n=N cairo_ms=M (median, file finished included).

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_util.h"
#include "vector_segments.h"

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int repeats = argc > 2 ? std::atoi(argv[2]) : 3;
  const std::vector<float> xy = vector_scene::segments(n);
  std::vector<double> times;
  for (int r = 0; r < repeats; r++) {
    const double t = bench::now();
    cairo_surface_t* surface = cairo_pdf_surface_create("/tmp/bench_cairo.pdf", 1024, 768);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < n; i++) {
      cairo_move_to(cr, xy[i * 4], xy[i * 4 + 1]);
      cairo_line_to(cr, xy[i * 4 + 2], xy[i * 4 + 3]);
    }
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    times.push_back(bench::now() - t);
  }
  std::printf("RESULT n=%d cairo_ms=%.1f\n", n, bench::quantile(times, 0.5) * 1000);
  std::remove("/tmp/bench_cairo.pdf");
  return 0;
}
