// PDF (Cairo) and SVG recordings of the drawing calls, fed through the
// drawing layer's sink while the window draws as usual.

#define GL_GLEXT_PROTOTYPES 1
#include "ofVectorOutput.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <Poco/Delegate.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

#include "ofDrawSink.h"
#include "ofEvents.h"
#include "ofGraphics.h"
#include "ofGraphicsDetail.h"
#include "ofPath.h"
#include "ofPathsDraw.h"
#include "ofUtils.h"
#include "ofVectorPng.h"

namespace {

// Window pixels from the coordinates a call was given: x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
  // Identity by default, so a placement that never fills it in leaves points where they were.
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  // The square root of the absolute determinant serves as one width scale: ofScale(2,3) gives
  // sqrt(6) ≈ 2.449, so a width of 2 becomes about 4.9 window pixels. A mirrored axis still counts
  // as positive through the absolute value.
  double scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
  // With no shear or turn, axis-aligned rectangles and ellipses stay axis-aligned, which lets the
  // SVG writer emit rect, circle and ellipse elements.
  bool axisAligned() const { return b == 0 && c == 0; }
};

// A shape in window pixels with its paint, as both writers take it.
struct Placed {
  // Borrowed from the draw call; it is only valid while the writers' shape calls run.
  const ofDrawSinkPath* path;
  std::vector<double> pts;  // transformed points of path->pts
  Affine m;
  ofDrawSinkPaint paint;  // width in window pixels, alpha as the window blends
};

// Without blending, the window draws every colour at full strength whatever its alpha, so the
// files do too; with blending, the alpha passes through unchanged.
ofColor opaqueUnlessBlending(ofColor c) {
  if (!ofGetStyle().blending) c.a = 255;
  return c;
}

// ---- PDF through Cairo ------------------------------------------------------

class PdfWriter {
 public:
  // unitScale turns window pixels into PDF points, so everything drawn afterwards can stay in
  // window pixels. w and h are the window size in pixels, used for the background rectangle.
  PdfWriter(cairo_surface_t* surface, double unitScale, bool multipage, int w, int h)
      : surface_(surface),
        cr_(cairo_create(surface)),
        scale_(unitScale),
        multipage_(multipage),
        w_(w),
        h_(h) {
    cairo_scale(cr_, scale_, scale_);
    paintBackground();
  }
  // Each FreeType face is released before the library that made it.
  ~PdfWriter() {
    for (auto& f : faces_) {
      if (f.second.cairoFace) cairo_font_face_destroy(f.second.cairoFace);
      if (f.second.ftFace) FT_Done_Face(f.second.ftFace);
    }
    if (ft_) FT_Done_FreeType(ft_);
  }

  // Queued lines are stroked before the context goes, and the surface is finished so Cairo writes
  // out the file. Its status is read before the surface is destroyed, and false means some Cairo
  // step failed.
  bool finish() {
    flushLines();
    cairo_destroy(cr_);
    cairo_surface_finish(surface_);
    const bool ok = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface_);
    return ok;
  }

  // A frame ended: its page is done, the next drawing starts a new one.
  void frameEnded() {
    // A frame with nothing drawn turns no page, so idle frames leave no blank pages.
    if (multipage_ && drawn_) pageDone_ = true;
  }

  // Shape points arrive already in window pixels, so they go straight into the current path with
  // no Cairo transform.
  void shape(const Placed& s) {
    startDrawing();
    const ofDrawSinkPath& p = *s.path;
    const ofDrawSinkPaint& paint = s.paint;
    // Segments of one opaque stroke become one Cairo path: the same picture, a fraction
    // of the work for a drawing of many lines.
    const bool batchable = p.kind == ofDrawSinkPath::Line && paint.stroke && !paint.fill &&
                           paint.strokeColor.a >= 255.0f;
    // A queued batch is stroked before a shape of another kind or stroke, or the new geometry
    // would join the batch's path and be stroked with it. Only opaque strokes batch, because one
    // stroke paints overlapping segments once, while separate translucent strokes would darken
    // their overlaps.
    if (!(batchable && linesOpen_ && sameStroke(paint))) flushLines();
    appendPath(p, s.pts);
    if (batchable) {
      linesOpen_ = true;
      linesPaint_ = paint;
      return;
    }
    // fill_preserve keeps the path for the stroke that follows; fill alone clears it.
    if (paint.fill) {
      setColor(paint.fillColor);
      cairo_set_fill_rule(cr_, paint.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
      if (paint.stroke)
        cairo_fill_preserve(cr_);
      else
        cairo_fill(cr_);
    }
    if (paint.stroke) stroke(paint);
  }

  // Text keeps its own coordinates and gets the whole placement as a Cairo transform. The save and
  // restore around it mean later shapes, which carry transformed points, see only the page scale.
  void text(const ofDrawSinkText& t, const Affine& m, const ofColor& color) {
    startDrawing();
    flushLines();
    cairo_save(cr_);
    cairo_matrix_t mm;
    cairo_matrix_init(&mm, m.a, m.b, m.c, m.d, m.e, m.f);
    cairo_transform(cr_, &mm);
    // A font that fails to load gives a null face and falls back to Cairo's monospace face, as
    // text with no font path does.
    cairo_font_face_t* face = t.fontPath.empty() ? nullptr : fontFace(t.fontPath);
    if (face)
      cairo_set_font_face(cr_, face);
    else
      cairo_select_font_face(cr_, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, t.size);
    setColor(color);
    size_t start = 0;
    // Each line gets its own show_text, with its baseline moved down by floor(line × lineHeight):
    // with lineHeight 14.5 the lines sit 0, 14 and 29 below y. A text ending in a newline runs the
    // loop once more with an empty line.
    for (int line = 0; start <= t.text.size(); line++) {
      size_t end = t.text.find('\n', start);
      if (end == std::string::npos) end = t.text.size();
      cairo_move_to(cr_, t.x, t.y + std::floor(line * t.lineHeight));
      cairo_show_text(cr_, t.text.substr(start, end - start).c_str());
      start = end + 1;
    }
    cairo_restore(cr_);
  }

  void picture(const ofVectorPixels& px, float x, float y, float w, float h, const Affine& m) {
    startDrawing();
    flushLines();
    // The image is built at the texture's own pixel size; the scale below stretches it to w × h.
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px.width, px.height);
    unsigned char* dst = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    // Cairo requires a flush before its image memory is written directly and mark_dirty after.
    cairo_surface_flush(img);
    for (int row = 0; row < px.height; row++) {
      const unsigned char* s = &px.rgba[static_cast<size_t>(row) * px.width * 4];
      // Rows are stride bytes apart in Cairo's buffer but exactly width × 4 bytes apart in the
      // source.
      auto* d = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(row) * stride);
      for (int i = 0; i < px.width; i++, s += 4) {
        // Cairo's pixels are premultiplied, native-endian ARGB.
        const uint32_t a = s[3];
        // Each colour channel is scaled by alpha with integer division: (200, 100, 0, 128) becomes
        // a 128, r 100, g 50, b 0, the word 0x80643200.
        d[i] = (a << 24) | ((s[0] * a / 255) << 16) | ((s[1] * a / 255) << 8) | (s[2] * a / 255);
      }
    }
    cairo_surface_mark_dirty(img);
    cairo_save(cr_);
    cairo_matrix_t mm;
    cairo_matrix_init(&mm, m.a, m.b, m.c, m.d, m.e, m.f);
    cairo_transform(cr_, &mm);
    // Translating and then scaling by w / width and h / height makes the rectangle below, drawn in
    // image pixels, cover x, y to x + w, y + h in the placed coordinates.
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, w / px.width, h / px.height);
    cairo_set_source_surface(cr_, img, 0, 0);
    // As the window samples it: linear, edges clamped.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr_, 0, 0, px.width, px.height);
    cairo_fill(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(img);
  }

 private:
  struct Face {
    FT_Face ftFace = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
  };

  // The page turns on the first drawing after a frame ended, not at the frame's end, so the last
  // frame leaves no trailing blank page. Queued lines belong to the old page and are stroked
  // before show_page.
  void startDrawing() {
    if (pageDone_) {
      flushLines();
      cairo_show_page(cr_);
      paintBackground();
      pageDone_ = false;
    }
    drawn_ = true;
  }

  // The background is drawn in window pixels under the page scale, so it covers the whole page;
  // the colour pointer holds red, green and blue from 0 to 1.
  void paintBackground() {
    if (!ofbClearBg()) return;
    const float* bg = ofBgColorPtr();
    cairo_set_source_rgb(cr_, bg[0], bg[1], bg[2]);
    cairo_rectangle(cr_, 0, 0, w_, h_);
    cairo_fill(cr_);
  }

  void setColor(const ofColor& c) {
    cairo_set_source_rgba(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
  }

  // Join and miter limit are not compared; linesPaint_ holds the latest queued segment's paint,
  // and its join and limit stroke the whole batch.
  bool sameStroke(const ofDrawSinkPaint& p) const {
    return p.strokeColor == linesPaint_.strokeColor && p.strokeWidth == linesPaint_.strokeWidth &&
           p.cap == linesPaint_.cap;
  }

  // Stroking consumes the Cairo path, so the batch is gone afterwards; the flag only records
  // whether one is queued.
  void flushLines() {
    if (!linesOpen_) return;
    linesOpen_ = false;
    stroke(linesPaint_);
  }

  void stroke(const ofDrawSinkPaint& paint) {
    setColor(paint.strokeColor);
    cairo_set_line_width(cr_, paint.strokeWidth);
    static const cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND,
                                              CAIRO_LINE_JOIN_BEVEL};
    static const cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND,
                                            CAIRO_LINE_CAP_SQUARE};
    // join indexes miter, round, bevel and cap indexes butt, round, square; the modulo keeps any
    // value inside the three-entry tables.
    cairo_set_line_join(cr_, joins[paint.join % 3]);
    cairo_set_line_cap(cr_, caps[paint.cap % 3]);
    cairo_set_miter_limit(cr_, paint.miterLimit);
    cairo_stroke(cr_);
  }

  // Reads two coordinates from q for each M or L and six for each C, in order; any other command
  // letter closes the subpath and reads none. For "MLLZ" that is six values.
  void appendPath(const ofDrawSinkPath& p, const std::vector<double>& q) {
    size_t k = 0;
    for (char c : p.cmds) {
      switch (c) {
        case 'M':
          cairo_move_to(cr_, q[k], q[k + 1]);
          k += 2;
          break;
        case 'L':
          cairo_line_to(cr_, q[k], q[k + 1]);
          k += 2;
          break;
        case 'C':
          cairo_curve_to(cr_, q[k], q[k + 1], q[k + 2], q[k + 3], q[k + 4], q[k + 5]);
          k += 6;
          break;
        default:
          cairo_close_path(cr_);
      }
    }
  }

  // The map entry is made before loading, so a font that fails keeps a null face and is not tried
  // again. The FreeType library is made on first need; if that fails it stays null, and the next
  // new path tries again.
  cairo_font_face_t* fontFace(const std::string& path) {
    auto it = faces_.find(path);
    if (it != faces_.end()) return it->second.cairoFace;
    Face& f = faces_[path];
    if (!ft_ && FT_Init_FreeType(&ft_) != 0) ft_ = nullptr;
    if (ft_ && FT_New_Face(ft_, path.c_str(), 0, &f.ftFace) == 0)
      f.cairoFace = cairo_ft_font_face_create_for_ft_face(f.ftFace, 0);
    return f.cairoFace;
  }

  cairo_surface_t* surface_;
  cairo_t* cr_;
  double scale_;
  bool multipage_;
  int w_, h_;
  bool drawn_ = false;     // the current page has something on it
  bool pageDone_ = false;  // a frame ended since; the next drawing turns the page
  bool linesOpen_ = false;
  ofDrawSinkPaint linesPaint_;
  FT_Library ft_ = nullptr;
  std::map<std::string, Face> faces_;
};

// ---- SVG --------------------------------------------------------------------

// Up to three decimals, no trailing zeros: short files, exact enough for any plotter.
void appendNumber(std::string& out, double v) {
  char buf[48];
  // Values of 1e12 or more, infinities and NaN (for which the comparison is false) skip the
  // fixed-point route, where llround of v × 1000 would not fit.
  if (!(std::fabs(v) < 1e12)) {
    std::snprintf(buf, sizeof buf, "%g", v);
    out += buf;
    return;
  }
  // Rounds to thousandths, halves away from zero, then prints the sign, the whole part and up to
  // three fractional digits: -1.2345 gives -1235, written "-1.235"; 2.5 gives 2500, written "2.5";
  // -0.0004 rounds to 0 and prints "0" with no sign.
  long long r = std::llround(v * 1000.0);
  if (r < 0) {
    out += '-';
    r = -r;
  }
  const long long ip = r / 1000, fp = r % 1000;
  int n = std::snprintf(buf, sizeof buf, "%lld", ip);
  out.append(buf, n);
  if (fp != 0) {
    // The three digits are built by hand and trailing zeros trimmed; fp is never 0 here, so at
    // least one digit stays.
    char frac[5] = {'.', static_cast<char>('0' + fp / 100), static_cast<char>('0' + fp / 10 % 10),
                    static_cast<char>('0' + fp % 10), 0};
    int len = 4;
    while (frac[len - 1] == '0') len--;
    out.append(frac, len);
  }
}

// Components are rounded, clamped to 0..255 and written as two lower-case hex digits each: (255,
// 128, 0) gives "#ff8000". Alpha goes into separate opacity attributes.
void appendColor(std::string& out, const ofColor& c) {
  static const char* hex = "0123456789abcdef";
  out += '#';
  for (float v : {c.r, c.g, c.b}) {
    const int i = std::clamp(static_cast<int>(std::lround(v)), 0, 255);
    out += hex[i >> 4];
    out += hex[i & 15];
  }
}

// Quotes are escaped because the result lands inside double-quoted attributes as well as in
// element text.
void appendEscaped(std::string& out, const std::string& s) {
  for (char ch : s) {
    switch (ch) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      // The cast to unsigned char keeps bytes 0x80 and up, so multi-byte UTF-8 characters pass
      // through whole.
      default:
        // XML 1.0 allows no control characters but tab, newline and return.
        if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\t') out += ch;
    }
  }
}

class SvgWriter {
 public:
  // In millimetres, width and height carry the physical size while the viewBox stays in window
  // pixels, so every coordinate written later is a window pixel. An 800-pixel window at 4 pixels
  // per mm gets width "200mm" with a viewBox of 0 0 800 h.
  SvgWriter(FILE* file, int w, int h, bool mm, double pixelsPerMm) : file_(file) {
    std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\" width=\"";
    appendNumber(head, mm ? w / pixelsPerMm : w);
    head += mm ? "mm\" height=\"" : "\" height=\"";
    appendNumber(head, mm ? h / pixelsPerMm : h);
    head += mm ? "mm\"" : "\"";
    head += " viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\"";
    // The background as the page's colour, not as a shape a plotter would draw.
    if (ofbClearBg()) {
      // The components run from 0 to 1 and are scaled to 0..255 for appendColor.
      const float* bg = ofBgColorPtr();
      head += " style=\"background-color:";
      appendColor(head, ofColor(bg[0] * 255, bg[1] * 255, bg[2] * 255));
      head += "\"";
    }
    head += ">\n";
    put(head);
  }

  // Any pending element is written and every open layer closed before the root element ends. The
  // result is true only when no write error was recorded and the file closed cleanly.
  bool finish() {
    flushPending();
    while (layers_ > 0) endLayer();
    put("</svg>\n");
    const bool ok = !std::ferror(file_);
    return std::fclose(file_) == 0 && ok;
  }

  // Pending output is flushed first so it lands in the enclosing group, not in the new layer. Ids
  // count up through the recording (layer1, layer2, ...) and are not reused after a layer ends.
  void beginLayer(const std::string& name) {
    flushPending();
    std::string s(layers_ * 2, ' ');
    s += "<g inkscape:groupmode=\"layer\" id=\"layer" + std::to_string(++layerCount_) +
         "\" inkscape:label=\"";
    appendEscaped(s, name);
    s += "\">\n";
    put(s);
    layers_++;
  }

  // An end with no open layer is ignored and returns false.
  bool endLayer() {
    if (layers_ == 0) return false;
    flushPending();
    layers_--;
    put(std::string(layers_ * 2, ' ') + "</g>\n");
    return true;
  }

  // Each shape is held back one step as pending, so a fill-only shape followed by a stroke-only
  // one with identical geometry text can merge into one element.
  void shape(const Placed& s) {
    geometry_.clear();
    appendGeometry(geometry_, s);
    paintStr_.clear();
    appendPaint(paintStr_, s.paint);
    // A fill outlined right after with the same geometry: one element with both.
    if (pending_ && pendingPaint_.fill && !pendingPaint_.stroke && s.paint.stroke &&
        !s.paint.fill && geometry_ == pendingGeometry_) {
      // Only the stroke fields are copied over; the fill colour and rule stay those of the held
      // fill.
      pendingPaint_.stroke = true;
      pendingPaint_.strokeColor = s.paint.strokeColor;
      pendingPaint_.strokeWidth = s.paint.strokeWidth;
      pendingPaint_.join = s.paint.join;
      pendingPaint_.cap = s.paint.cap;
      pendingPaint_.miterLimit = s.paint.miterLimit;
      flushPending();
      return;
    }
    flushPending();
    pending_ = true;
    // swap hands the built string over without copying; geometry_ is cleared at the next call
    // anyway.
    pendingGeometry_.swap(geometry_);
    pendingPaint_ = s.paint;
  }

  // family names the font for SVG viewers; no font data goes into the file.
  void text(const ofDrawSinkText& t, const Affine& m, const ofColor& color,
            const std::string& family) {
    flushPending();
    size_t start = 0;
    for (int line = 0; start <= t.text.size(); line++) {
      size_t end = t.text.find('\n', start);
      if (end == std::string::npos) end = t.text.size();
      // One text element per line, at the same baselines the PDF writer uses; xml:space keeps runs
      // of spaces.
      std::string s = indent() + "<text x=\"";
      appendNumber(s, t.x);
      s += "\" y=\"";
      appendNumber(s, t.y + std::floor(line * t.lineHeight));
      s += "\" font-family=\"";
      appendEscaped(s, family);
      s += "\" font-size=\"";
      appendNumber(s, t.size);
      s += "\" fill=\"";
      appendColor(s, color);
      s += "\"";
      // Opacity is written only below full alpha, since SVG's default is opaque.
      if (color.a < 255) {
        s += " fill-opacity=\"";
        appendNumber(s, color.a / 255.0);
        s += "\"";
      }
      appendTransform(s, m);
      s += " xml:space=\"preserve\">";
      appendEscaped(s, t.text.substr(start, end - start));
      s += "</text>\n";
      put(s);
      start = end + 1;
    }
  }

  // The pixels are embedded as a base64 PNG data URI, so the file stands alone;
  // preserveAspectRatio none lets the image stretch to w × h as it does in the window.
  void picture(const ofVectorPixels& px, float x, float y, float w, float h, const Affine& m) {
    flushPending();
    std::string s = indent() + "<image x=\"";
    appendNumber(s, x);
    s += "\" y=\"";
    appendNumber(s, y);
    s += "\" width=\"";
    appendNumber(s, w);
    s += "\" height=\"";
    appendNumber(s, h);
    s += "\" preserveAspectRatio=\"none\"";
    appendTransform(s, m);
    s += " xlink:href=\"data:image/png;base64,";
    s += ofVectorPngBase64(px);
    s += "\"/>\n";
    put(s);
  }

 private:
  // Elements sit two spaces deeper than the innermost open layer.
  std::string indent() const { return std::string(layers_ * 2 + 2, ' '); }
  // Write errors are not checked per write; ferror in finish reports them.
  void put(const std::string& s) { std::fwrite(s.data(), 1, s.size(), file_); }

  static void appendTransform(std::string& s, const Affine& m) {
    // The identity adds no attribute at all.
    if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.e == 0 && m.f == 0) return;
    s += " transform=\"matrix(";
    const double v[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
    for (int i = 0; i < 6; i++) {
      if (i) s += ' ';
      // The linear part needs more than three decimals to stay exact at large sizes.
      if (i < 4) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.7g", v[i]);
        s += buf;
      } else {
        // Offsets go through appendNumber, since three decimals are enough for window pixels.
        appendNumber(s, v[i]);
      }
    }
    s += ")\"";
  }

  // Writes the points as "x,y" pairs separated by spaces.
  void appendPoints(std::string& s, const std::vector<double>& q, bool closedDropLast) {
    size_t n = q.size() / 2;
    (void)closedDropLast;
    for (size_t i = 0; i < n; i++) {
      if (i) s += ' ';
      appendNumber(s, q[i * 2]);
      s += ',';
      appendNumber(s, q[i * 2 + 1]);
    }
  }

  // Uses the already transformed points, so no element needs a transform attribute.
  void appendGeometry(std::string& s, const Placed& sh) {
    const ofDrawSinkPath& p = *sh.path;
    const std::vector<double>& q = sh.pts;
    const Affine& m = sh.m;
    switch (p.kind) {
      case ofDrawSinkPath::Line:
        // A line takes its first two points.
        s += "<line x1=\"";
        appendNumber(s, q[0]);
        s += "\" y1=\"";
        appendNumber(s, q[1]);
        s += "\" x2=\"";
        appendNumber(s, q[2]);
        s += "\" y2=\"";
        appendNumber(s, q[3]);
        s += '"';
        return;
      case ofDrawSinkPath::Rect:
        // The first and third points are opposite corners; min and fabs keep x, y at the top left
        // with a positive size even when the transform mirrors an axis.
        if (m.axisAligned()) {
          s += "<rect x=\"";
          appendNumber(s, std::min(q[0], q[4]));
          s += "\" y=\"";
          appendNumber(s, std::min(q[1], q[5]));
          s += "\" width=\"";
          appendNumber(s, std::fabs(q[4] - q[0]));
          s += "\" height=\"";
          appendNumber(s, std::fabs(q[5] - q[1]));
          s += '"';
          return;
        }
        break;
      case ofDrawSinkPath::Circle:
      case ofDrawSinkPath::Ellipse:
        if (m.axisAligned()) {
          // The first point is at angle 0, the third (after one cubic) at 90 degrees.
          const double rx = std::fabs(q[0] - q[6]), ry = std::fabs(q[7] - q[1]);
          // A circle of radius 20 at (100, 50) has q[0], q[1] = 120, 50 and q[6], q[7] = 100, 70,
          // giving rx = ry = 20 and the centre (100, 50). Radii within a thousandth of each other
          // make a circle.
          const double cx = q[6], cy = q[1];
          if (std::fabs(rx - ry) < 1e-3) {
            s += "<circle cx=\"";
            appendNumber(s, cx);
            s += "\" cy=\"";
            appendNumber(s, cy);
            s += "\" r=\"";
            appendNumber(s, rx);
          } else {
            s += "<ellipse cx=\"";
            appendNumber(s, cx);
            s += "\" cy=\"";
            appendNumber(s, cy);
            s += "\" rx=\"";
            appendNumber(s, rx);
            s += "\" ry=\"";
            appendNumber(s, ry);
          }
          s += '"';
          return;
        }
        break;
      case ofDrawSinkPath::Polyline:
      case ofDrawSinkPath::Polygon:
        // An SVG polygon closes itself, so a closed line needs no repeat of its first point.
        s += p.kind == ofDrawSinkPath::Polygon ? "<polygon points=\"" : "<polyline points=\"";
        appendPoints(s, q, false);
        s += '"';
        return;
      default:
        break;
    }
    // Rotated or sheared rectangles and ellipses, and every other kind, fall through to a general
    // path.
    s += "<path d=\"";
    size_t k = 0;
    for (char c : p.cmds) {
      s += c;
      if (c == 'Z') continue;
      // C takes three point pairs, Z none and every other command one pair; each letter is written
      // before its numbers, as in "M10,20L30,40Z".
      const int n = c == 'C' ? 3 : 1;
      for (int i = 0; i < n; i++, k += 2) {
        if (i) s += ' ';
        appendNumber(s, q[k]);
        s += ',';
        appendNumber(s, q[k + 1]);
      }
    }
    s += '"';
  }

  static void appendPaint(std::string& s, const ofDrawSinkPaint& p) {
    if (p.fill) {
      s += " fill=\"";
      appendColor(s, p.fillColor);
      s += '"';
      if (p.fillColor.a < 255) {
        s += " fill-opacity=\"";
        appendNumber(s, p.fillColor.a / 255.0);
        s += '"';
      }
      if (p.evenOdd) s += " fill-rule=\"evenodd\"";
    } else {
      // Written out because SVG fills with black when no fill is given.
      s += " fill=\"none\"";
    }
    if (p.stroke) {
      s += " stroke=\"";
      appendColor(s, p.strokeColor);
      s += "\" stroke-width=\"";
      appendNumber(s, p.strokeWidth);
      s += '"';
      if (p.strokeColor.a < 255) {
        s += " stroke-opacity=\"";
        appendNumber(s, p.strokeColor.a / 255.0);
        s += '"';
      }
      // Index 0 (miter join, butt cap) is SVG's default and needs no attribute.
      static const char* joins[] = {nullptr, "round", "bevel"};
      static const char* caps[] = {nullptr, "round", "square"};
      if (joins[p.join % 3]) s += std::string(" stroke-linejoin=\"") + joins[p.join % 3] + '"';
      if (caps[p.cap % 3]) s += std::string(" stroke-linecap=\"") + caps[p.cap % 3] + '"';
      // 4 is SVG's default miter limit, so only other values are written, and only for miter
      // joins.
      if (p.join == 0 && p.miterLimit != 4.0f) {
        s += " stroke-miterlimit=\"";
        appendNumber(s, p.miterLimit);
        s += '"';
      }
    }
  }

  // An element whose full text, geometry plus paint, already went into this file is skipped, so a
  // picture redrawn every frame is written once.
  void flushPending() {
    if (!pending_) return;
    pending_ = false;
    std::string paint;
    appendPaint(paint, pendingPaint_);
    // The same shape with the same paint again (a drawing repeated frame after frame)
    // would only be plotted twice.
    std::string element = pendingGeometry_ + paint;
    if (!written_.insert(std::hash<std::string>()(element)).second) return;
    put(indent() + element + "/>\n");
  }

  FILE* file_;
  int layers_ = 0;      // open layer groups
  int layerCount_ = 0;  // for unique ids
  bool pending_ = false;
  std::string pendingGeometry_;
  ofDrawSinkPaint pendingPaint_;
  std::string geometry_, paintStr_;  // scratch
  // Every element written, geometry and paint, by a 64-bit hash: a recording of many
  // frames keeps 8 bytes an element, not the element.
  std::unordered_set<size_t> written_;
};

// ---- the recording ------------------------------------------------------------

struct Units {
  bool mm = false;
  double pixelsPerMm = 1.0;
};
// The units are read when a recording begins, so a change applies only to recordings begun
// afterwards.
Units units;

void finishAll();

// One global Recorder feeds both writers from the same calls, so each point is transformed once
// for both.
class Recorder : public ofDrawSink {
 public:
  std::unique_ptr<PdfWriter> pdf;
  std::unique_ptr<SvgWriter> svg;
  ofPathsDetail::DrawSink* paths = nullptr;  // what polylines and paths hand their shapes to

  // While either writer is open, the sinks and the draw listener stay installed.
  bool active() const { return pdf || svg; }

  void frameEnded(ofEventArgs&) {
    if (pdf) pdf->frameEnded();
  }

  // Warnings are cleared so each recording reports each skipped kind once. The static's one-time
  // initialisation registers the atexit handler only on the first call, and the listener flag
  // stops a second recording from adding the frame listener twice.
  void restart() {
    warned_.clear();
    // A recording still running when the program ends is finished, not left cut short.
    static const bool finishAtExit = (std::atexit(finishAll), true);
    (void)finishAtExit;
    if (!listening_) {
      ofEvents.draw += Poco::delegate(this, &Recorder::frameEnded);
      listening_ = true;
    }
    ofCurrentDrawSink = this;
    ofPathsDetail::setDrawSink(paths);
  }

  // Does nothing while the other recording still runs; the global sinks are cleared only if they
  // still point here.
  void stopIfIdle() {
    if (active()) return;
    if (ofCurrentDrawSink == this) ofCurrentDrawSink = nullptr;
    if (ofPathsDetail::drawSink() == paths) ofPathsDetail::setDrawSink(nullptr);
    if (listening_) {
      ofEvents.draw -= Poco::delegate(this, &Recorder::frameEnded);
      listening_ = false;
    }
  }

  // placed_ is reused from call to call so its point buffer is kept.
  void shape(const ofDrawSinkPath& path, const ofDrawSinkPaint& paint) override {
    Affine m;
    if (!placement(m)) return;
    placed_.path = &path;
    placed_.m = m;
    placed_.pts.resize(path.pts.size());
    // path.pts holds x, y pairs, and each pair goes through the affine placement.
    for (size_t i = 0; i + 1 < path.pts.size(); i += 2) {
      const double x = path.pts[i], y = path.pts[i + 1];
      placed_.pts[i] = m.a * x + m.c * y + m.e;
      placed_.pts[i + 1] = m.b * x + m.d * y + m.f;
      if (!std::isfinite(placed_.pts[i]) || !std::isfinite(placed_.pts[i + 1]))
        return unsupported("shapes with coordinates that are not finite numbers");
    }
    // A path with no commands draws nothing.
    if (path.cmds.empty()) return;
    placed_.paint = paint;
    placed_.paint.fillColor = opaqueUnlessBlending(paint.fillColor);
    placed_.paint.strokeColor = opaqueUnlessBlending(paint.strokeColor);
    // Widths given in pixels stay as they are; others are scaled with the placement, as the window
    // scales wide strokes.
    if (!paint.widthInPixels) placed_.paint.strokeWidth = paint.strokeWidth * m.scale();
    if (pdf) pdf->shape(placed_);
    if (svg) svg->shape(placed_);
  }

  // The current style colour paints the text; each writer applies the placement itself.
  void text(const ofDrawSinkText& t) override {
    Affine m;
    if (!placement(m)) return;
    const ofColor color = ofGetStyle().color;
    if (pdf) pdf->text(t, m, color);
    // SVG is given the family read from the font file, or monospace when there is no font, to
    // match the PDF fallback face.
    if (svg) svg->text(t, m, color, t.fontPath.empty() ? "monospace" : familyOf(t.fontPath));
  }

  void picture(unsigned int texture, float x, float y, float w, float h, bool bottomUp) override {
    Affine m;
    if (!placement(m)) return;
    ofVectorPixels px;
    // The current colour is passed along with the texture; a texture that cannot be read back is
    // skipped with a warning.
    if (!ofVectorReadTexture(texture, bottomUp, ofGetStyle().color, px)) {
      return unsupported("pictures whose texture cannot be read back");
    }
    if (pdf) pdf->picture(px, x, y, w, h, m);
    if (svg) svg->picture(px, x, y, w, h, m);
  }

  // The set compares the text, so each kind warns once per recording however often it is met.
  void unsupported(const char* kind) override {
    if (warned_.insert(kind).second)
      ofLog(OF_LOG_WARNING,
            "vector output: %s cannot be written as vectors; they are left out of the file "
            "(the window still shows them)",
            kind);
  }

 private:
  // The transform into window pixels, or false when the call has no place in a 2-D file.
  bool placement(Affine& m) {
    // Any bound shader program means the picture cannot be rebuilt from the geometry alone.
    GLint program = 0, framebuffer = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    if (program != 0) {
      unsupported("drawings under a shader");
      return false;
    }
    // Drawing into a canvas reaches the file when the canvas itself is drawn.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    // Returns false without a warning.
    if (framebuffer != 0) return false;
    GLfloat mv[16], pr[16];
    GLint vp[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    glGetFloatv(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    // c = projection × modelview, both in OpenGL's column-major layout, so an element sits at
    // c[col × 4 + row].
    double c[16];
    for (int col = 0; col < 4; col++)
      for (int row = 0; row < 4; row++) {
        double sum = 0;
        for (int k = 0; k < 4; k++) sum += static_cast<double>(pr[k * 4 + row]) * mv[col * 4 + k];
        c[col * 4 + row] = sum;
      }
    // hw and hh are half the viewport, mapping normalised device coordinates to pixels. For a
    // point (x, y, 0, 1) clip w is c[3]x + c[7]y + c[15]; the test below asks whether w can change
    // by more than a ten-thousandth of c[15] across a viewport's span.
    const double w = c[15], hw = vp[2] / 2.0, hh = vp[3] / 2.0;
    // In the plane z = 0 a 2-D transform keeps w the same everywhere; a camera or a turn
    // out of the plane does not.
    if (w == 0 || std::fabs(c[3]) * vp[2] + std::fabs(c[7]) * vp[3] > 1e-4 * std::fabs(w)) {
      unsupported("drawings under a camera or a 3-D rotation");
      return false;
    }
    // Device x runs from -1 at the left, and y is flipped so window rows count down from the top.
    // A projection mapping x 0..800 to -1..1 and y 0..600 to 1..-1 under an identity modelview has
    // c[0] = 2/800, c[12] = -1, c[5] = -2/600, c[13] = 1 and w = 1, giving a = d = 1 and e = f =
    // 0.
    m.a = c[0] / w * hw;
    m.c = c[4] / w * hw;
    m.e = (c[12] / w + 1) * hw + vp[0];
    m.b = -c[1] / w * hh;
    m.d = -c[5] / w * hh;
    m.f = (1 - c[13] / w) * hh;
    // Whole-number results of float maths come out a hair off; snap what is meant exact.
    for (double* v : {&m.a, &m.b, &m.c, &m.d, &m.e, &m.f}) {
      const double r = std::round(*v);
      // 0.99999997 becomes 1, while 0.5 stays 0.5.
      if (std::fabs(*v - r) < 1e-4) *v = r;
    }
    return true;
  }

  // A FreeType library is made and freed per lookup; results, including the sans-serif fallback
  // for unreadable files, are cached by path.
  std::string familyOf(const std::string& path) {
    auto it = families_.find(path);
    if (it != families_.end()) return it->second;
    std::string family = "sans-serif";
    FT_Library lib;
    if (FT_Init_FreeType(&lib) == 0) {
      FT_Face face;
      if (FT_New_Face(lib, path.c_str(), 0, &face) == 0) {
        if (face->family_name) family = face->family_name;
        FT_Done_Face(face);
      }
      FT_Done_FreeType(lib);
    }
    return families_[path] = family;
  }

  Placed placed_;
  std::set<std::string> warned_;  // kinds skipped once in this recording
  std::map<std::string, std::string> families_;
  bool listening_ = false;
};

// The single instance; its writers live from a begin call to the matching end call.
Recorder recorder;

// Polylines and paths arrive whole from their own draw calls, with their own paint.
class PathsSink : public ofPathsDetail::DrawSink {
 public:
  // Fewer than two vertices make no line.
  void polyline(const ofPolyline& line) override {
    if (line.size() < 2) return;
    ofDrawSinkPath& p =
        ofSinkScratch(line.isClosed() ? ofDrawSinkPath::Polygon : ofDrawSinkPath::Polyline);
    // A vertex off the z = 0 plane abandons the whole polyline after a warning.
    if (!append(p, line, 0, 0)) return;
    const ofStyle& style = ofGetStyle();
    ofDrawSinkPaint paint;
    paint.stroke = true;
    paint.strokeColor = style.color;
    // Polylines are stroked with the style's colour and width and are never filled here.
    stroke(paint, style.lineWidth);
    recorder.shape(p, paint);
  }

  void path(const ofPath& path, float x, float y) override {
    if (path.isEmpty()) return;
    ofDrawSinkPaint paint;
    const ofPolyWindingMode rule = path.getWindingMode();
    // Rules SVG and PDF lack are written as the area they fill, under the odd rule.
    ofPath resolved;
    const bool exotic =
        path.isFilled() && rule != OF_POLY_WINDING_ODD && rule != OF_POLY_WINDING_NONZERO;
    if (exotic) resolved = ofPathUnion(path, ofPath());
    const std::vector<ofPolyline>& outline = (exotic ? resolved : path).getOutline();
    ofDrawSinkPath& p = ofSinkScratch(ofDrawSinkPath::Path);
    for (const ofPolyline& l : outline)
      if (l.size() > 0 && !append(p, l, x, y)) return;
    if (p.cmds.empty()) return;
    if (path.isFilled()) {
      paint.fill = true;
      paint.fillColor = path.getFillColor();
      // ODD and every resolved rule map to even-odd; only NONZERO keeps the nonzero winding rule.
      paint.evenOdd = rule != OF_POLY_WINDING_NONZERO;
    }
    const float width = path.getStrokeWidth();
    // An unfilled path always gets a stroke, at 1 pixel when its width is 0, so it does not vanish
    // from the file.
    if (width > 0.0f || !path.isFilled()) {
      paint.stroke = true;
      paint.strokeColor = path.getStrokeColor();
      stroke(paint, width > 0.0f ? width : 1.0f);
    }
    recorder.shape(p, paint);
  }

 private:
  // As the window strokes: one pixel and under as GL lines, wider as triangles that scale.
  static void stroke(ofDrawSinkPaint& paint, float width) {
    const ofStyle& style = ofGetStyle();
    paint.strokeWidth = width;
    // Thin lines keep their pixel width under any scale; wider ones are scaled by the Recorder's
    // placement.
    paint.widthInPixels = width <= 1.0f;
    paint.join = style.lineJoin;
    paint.cap = style.lineCap;
    paint.miterLimit = style.miterLimit;
  }

  // Returns false, with p partly built, when a vertex has depth; callers then draw nothing.
  static bool append(ofDrawSinkPath& p, const ofPolyline& l, float x, float y) {
    const std::vector<ofVec3f>& v = l.getVertices();
    for (size_t i = 0; i < v.size(); i++) {
      if (v[i].z != 0.0f) {
        recorder.unsupported("polylines and paths in depth");
        return false;
      }
      if (i == 0)
        p.moveTo(v[i].x + x, v[i].y + y);
      else
        p.lineTo(v[i].x + x, v[i].y + y);
    }
    if (l.isClosed()) p.close();
    return true;
  }
};

PathsSink pathsSink;

// The Recorder registers this with atexit; each end call does its own finishing and logging.
void finishAll() {
  if (recorder.pdf) ofEndSaveScreenAsPDF();
  if (recorder.svg) ofEndSaveScreenAsSVG();
}

// The page is the window's size in pixels; a zero size means there is no window yet.
bool pageSize(const char* call, int& w, int& h) {
  ofGraphicsDetail::windowSize(w, h);
  if (w > 0 && h > 0) return true;
  ofLog(OF_LOG_ERROR, "%s: the window has no size yet; call it from setup, update or draw", call);
  return false;
}

}  // namespace

// Only one PDF recording runs at a time; a second begin fails and leaves the first running.
bool ofBeginSaveScreenAsPDF(const std::string& path, bool multipage) {
  if (recorder.pdf) {
    ofLog(OF_LOG_ERROR,
          "ofBeginSaveScreenAsPDF: a PDF recording is already running; the one begun first "
          "goes on. Call ofEndSaveScreenAsPDF before beginning another");
    return false;
  }
  int w, h;
  if (!pageSize("ofBeginSaveScreenAsPDF", w, h)) return false;
  // PDF points are 1/72 inch: at 4 pixels per mm one pixel is 72 / 25.4 / 4 ≈ 0.709 points, so an
  // 800-pixel-wide window makes a 567-point (200 mm) page. In pixel units one pixel is one point.
  const double toPoints = units.mm ? 72.0 / 25.4 / units.pixelsPerMm : 1.0;
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), w * toPoints, h * toPoints);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    ofLog(OF_LOG_ERROR, "ofBeginSaveScreenAsPDF: cannot write %s (%s); nothing is recorded",
          path.c_str(), cairo_status_to_string(cairo_surface_status(surface)));
    cairo_surface_destroy(surface);
    return false;
  }
  // The writer keeps the surface and destroys it in finish.
  recorder.pdf = std::make_unique<PdfWriter>(surface, toPoints, multipage, w, h);
  recorder.paths = &pathsSink;
  // Installs the sinks and frame listener; if an SVG recording is already running, this only
  // re-points them and clears the warnings.
  recorder.restart();
  return true;
}

void ofEndSaveScreenAsPDF() {
  if (!recorder.pdf) {
    ofLog(OF_LOG_ERROR,
          "ofEndSaveScreenAsPDF: no PDF recording is running; begin one with "
          "ofBeginSaveScreenAsPDF");
    return;
  }
  if (!recorder.pdf->finish())
    ofLog(OF_LOG_ERROR, "ofEndSaveScreenAsPDF: the PDF file could not be written whole");
  // Reset after finish so the faces are freed, and before stopIfIdle so active() sees the PDF
  // gone.
  recorder.pdf.reset();
  recorder.stopIfIdle();
}

bool ofBeginSaveScreenAsSVG(const std::string& path) {
  if (recorder.svg) {
    ofLog(OF_LOG_ERROR,
          "ofBeginSaveScreenAsSVG: an SVG recording is already running; the one begun first "
          "goes on. Call ofEndSaveScreenAsSVG before beginning another");
    return false;
  }
  int w, h;
  if (!pageSize("ofBeginSaveScreenAsSVG", w, h)) return false;
  // Binary mode writes the bytes unchanged, keeping newlines as written on every platform.
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    ofLog(OF_LOG_ERROR, "ofBeginSaveScreenAsSVG: cannot write %s (%s); nothing is recorded",
          path.c_str(), std::strerror(errno));
    return false;
  }
  // The units are copied in now, so later ofSetVectorUnits calls leave this file as it is.
  recorder.svg = std::make_unique<SvgWriter>(f, w, h, units.mm, units.pixelsPerMm);
  recorder.paths = &pathsSink;
  recorder.restart();
  return true;
}

void ofEndSaveScreenAsSVG() {
  if (!recorder.svg) {
    ofLog(OF_LOG_ERROR,
          "ofEndSaveScreenAsSVG: no SVG recording is running; begin one with "
          "ofBeginSaveScreenAsSVG");
    return;
  }
  if (!recorder.svg->finish())
    ofLog(OF_LOG_ERROR, "ofEndSaveScreenAsSVG: the SVG file could not be written whole");
  recorder.svg.reset();
  recorder.stopIfIdle();
}

bool ofIsSavingVector() { return recorder.active(); }

// An invalid millimetre scale (zero, negative, NaN or infinite) leaves the previous units; pixel
// units reset the scale to 1.
void ofSetVectorUnits(ofVectorUnits u, float pixelsPerMm) {
  if (u == OF_UNITS_MM && !(std::isfinite(pixelsPerMm) && pixelsPerMm > 0)) {
    ofLog(OF_LOG_ERROR,
          "ofSetVectorUnits: %g pixels per millimetre; the units stay as they were. Pass a "
          "positive number",
          static_cast<double>(pixelsPerMm));
    return;
  }
  units.mm = u == OF_UNITS_MM;
  units.pixelsPerMm = units.mm ? pixelsPerMm : 1.0;
}

// Layers exist only in SVG; with no SVG recording running, both layer calls do nothing.
void ofBeginVectorLayer(const std::string& name) {
  if (recorder.svg) recorder.svg->beginLayer(name);
}

void ofEndVectorLayer() {
  if (recorder.svg) recorder.svg->endLayer();
}

// ---- plotter order ---------------------------------------------------------------

namespace {

// Straight-line distance, the travel of a lifted pen.
float gap(const ofVec3f& a, const ofVec3f& b) { return (a - b).length(); }

// Where the pen lifts: the last vertex, or the first again for a closed line.
const ofVec3f& penUp(const ofPolyline& l) { return l.isClosed() ? l[0] : l[l.size() - 1]; }

// Sums the pen-up distance from each line's end to the next line's first vertex; the approach to
// the first line is not counted.
float travel(const std::vector<ofPolyline>& lines) {
  float sum = 0;
  for (size_t i = 1; i < lines.size(); i++) sum += gap(penUp(lines[i - 1]), lines[i][0]);
  return sum;
}

// Used only for open lines, when the nearest-neighbour step picked one by its end.
ofPolyline reversed(const ofPolyline& l) {
  ofPolyline r;
  const std::vector<ofVec3f>& v = l.getVertices();
  r.addVertices(std::vector<ofVec3f>(v.rbegin(), v.rend()));
  return r;
}

}  // namespace

// Orders lines so the pen travels less between them, flips open lines to start at their nearer
// end, and joins open lines that meet within joinTolerance. It returns the travel before and
// after, and lines is replaced with the result.
ofPlotterTravel ofOptimizeForPlotter(std::vector<ofPolyline>& lines, float joinTolerance) {
  ofPlotterTravel t;
  if (!(std::isfinite(joinTolerance) && joinTolerance >= 0)) {
    ofLog(OF_LOG_ERROR,
          "ofOptimizeForPlotter: a join tolerance of %g; nothing changed. Pass 0 or more",
          static_cast<double>(joinTolerance));
    return t;
  }
  std::vector<ofPolyline> todo;
  todo.reserve(lines.size());
  // Empty lines are dropped and the rest moved out; lines is filled again only at the end.
  for (ofPolyline& l : lines)
    if (l.size() > 0) todo.push_back(std::move(l));
  t.before = travel(todo);
  std::vector<ofPolyline> done;
  std::vector<bool> used(todo.size(), false);
  // Nearest neighbour from the first line: quadratic, fine for the thousands of lines a
  // plot has.
  for (size_t n = 0; n < todo.size(); n++) {
    size_t best = 0;
    bool flip = false;
    float bestGap = INFINITY;
    // The first line starts the route as given; bestGap stays infinite, so it joins nothing.
    if (n == 0) {
      best = 0;
    } else {
      const ofVec3f& pen = penUp(done.back());
      for (size_t i = 0; i < todo.size(); i++) {
        if (used[i]) continue;
        const float toStart = gap(pen, todo[i][0]);
        // The strict comparisons make the lowest index win ties, and a start win over an end at
        // the same distance.
        if (toStart < bestGap) {
          bestGap = toStart;
          best = i;
          flip = false;
        }
        if (!todo[i].isClosed()) {
          const float toEnd = gap(pen, todo[i][todo[i].size() - 1]);
          if (toEnd < bestGap) {
            bestGap = toEnd;
            best = i;
            flip = true;
          }
        }
      }
    }
    used[best] = true;
    ofPolyline next = flip ? reversed(todo[best]) : std::move(todo[best]);
    // Two open lines that meet become one: the pen does not lift between them.
    if (n > 0 && bestGap <= joinTolerance && !done.back().isClosed() && !next.isClosed()) {
      // With the pen at (10, 0) and the next line starting at (10, 0), the gap is 0 and the
      // repeated vertex is skipped. At a gap of 0.3 under a tolerance of 0.5, every vertex is
      // appended and the pen draws the 0.3 bridge.
      const std::vector<ofVec3f>& v = next.getVertices();
      done.back().addVertices(v.data() + (bestGap == 0 ? 1 : 0), v.size() - (bestGap == 0 ? 1 : 0));
    } else {
      done.push_back(std::move(next));
    }
  }
  // Measured the same way as before, so the two numbers can be compared.
  t.after = travel(done);
  lines = std::move(done);
  return t;
}
