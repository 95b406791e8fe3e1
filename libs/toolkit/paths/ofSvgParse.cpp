// SVG files into shapes: pugixml reads the XML (no DTD, so no entity is ever
// expanded), this file reads what SVG puts in it.

#include "ofSvgParse.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <set>

namespace {

// Turns an SVG document's bytes into a list of filled and stroked shapes in document pixels, plus
// a width and height. ofSvgParse checks the XML root and works out the viewport from width, height
// and viewBox. It then hands the root's children to a Reader, which walks the element tree depth
// first, carrying a Style copy and a Matrix down each level. Shape elements become ofDrawSinkPath
// outlines, with path data going through ofSvgParsePathData and arcs through arcTo, and add moves
// them into document space and appends them with their resolved paint. Whatever is left out is
// named once in doc.skipped, and the parse does not fail for it.
constexpr int kMaxDepth = 256;  // groups deeper than this are left out, not recursed into
constexpr double kPi = 3.14159265358979323846;

// Out of a float's range is infinite, stated: the shape is then left out as a whole.
float toFloat(double v) {
  // NaN passes through unchanged. Any finite value beyond FLT_MAX, such as 1e40, becomes an
  // infinity of the same sign, because casting an out-of-range double to float is undefined
  // behaviour.
  if (std::fabs(v) <= FLT_MAX || std::isnan(v)) return static_cast<float>(v);
  return v > 0 ? INFINITY : -INFINITY;
}
// Each drawing helper narrows its doubles through toFloat, so every coordinate the sink receives
// has been range-checked the same way.
void moveTo(ofDrawSinkPath& p, double x, double y) { p.moveTo(toFloat(x), toFloat(y)); }
void lineTo(ofDrawSinkPath& p, double x, double y) { p.lineTo(toFloat(x), toFloat(y)); }
void bezierTo(ofDrawSinkPath& p, double a, double b, double c, double d, double x, double y) {
  p.bezierTo(toFloat(a), toFloat(b), toFloat(c), toFloat(d), toFloat(x), toFloat(y));
}

// ---- numbers, lists, lengths ------------------------------------------------------

struct Scanner {
  // Read position. It advances only past accepted text, so a failed number() leaves it where the
  // number should have started, after any skipped space.
  const char* p;
  // One past the last character; every read checks against it rather than relying on a terminator.
  const char* end;

  explicit Scanner(const std::string& s) : p(s.data()), end(s.data() + s.size()) {}
  explicit Scanner(std::string&&) = delete;  // it points into the string
  bool atEnd() { return p >= end; }
  void skipSpace() {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f')) p++;
  }
  // Skips at most one comma, with space on either side, so in "1,,2" the second comma is left for
  // number() to reject.
  void skipCommaSpace() {
    skipSpace();
    if (p < end && *p == ',') {
      p++;
      skipSpace();
    }
  }
  // SVG's number: sign, digits with at most one point, an exponent; "1.5.5" is two.
  bool number(double& v) {
    // Trace for "-1.5e3px": the sign, the digit 1, the point and 5 are read, then "e3" has digits
    // and is taken; strtod gets "-1.5e3" and p stops at "px". A lone "." or "-" has no digit, so
    // false is returned.
    skipSpace();
    const char* s = p;
    const char* q = p;
    if (q < end && (*q == '+' || *q == '-')) q++;
    const char* digits = q;
    while (q < end && *q >= '0' && *q <= '9') q++;
    // At least one digit is needed before or after the point, so ".5" and "5." both read.
    bool any = q > digits;
    if (q < end && *q == '.') {
      q++;
      const char* frac = q;
      while (q < end && *q >= '0' && *q <= '9') q++;
      any = any || q > frac;
    }
    if (!any) return false;
    if (q < end && (*q == 'e' || *q == 'E')) {
      const char* e = q + 1;
      if (e < end && (*e == '+' || *e == '-')) e++;
      const char* expDigits = e;
      while (e < end && *e >= '0' && *e <= '9') e++;
      if (e > expDigits) q = e;  // "1em": the e belongs to a unit
    }
    // strtod is handed only the span checked above, so forms it accepts but SVG does not, such as
    // hexadecimal "0x10", cannot extend the number. The stack buffer covers the usual short case
    // and a heap string covers any longer one.
    char buf[64];
    const size_t n = static_cast<size_t>(q - s);
    if (n < sizeof buf) {
      std::memcpy(buf, s, n);
      buf[n] = 0;
      v = std::strtod(buf, nullptr);
    } else {
      v = std::strtod(std::string(s, n).c_str(), nullptr);
    }
    p = q;
    return true;
  }
  // An arc's flag is one digit, 0 or 1, which may touch the next number ("a1 1 0 00 1 1").
  bool flag(int& f) {
    skipSpace();
    if (p < end && (*p == '0' || *p == '1')) {
      f = *p++ - '0';
      return true;
    }
    return false;
  }
};

// Reads a list separated by spaces or commas. out is cleared first, and false means some item was
// not a number, with out holding the items before it. An empty or all-space string gives true with
// no items.
bool numberList(const std::string& s, std::vector<double>& out) {
  Scanner sc(s);
  out.clear();
  double v;
  sc.skipSpace();
  while (!sc.atEnd()) {
    if (!sc.number(v)) return false;
    out.push_back(v);
    sc.skipCommaSpace();
  }
  return true;
}

// A length in pixels at 96 to the inch; a percentage is of @p reference.
bool length(const char* text, double reference, double& out) {
  // A named copy, because Scanner refuses temporaries and must point into a string that outlives
  // it.
  std::string s(text);
  Scanner sc(s);
  double v;
  if (!sc.number(v)) return false;
  // Whatever follows the number is the unit, and only trailing space is dropped. So "12 mm", with
  // a space before the unit, does not match and is rejected; units are also case-sensitive, so
  // "PX" fails.
  std::string unit(sc.p, sc.end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  double k = 1;
  if (unit.empty() || unit == "px")
    k = 1;
  else if (unit == "mm")
    k = 96.0 / 25.4;
  else if (unit == "cm")
    k = 96.0 / 2.54;
  else if (unit == "in")
    k = 96.0;
  else if (unit == "pt")
    k = 96.0 / 72.0;
  else if (unit == "pc")
    k = 16.0;
  else if (unit == "em")
    k = 16.0;
  else if (unit == "ex")
    k = 8.0;
  else if (unit == "%")
    k = reference / 100.0;
  else
    return false;
  // Example: "12mm" is 12 × 96 / 25.4 ≈ 45.35 px, and "50%" with reference 200 is 100.
  out = v * k;
  return true;
}

// An absent or unreadable attribute gives fallback. For example, rect's rx falls back to -1 so its
// absence can be told apart from rx="0".
double lengthAttr(const pugi::xml_node& n, const char* name, double reference, double fallback) {
  const pugi::xml_attribute a = n.attribute(name);
  double v;
  return a && length(a.value(), reference, v) ? v : fallback;
}

// ---- transforms ---------------------------------------------------------------------

struct Matrix {
  // Columns (a, b) and (c, d) with translation (e, f), as in SVG's matrix(a b c d e f): a point
  // maps to (a·x + c·y + e, b·x + d·y + f).
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  // The product applies m first and this second, so parent * child maps child coordinates into the
  // parent's.
  Matrix operator*(const Matrix& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,     a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.e + c * m.f + e, b * m.e + d * m.f + f};
  }
  // Square root of the absolute determinant, the factor by which lengths grow on average; for
  // example, scale(2, 8) gives 4. Stroke widths are multiplied by it.
  double scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

// A transform list; false on a syntax error, where SVG applies no transform at all.
bool parseTransform(const std::string& s, Matrix& out) {
  // Transforms compose as m * t, so the leftmost is applied last: "translate(10) scale(2)" sends
  // (1, 0) to (2, 0) and then to (12, 0).
  Matrix m;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == ',')) i++;
    if (i >= s.size()) break;
    const size_t nameStart = i;
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) i++;
    const std::string name = s.substr(nameStart, i - nameStart);
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) i++;
    if (i >= s.size() || s[i] != '(') return false;
    // The first ')' ends the argument list. Arguments are read with numberList, so any non-number
    // inside fails the whole list.
    const size_t close = s.find(')', i);
    if (close == std::string::npos) return false;
    std::vector<double> v;
    if (!numberList(s.substr(i + 1, close - i - 1), v)) return false;
    i = close + 1;
    Matrix t;
    const size_t n = v.size();
    // Each name accepts only its listed argument counts; anything else, including an unknown or
    // empty name, fails the whole list.
    if (name == "matrix" && n == 6) {
      t = {v[0], v[1], v[2], v[3], v[4], v[5]};
    } else if (name == "translate" && (n == 1 || n == 2)) {
      t.e = v[0];
      t.f = n == 2 ? v[1] : 0;
    } else if (name == "scale" && (n == 1 || n == 2)) {
      t.a = v[0];
      t.d = n == 2 ? v[1] : v[0];
    } else if (name == "rotate" && (n == 1 || n == 3)) {
      const double r = v[0] * kPi / 180.0;
      Matrix rot{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
      if (n == 3) {
        // rotate(a, cx, cy) is translate(cx, cy) rotate(a) translate(-cx, -cy), which keeps the
        // point (cx, cy) fixed.
        t = Matrix{1, 0, 0, 1, v[1], v[2]} * rot * Matrix{1, 0, 0, 1, -v[1], -v[2]};
      } else {
        t = rot;
      }
    } else if (name == "skewX" && n == 1) {
      // Skew angles are in degrees, and the shear factor is their tangent.
      t.c = std::tan(v[0] * kPi / 180.0);
    } else if (name == "skewY" && n == 1) {
      t.b = std::tan(v[0] * kPi / 180.0);
    } else {
      return false;
    }
    m = m * t;
  }
  out = m;
  return true;
}

// ---- colours ----------------------------------------------------------------------

// CSS's named colours.
const char* kNamedColors =
    "aliceblue f0f8ff antiquewhite faebd7 aqua 00ffff aquamarine 7fffd4 azure f0ffff beige f5f5dc "
    "bisque ffe4c4 black 000000 blanchedalmond ffebcd blue 0000ff blueviolet 8a2be2 brown a52a2a "
    "burlywood deb887 cadetblue 5f9ea0 chartreuse 7fff00 chocolate d2691e coral ff7f50 "
    "cornflowerblue 6495ed cornsilk fff8dc crimson dc143c cyan 00ffff darkblue 00008b darkcyan "
    "008b8b darkgoldenrod b8860b darkgray a9a9a9 darkgreen 006400 darkgrey a9a9a9 darkkhaki bdb76b "
    "darkmagenta 8b008b darkolivegreen 556b2f darkorange ff8c00 darkorchid 9932cc darkred 8b0000 "
    "darksalmon e9967a darkseagreen 8fbc8f darkslateblue 483d8b darkslategray 2f4f4f "
    "darkslategrey 2f4f4f darkturquoise 00ced1 darkviolet 9400d3 deeppink ff1493 deepskyblue "
    "00bfff dimgray 696969 dimgrey 696969 dodgerblue 1e90ff firebrick b22222 floralwhite fffaf0 "
    "forestgreen 228b22 fuchsia ff00ff gainsboro dcdcdc ghostwhite f8f8ff gold ffd700 goldenrod "
    "daa520 gray 808080 grey 808080 green 008000 greenyellow adff2f honeydew f0fff0 hotpink "
    "ff69b4 indianred cd5c5c indigo 4b0082 ivory fffff0 khaki f0e68c lavender e6e6fa "
    "lavenderblush fff0f5 lawngreen 7cfc00 lemonchiffon fffacd lightblue add8e6 lightcoral "
    "f08080 lightcyan e0ffff lightgoldenrodyellow fafad2 lightgray d3d3d3 lightgreen 90ee90 "
    "lightgrey d3d3d3 lightpink ffb6c1 lightsalmon ffa07a lightseagreen 20b2aa lightskyblue "
    "87cefa lightslategray 778899 lightslategrey 778899 lightsteelblue b0c4de lightyellow ffffe0 "
    "lime 00ff00 limegreen 32cd32 linen faf0e6 magenta ff00ff maroon 800000 mediumaquamarine "
    "66cdaa mediumblue 0000cd mediumorchid ba55d3 mediumpurple 9370db mediumseagreen 3cb371 "
    "mediumslateblue 7b68ee mediumspringgreen 00fa9a mediumturquoise 48d1cc mediumvioletred "
    "c71585 midnightblue 191970 mintcream f5fffa mistyrose ffe4e1 moccasin ffe4b5 navajowhite "
    "ffdead navy 000080 oldlace fdf5e6 olive 808000 olivedrab 6b8e23 orange ffa500 orangered "
    "ff4500 orchid da70d6 palegoldenrod eee8aa palegreen 98fb98 paleturquoise afeeee "
    "palevioletred db7093 papayawhip ffefd5 peachpuff ffdab9 peru cd853f pink ffc0cb plum dda0dd "
    "powderblue b0e0e6 purple 800080 rebeccapurple 663399 red ff0000 rosybrown bc8f8f royalblue "
    "4169e1 saddlebrown 8b4513 salmon fa8072 sandybrown f4a460 seagreen 2e8b57 seashell fff5ee "
    "sienna a0522d silver c0c0c0 skyblue 87ceeb slateblue 6a5acd slategray 708090 slategrey "
    "708090 snow fffafa springgreen 00ff7f steelblue 4682b4 tan d2b48c teal 008080 thistle "
    "d8bfd8 tomato ff6347 turquoise 40e0d0 violet ee82ee wheat f5deb3 white ffffff whitesmoke "
    "f5f5f5 yellow ffff00 yellowgreen 9acd32 ";

// Strips leading and trailing whitespace as isspace sees it; an all-space string becomes empty.
std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) a++;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) b--;
  return s.substr(a, b - a);
}

std::string lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// Every character must be a hex digit, and then only lengths 3 and 6 are accepted. "f80"
// multiplies each nibble by 17 to give 255, 136, 0. An empty string passes the digit loop but
// fails both length checks.
bool hexDigits(const std::string& h, ofColor& c) {
  for (char ch : h)
    if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
  const unsigned long v = std::strtoul(h.c_str(), nullptr, 16);
  if (h.size() == 3) {
    c = ofColor(((v >> 8) & 15) * 17, ((v >> 4) & 15) * 17, (v & 15) * 17);
    return true;
  }
  if (h.size() == 6) {
    c = ofColor((v >> 16) & 255, (v >> 8) & 255, v & 255);
    return true;
  }
  return false;
}

bool parseColor(const std::string& text, ofColor& c) {
  // Case and surrounding space are ignored, so " RED " and "red" read alike.
  const std::string s = lower(trim(text));
  if (s.empty()) return false;
  if (s[0] == '#') return hexDigits(s.substr(1), c);
  // Both rgb( and rgba( take three or four comma-separated channels; a fourth is alpha.
  if (s.compare(0, 4, "rgb(") == 0 || s.compare(0, 5, "rgba(") == 0) {
    const size_t open = s.find('('), close = s.find(')');
    if (close == std::string::npos) return false;
    std::string inner = s.substr(open + 1, close - open - 1);
    double ch[4] = {0, 0, 0, 1};
    int n = 0;
    size_t i = 0;
    // Stops after four parts, so nothing past the fourth is read. An empty part, as in "rgb(1,2,)"
    // or "rgb()", fails.
    while (i <= inner.size() && n < 4) {
      size_t j = inner.find(',', i);
      if (j == std::string::npos) j = inner.size();
      std::string part = trim(inner.substr(i, j - i));
      if (part.empty()) return false;
      char* endp = nullptr;
      double v = std::strtod(part.c_str(), &endp);
      if (endp == part.c_str()) return false;
      // For percentages, a colour channel of 100% is 255 and an alpha of 50% is 0.5; "rgb(100%,
      // 50%, 0)" gives 255, 127.5, 0 before clamping.
      if (*endp == '%') v = n < 3 ? v * 2.55 : v / 100.0;
      ch[n++] = v;
      i = j + 1;
    }
    if (n < 3) return false;
    // Colour channels are clamped to 0–255, and alpha is clamped to 0–1 before it is scaled to
    // 255.
    c = ofColor(std::clamp(ch[0], 0.0, 255.0), std::clamp(ch[1], 0.0, 255.0),
                std::clamp(ch[2], 0.0, 255.0), std::clamp(ch[3], 0.0, 1.0) * 255.0);
    return true;
  }
  // The key ends with a space so a name matches only a whole table word and not the start of a
  // longer one; for example, "dark" never matches "darkblue ".
  const std::string key = s + " ";
  const char* hit = std::strstr(kNamedColors, key.c_str());
  // Names are whole words of the table, never the tail of another ("blue" in "aliceblue").
  while (hit && hit != kNamedColors && hit[-1] != ' ') hit = std::strstr(hit + 1, key.c_str());
  if (!hit) return false;
  // hit + key.size() points at the six hex digits that follow the name and its space.
  return hexDigits(std::string(hit + key.size(), 6), c);
}

// ---- style ----------------------------------------------------------------------------

struct Paint {
  // None paints nothing and Color uses color. Current stands for the inherited color property and
  // is resolved only when the shape is added.
  enum Kind { None, Color, Current } kind = None;
  ofColor color;
};

struct Style {
  // Initial values are a black fill and no stroke.
  Paint fill{Paint::Color, ofColor(0, 0, 0)};
  Paint stroke;
  ofColor current{0, 0, 0};  // the color property, for currentColor
  double fillOpacity = 1, strokeOpacity = 1, opacity = 1;
  double strokeWidth = 1, miterLimit = 4;
  bool evenOdd = false;
  // join is 1 for round, 2 for bevel and 0 otherwise; cap is 1 for round, 2 for square and 0
  // otherwise, as property sets them.
  int join = 0, cap = 0;
  // visible is inherited, and a child can turn it back on. display is reset for each element in
  // styleOf, and once false it drops the element and everything under it.
  bool visible = true;
  bool display = true;
};

double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Walks the element tree and fills doc with shapes and skip messages. vpW and vpH are the viewport
// size that percentages are taken of, set once by ofSvgParse.
struct Reader {
  ofSvgDocument& doc;
  // Remembers which skip messages are already recorded, so each is listed once, in the order first
  // seen.
  std::set<std::string> skippedSet;
  double vpW = 0, vpH = 0;

  void skip(const std::string& what) {
    if (skippedSet.insert(what).second) doc.skipped.push_back(what);
  }

  // Returns false only when the value is none of a keyword, a url() reference or a colour. p is
  // then untouched, so the inherited paint stays.
  bool paint(const std::string& value, Paint& p) {
    const std::string v = trim(value);
    if (v == "none") {
      p.kind = Paint::None;
      return true;
    }
    if (v == "currentColor") {
      p.kind = Paint::Current;
      return true;
    }
    if (v.compare(0, 4, "url(") == 0) {
      skip("gradients and patterns");
      // A fallback colour after the reference is used; without one nothing is painted.
      const size_t close = v.find(')');
      ofColor c;
      // For example, "url(#g) red" paints red, while "url(#g)" alone paints nothing.
      if (close != std::string::npos && parseColor(v.substr(close + 1), c)) {
        p.kind = Paint::Color;
        p.color = c;
      } else {
        p.kind = Paint::None;
      }
      return true;
    }
    ofColor c;
    if (!parseColor(v, c)) return false;  // an invalid value is ignored, as CSS does
    p.kind = Paint::Color;
    p.color = c;
    return true;
  }

  void property(Style& st, const std::string& name, const std::string& rawValue) {
    const std::string value = trim(rawValue);
    // st is already a copy of the parent's style, so returning without a change, as for "inherit"
    // or an unreadable value, keeps the inherited value. Attribute names that are not style
    // properties, such as x or d, fall through every branch.
    if (value == "inherit") return;
    double v;
    if (name == "fill") {
      paint(value, st.fill);
    } else if (name == "stroke") {
      paint(value, st.stroke);
    } else if (name == "color") {
      ofColor c;
      if (parseColor(value, c)) st.current = c;
    } else if (name == "fill-opacity" || name == "stroke-opacity" || name == "opacity") {
      double o;
      if (!length(value.c_str(), 1.0, o)) return;  // "50%" reads as 0.5
      // Clamped to 0–1. fill-opacity and stroke-opacity replace the parent's value, while opacity
      // multiplies into it, so 0.5 inside a group at 0.5 gives 0.25.
      o = clamp01(o);
      if (name == "fill-opacity")
        st.fillOpacity = o;
      else if (name == "stroke-opacity")
        st.strokeOpacity = o;
      else
        st.opacity *= o;  // groups' opacity is folded into what they hold
    } else if (name == "stroke-width") {
      // A percentage is of the viewport diagonal divided by √2; for 300×400 that is 500 / 1.414 ≈
      // 353.6, so "10%" is about 35.4. Negative widths are ignored, and zero is kept and later
      // means no stroke.
      if (length(value.c_str(), std::hypot(vpW, vpH) / std::sqrt(2.0), v) && v >= 0)
        st.strokeWidth = v;
    } else if (name == "fill-rule") {
      if (value == "evenodd")
        st.evenOdd = true;
      else if (value == "nonzero")
        st.evenOdd = false;
    } else if (name == "stroke-linejoin") {
      st.join = value == "round" ? 1 : value == "bevel" ? 2 : 0;
    } else if (name == "stroke-linecap") {
      st.cap = value == "round" ? 1 : value == "square" ? 2 : 0;
    } else if (name == "stroke-miterlimit") {
      if (length(value.c_str(), 1, v) && v >= 1) st.miterLimit = v;
    } else if (name == "visibility") {
      // Any value other than "visible", such as "hidden" or "collapse", hides the element;
      // children inherit this but may set it back.
      st.visible = value == "visible";
    } else if (name == "display") {
      // Only "none" turns display off; any other value leaves it on.
      if (value == "none") st.display = false;
    } else if (name == "filter" || name == "clip-path" || name == "mask") {
      if (value != "none") skip(name + " (drawn without it)");
    }
  }

  Style styleOf(const pugi::xml_node& n, Style st) {
    // A parent with display none never recurses into its children, so each element starts with
    // display on.
    st.display = true;
    for (const pugi::xml_attribute& a : n.attributes()) {
      const char* name = a.name();
      if (std::strcmp(name, "style") != 0) property(st, name, a.value());
    }
    // The style attribute wins over presentation attributes.
    const std::string style = n.attribute("style").value();
    size_t i = 0;
    while (i < style.size()) {
      // Declarations are split on ';' and then on their first ':'; a declaration with no colon is
      // passed over.
      size_t semi = style.find(';', i);
      if (semi == std::string::npos) semi = style.size();
      const std::string decl = style.substr(i, semi - i);
      const size_t colon = decl.find(':');
      if (colon != std::string::npos) {
        std::string v = decl.substr(colon + 1);
        const size_t important = v.find("!important");
        // Everything from "!important" on is dropped and the declaration applies as normal. The
        // property name is lowercased, and the value is only trimmed, later, by property.
        if (important != std::string::npos) v.erase(important);
        property(st, lower(trim(decl.substr(0, colon))), v);
      }
      i = semi + 1;
    }
    return st;
  }

  // ---- elements -----------------------------------------------------------------------

  static std::string localName(const pugi::xml_node& n) {
    // Only the svg: prefix is removed. Any other prefix keeps its colon, which element uses to
    // drop foreign elements.
    std::string name = n.name();
    if (name.compare(0, 4, "svg:") == 0) return name.substr(4);
    return name;
  }

  // viewBox and preserveAspectRatio into a transform from the box to the viewport.
  static Matrix viewBoxMap(const pugi::xml_node& n, double w, double h, bool& hasBox, double& boxW,
                           double& boxH) {
    // Returns the identity, with hasBox false, unless viewBox holds exactly four numbers with
    // positive width and height.
    Matrix m;
    std::vector<double> box;
    hasBox = false;
    if (!numberList(n.attribute("viewBox").value(), box) || box.size() != 4 || box[2] <= 0 ||
        box[3] <= 0)
      return m;
    for (double v : box)
      if (!(std::fabs(v) <= 1e30)) return m;  // no float holds it: as if there were none
    hasBox = true;
    boxW = box[2];
    boxH = box[3];
    // A missing viewport size (≤ 0) takes the box's own, giving a scale of 1 on that axis.
    // ofSvgParse relies on this in its first call, made with 0 and 0 only to learn the box size.
    if (w <= 0) w = box[2];
    if (h <= 0) h = box[3];
    double sx = w / box[2], sy = h / box[3];
    const std::string par = trim(n.attribute("preserveAspectRatio").value());
    if (par.compare(0, 4, "none") != 0) {
      const bool slice = par.find("slice") != std::string::npos;
      // meet fits the whole box using the smaller scale, and slice fills the viewport using the
      // larger; alignment defaults to the middle. Example: box 0 0 100 50 into 200×200 with no
      // attribute gives scale 2, e = 0 and f = (200 − 100) × 0.5 = 50.
      sx = sy = slice ? std::max(sx, sy) : std::min(sx, sy);
      double ax = 0.5, ay = 0.5;
      if (par.find("xMin") != std::string::npos) ax = 0;
      if (par.find("xMax") != std::string::npos) ax = 1;
      // Y is matched capitalised because it follows the x part, as in "xMinYMax".
      if (par.find("YMin") != std::string::npos) ay = 0;
      if (par.find("YMax") != std::string::npos) ay = 1;
      m.e = (w - box[2] * sx) * ax;
      m.f = (h - box[3] * sy) * ay;
    }
    // After scaling, the box's origin is moved onto the viewport's.
    m.e -= box[0] * sx;
    m.f -= box[1] * sy;
    m.a = sx;
    m.d = sy;
    return m;
  }

  // path is changed in place: its points become document coordinates, and if the shape paints, the
  // path is moved out into doc.shapes. An empty or hidden path returns before any work.
  void add(ofDrawSinkPath& path, const Style& st, const Matrix& m, bool canFill) {
    if (path.cmds.empty() || !st.visible) return;
    // pts holds x, y pairs. One point out of range leaves out the whole shape, with a single skip
    // message.
    for (size_t i = 0; i + 1 < path.pts.size(); i += 2) {
      const double x = path.pts[i], y = path.pts[i + 1];
      const double tx = m.a * x + m.c * y + m.e, ty = m.b * x + m.d * y + m.f;
      if (!std::isfinite(tx) || !std::isfinite(ty) || std::fabs(tx) > 1e30 ||
          std::fabs(ty) > 1e30) {
        skip("shapes with coordinates out of range");
        return;
      }
      path.pts[i] = toFloat(tx);
      path.pts[i + 1] = toFloat(ty);
    }
    ofSvgShape s;
    s.paint.evenOdd = st.evenOdd;
    auto colorOf = [&](const Paint& p, double alpha) {
      ofColor c = p.kind == Paint::Current ? st.current : p.color;
      // Alpha is the colour's own alpha times the opacity product; 255 with fill-opacity 0.5 and
      // opacity 0.5 gives round(63.75) = 64.
      c.a = toFloat(std::round(c.a * clamp01(alpha)));
      return c;
    };
    if (canFill && st.fill.kind != Paint::None) {
      s.paint.fill = true;
      s.paint.fillColor = colorOf(st.fill, st.fillOpacity * st.opacity);
    }
    // The width is scaled into document space by the matrix's scale(). A zero width, or one made
    // infinite by scaling, draws no stroke, just as stroke none does.
    const double width = st.strokeWidth * m.scale();
    if (st.stroke.kind != Paint::None && width > 0 && std::isfinite(width)) {
      s.paint.stroke = true;
      s.paint.strokeColor = colorOf(st.stroke, st.strokeOpacity * st.opacity);
      s.paint.strokeWidth = toFloat(width);
      s.paint.widthInPixels = false;
      s.paint.join = st.join;
      s.paint.cap = st.cap;
      s.paint.miterLimit = toFloat(st.miterLimit);
    }
    // A shape with neither fill nor stroke, such as a line with stroke none, is dropped and not
    // moved out of path.
    if (!s.paint.fill && !s.paint.stroke) return;
    s.path = std::move(path);
    doc.shapes.push_back(std::move(s));
  }

  // Draws four cubics, one per quarter, starting at the rightmost point and going toward +y first.
  // Each control point sits k × radius along the tangent, which closely fits a quarter ellipse,
  // and the path is then closed.
  static void ellipsePath(ofDrawSinkPath& p, double cx, double cy, double rx, double ry) {
    const double k = 0.5522847498307936;
    moveTo(p, cx + rx, cy);
    bezierTo(p, cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry);
    bezierTo(p, cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy);
    bezierTo(p, cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry);
    bezierTo(p, cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy);
    p.close();
  }

  void shapeElement(const std::string& name, const pugi::xml_node& n, const Style& st,
                    const Matrix& m) {
    // Reference for lengths that are neither horizontal nor vertical, such as a circle's r: the
    // viewport diagonal over √2.
    const double diag = std::hypot(vpW, vpH) / std::sqrt(2.0);
    ofDrawSinkPath p;
    bool canFill = true;
    if (name == "path") {
      p.clear(ofDrawSinkPath::Path);
      // The return value is not consulted: commands read before an error stay in p and are drawn.
      ofSvgParsePathData(n.attribute("d").value(), p);
    } else if (name == "rect") {
      const double x = lengthAttr(n, "x", vpW, 0), y = lengthAttr(n, "y", vpH, 0);
      const double w = lengthAttr(n, "width", vpW, 0), h = lengthAttr(n, "height", vpH, 0);
      // A width or height that is zero, negative, absent or unreadable means no rect at all; the
      // negated test also catches NaN.
      if (!(w > 0 && h > 0)) return;
      // -1 marks an absent rx or ry so the other can stand in. rx="30" alone on a 40 × 100 rect
      // gives ry 30, and then rx is clamped to 20.
      double rx = lengthAttr(n, "rx", vpW, -1), ry = lengthAttr(n, "ry", vpH, -1);
      if (rx < 0) rx = ry;
      if (ry < 0) ry = rx;
      rx = std::clamp(rx, 0.0, w / 2);
      ry = std::clamp(ry, 0.0, h / 2);
      p.clear(ofDrawSinkPath::Rect);
      if (rx > 0 && ry > 0) {
        p.kind = ofDrawSinkPath::Path;
        // Each control point lies 0.5523 × the radius from a corner's tangent point toward the
        // corner. kind becomes Path because the outline is no longer four straight sides.
        const double k = 1 - 0.5522847498307936;
        moveTo(p, x + rx, y);
        lineTo(p, x + w - rx, y);
        bezierTo(p, x + w - rx * k, y, x + w, y + ry * k, x + w, y + ry);
        lineTo(p, x + w, y + h - ry);
        bezierTo(p, x + w, y + h - ry * k, x + w - rx * k, y + h, x + w - rx, y + h);
        lineTo(p, x + rx, y + h);
        bezierTo(p, x + rx * k, y + h, x, y + h - ry * k, x, y + h - ry);
        lineTo(p, x, y + ry);
        bezierTo(p, x, y + ry * k, x + rx * k, y, x + rx, y);
      } else {
        moveTo(p, x, y);
        lineTo(p, x + w, y);
        lineTo(p, x + w, y + h);
        lineTo(p, x, y + h);
      }
      p.close();
    } else if (name == "circle") {
      // A percentage r is taken of the diagonal reference above.
      const double r = lengthAttr(n, "r", diag, 0);
      if (!(r > 0)) return;
      p.clear(ofDrawSinkPath::Circle);
      ellipsePath(p, lengthAttr(n, "cx", vpW, 0), lengthAttr(n, "cy", vpH, 0), r, r);
    } else if (name == "ellipse") {
      const double rx = lengthAttr(n, "rx", vpW, 0), ry = lengthAttr(n, "ry", vpH, 0);
      if (!(rx > 0 && ry > 0)) return;
      p.clear(ofDrawSinkPath::Ellipse);
      ellipsePath(p, lengthAttr(n, "cx", vpW, 0), lengthAttr(n, "cy", vpH, 0), rx, ry);
    } else if (name == "line") {
      p.clear(ofDrawSinkPath::Line);
      moveTo(p, lengthAttr(n, "x1", vpW, 0), lengthAttr(n, "y1", vpH, 0));
      lineTo(p, lengthAttr(n, "x2", vpW, 0), lengthAttr(n, "y2", vpH, 0));
      // A line encloses no area, so only its stroke can paint.
      canFill = false;
    } else {  // polyline, polygon
      std::vector<double> v;
      const std::string points = n.attribute("points").value();
      Scanner sc(points);
      double x, y;
      // An odd number, or an error, ends the list where the last whole pair did.
      sc.skipSpace();
      // Example: "0,0 10,10 20" yields the pairs (0,0) and (10,10), and the lone 20 is dropped.
      while (sc.number(x)) {
        sc.skipCommaSpace();
        if (!sc.number(y)) break;
        sc.skipCommaSpace();
        v.push_back(x);
        v.push_back(y);
      }
      // Fewer than two points draws nothing.
      if (v.size() < 4) return;
      const bool polygon = name == "polygon";
      p.clear(polygon ? ofDrawSinkPath::Polygon : ofDrawSinkPath::Polyline);
      for (size_t i = 0; i < v.size(); i += 2) {
        if (i == 0)
          moveTo(p, v[0], v[1]);
        else
          lineTo(p, v[i], v[i + 1]);
      }
      if (polygon) p.close();
    }
    add(p, st, m, canFill);
  }

  // Each element child is one level deeper, and text and comment nodes are passed over.
  void children(const pugi::xml_node& parent, const Style& st, const Matrix& m, int depth) {
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
      if (n.type() == pugi::node_element) element(n, st, m, depth + 1);
    }
  }

  void element(const pugi::xml_node& n, const Style& parentStyle, const Matrix& parentM,
               int depth) {
    const std::string name = localName(n);
    // Other vocabularies (an editor's own elements) mean nothing to the picture.
    if (name.find(':') != std::string::npos) return;
    // These elements draw nothing by themselves and are dropped without a skip message, together
    // with their contents.
    static const std::set<std::string> silent = {"defs", "title", "desc", "metadata", "symbol"};
    static const std::set<std::string> shapes = {"path", "rect",     "circle", "ellipse",
                                                 "line", "polyline", "polygon"};
    if (silent.count(name)) return;
    const bool group = name == "g" || name == "a" || name == "svg" || name == "switch";
    // Any other element, such as text or use, is named once in doc.skipped, and its children are
    // not visited.
    if (!group && !shapes.count(name)) {
      skip(name);
      return;
    }
    // The root's children arrive at depth 1, so the deepest element drawn is 256 levels below the
    // root.
    if (depth > kMaxDepth) {
      skip("elements nested deeper than " + std::to_string(kMaxDepth) + " levels");
      return;
    }
    // Style is resolved before the display check, because display none can come from this
    // element's own attributes.
    Style st = styleOf(n, parentStyle);
    if (!st.display) return;
    Matrix m = parentM;
    const pugi::xml_attribute t = n.attribute("transform");
    Matrix local;
    // A transform that fails to parse is dropped whole, leaving the parent's matrix.
    if (t && parseTransform(t.value(), local)) m = m * local;
    if (name == "svg") {
      // A nested viewport: placed at x, y, its viewBox fitted into it.
      const double x = lengthAttr(n, "x", vpW, 0), y = lengthAttr(n, "y", vpH, 0);
      const double w = lengthAttr(n, "width", vpW, vpW), h = lengthAttr(n, "height", vpH, vpH);
      bool hasBox;
      double bw, bh;
      // The viewBox mapping is applied first, then the x, y offset, then the element's own
      // transform, then the parent's.
      m = m * Matrix{1, 0, 0, 1, x, y} * viewBoxMap(n, w, h, hasBox, bw, bh);
    }
    if (group) {
      // A switch draws its first child only.
      if (name == "switch") {
        // No conditional attribute is evaluated. The first element child goes through element
        // whatever its name, and later children are ignored.
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
          if (c.type() == pugi::node_element) {
            element(c, st, m, depth + 1);
            break;
          }
        return;
      }
      children(n, st, m, depth);
      return;
    }
    // An element's opacity is its own; a group's passes down (folded above).
    shapeElement(name, n, st, m);
  }
};

// ---- path data ---------------------------------------------------------------------------

// The arc from (x0, y0) to (x, y) as cubics (SVG's endpoint-to-centre
// conversion); radii too small to reach are scaled up, a zero radius draws a line.
void arcTo(ofDrawSinkPath& out, double x0, double y0, double rx, double ry, double angle, int large,
           int sweep, double x, double y) {
  // Identical start and end points draw nothing, and a zero radius draws a straight line.
  if (x0 == x && y0 == y) return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) {
    lineTo(out, x, y);
    return;
  }
  // Rotates the half-chord into the ellipse's own axes, so (x1, y1) is the start point relative to
  // the chord's midpoint.
  const double phi = std::fmod(angle, 360.0) * kPi / 180.0;
  const double cp = std::cos(phi), sp = std::sin(phi);
  const double dx = (x0 - x) / 2, dy = (y0 - y) / 2;
  const double x1 = cp * dx + sp * dy, y1 = -sp * dx + cp * dy;
  const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  // lambda > 1 means the ellipse cannot span the chord, so both radii grow by √lambda until it
  // just does. Example: (0,0) to (10,0) with r = 1 gives x1 = −5, lambda = 25 and r = 5, and the
  // centre lands on the midpoint (5,0).
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  // After radii are scaled up, num/den can dip below zero through rounding, hence the max. A zero
  // den puts the centre at the midpoint.
  double coef = den == 0 ? 0 : std::sqrt(std::max(0.0, num / den));
  // Of the two possible centres, this sign choice picks the one that gives the requested arc size
  // and direction.
  if (large == sweep) coef = -coef;
  const double cx1 = coef * rx * y1 / ry, cy1 = -coef * ry * x1 / rx;
  const double cx = cp * cx1 - sp * cy1 + (x0 + x) / 2;
  const double cy = sp * cx1 + cp * cy1 + (y0 + y) / 2;
  auto angleOf = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  const double theta1 = angleOf(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
  double delta = angleOf((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
  // delta is brought into the sweep direction, negative for sweep 0 and positive for sweep 1,
  // within one full turn.
  if (!sweep && delta > 0) delta -= 2 * kPi;
  if (sweep && delta < 0) delta += 2 * kPi;
  // Non-finite angles fall back to a straight segment to the endpoint.
  if (!std::isfinite(delta) || !std::isfinite(theta1)) {
    lineTo(out, x, y);
    return;
  }
  // Each cubic covers at most a quarter turn. The 1e-9 keeps an exact half turn at two pieces when
  // rounding leaves it a hair over π.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (kPi / 2) - 1e-9)));
  // k turns each end's tangent into the control point offset for a piece spanning step radians.
  const double step = delta / pieces, k = 4.0 / 3.0 * std::tan(step / 4);
  auto point = [&](double t, double& px, double& py) {
    const double ex = rx * std::cos(t), ey = ry * std::sin(t);
    px = cp * ex - sp * ey + cx;
    py = sp * ex + cp * ey + cy;
  };
  auto deriv = [&](double t, double& px, double& py) {
    const double ex = -rx * std::sin(t), ey = ry * std::cos(t);
    px = cp * ex - sp * ey;
    py = sp * ex + cp * ey;
  };
  double t = theta1;
  for (int i = 0; i < pieces; i++) {
    double ax, ay, bx, by, dax, day, dbx, dby;
    point(t, ax, ay);
    point(t + step, bx, by);
    deriv(t, dax, day);
    deriv(t + step, dbx, dby);
    if (i == pieces - 1) {
      bx = x;  // end exactly where the file says
      by = y;
    }
    bezierTo(out, ax + k * dax, ay + k * day, bx - k * dbx, by - k * dby, bx, by);
    t += step;
  }
}

}  // namespace

// Returns false at the first error, but commands read until then have already been sent to out. An
// empty or all-space string returns true with nothing drawn.
bool ofSvgParsePathData(const std::string& d, ofDrawSinkPath& out) {
  Scanner sc(d);
  double cx = 0, cy = 0, sx = 0, sy = 0;  // current point, start of the sub-path
  double lcx = 0, lcy = 0;                // last control point, for S and T
  char last = 0;                          // the previous command, upper case
  char cmd = 0;
  bool needMove = false;  // after Z a drawing command starts at the sub-path's start
  bool any = false;
  // Restarts a sub-path only when a drawing command follows Z, so Z followed by M emits only the
  // M's moveto.
  auto ensureMove = [&]() {
    if (needMove) {
      moveTo(out, toFloat(cx), toFloat(cy));
      needMove = false;
    }
  };
  sc.skipSpace();
  while (!sc.atEnd()) {
    const char ch = *sc.p;
    // A letter sets the command. Otherwise the previous command repeats with the next numbers, and
    // a moveto turns into a lineto of the same case.
    if (std::isalpha(static_cast<unsigned char>(ch))) {
      cmd = ch;
      sc.p++;
    } else if (cmd == 0) {
      return false;  // data must start with a command
    } else if (cmd == 'M') {
      cmd = 'L';  // pairs after a moveto are linetos
    } else if (cmd == 'm') {
      cmd = 'l';
    } else if (cmd == 'Z' || cmd == 'z') {
      return false;  // numbers after closepath
    }
    // The first command must be M or m; any stays false until one is read.
    if (!any && cmd != 'M' && cmd != 'm') return false;
    const bool rel = std::islower(static_cast<unsigned char>(cmd));
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
    // Relative commands offset every coordinate, control points of C and Q included, from the
    // current point at the command's start.
    const double ox = rel ? cx : 0, oy = rel ? cy : 0;
    double v[7];
    int f1 = 0, f2 = 0;
    auto numbers = [&](int n) {
      for (int i = 0; i < n; i++) {
        if (i) sc.skipCommaSpace();
        if (!sc.number(v[i])) return false;
      }
      return true;
    };
    switch (up) {
      case 'M':
        if (!numbers(2)) return false;
        cx = sx = v[0] + ox;
        cy = sy = v[1] + oy;
        moveTo(out, toFloat(cx), toFloat(cy));
        needMove = false;
        any = true;
        break;
      case 'Z':
        out.close();
        // After Z, the current point returns to the sub-path's start, so a following "l 5 0"
        // starts there.
        cx = sx;
        cy = sy;
        needMove = true;
        break;
      case 'L':
      case 'H':
      case 'V': {
        if (!numbers(up == 'L' ? 2 : 1)) return false;
        ensureMove();
        if (up == 'L') {
          cx = v[0] + ox;
          cy = v[1] + oy;
        } else if (up == 'H') {
          cx = v[0] + ox;
        } else {
          cy = v[0] + oy;
        }
        lineTo(out, toFloat(cx), toFloat(cy));
        break;
      }
      case 'C':
      case 'S': {
        double c1x, c1y;
        if (up == 'C') {
          if (!numbers(6)) return false;
          c1x = v[0] + ox;
          c1y = v[1] + oy;
          v[0] = v[2], v[1] = v[3], v[2] = v[4], v[3] = v[5];
        } else {
          if (!numbers(4)) return false;
          // The first control point mirrors the last one of a C or S before.
          c1x = last == 'C' || last == 'S' ? 2 * cx - lcx : cx;
          c1y = last == 'C' || last == 'S' ? 2 * cy - lcy : cy;
        }
        ensureMove();
        // lcx and lcy keep this curve's second control for a following S. For example, a C ending
        // at (10,10) with control (8,6) makes the next S start with control (12,14).
        lcx = v[0] + ox;
        lcy = v[1] + oy;
        const double x = v[2] + ox, y = v[3] + oy;
        bezierTo(out, toFloat(c1x), toFloat(c1y), toFloat(lcx), toFloat(lcy), toFloat(x),
                 toFloat(y));
        cx = x;
        cy = y;
        break;
      }
      case 'Q':
      case 'T': {
        double qx, qy;
        if (up == 'Q') {
          if (!numbers(4)) return false;
          qx = v[0] + ox;
          qy = v[1] + oy;
          v[0] = v[2], v[1] = v[3];
        } else {
          if (!numbers(2)) return false;
          // T mirrors the last Q or T control; after any other command the control is the current
          // point, which gives a straight segment.
          qx = last == 'Q' || last == 'T' ? 2 * cx - lcx : cx;
          qy = last == 'Q' || last == 'T' ? 2 * cy - lcy : cy;
        }
        ensureMove();
        const double x = v[0] + ox, y = v[1] + oy;
        // A quadratic is the cubic with controls two thirds of the way to its one control.
        bezierTo(out, toFloat(cx + 2.0 / 3 * (qx - cx)), toFloat(cy + 2.0 / 3 * (qy - cy)),
                 toFloat(x + 2.0 / 3 * (qx - x)), toFloat(y + 2.0 / 3 * (qy - y)), toFloat(x),
                 toFloat(y));
        // Example of the conversion above: from (0,0) with control (3,3) to (6,0) gives cubic
        // controls (2,2) and (4,2). The quadratic control, not the cubic ones, is kept for T.
        lcx = qx;
        lcy = qy;
        cx = x;
        cy = y;
        break;
      }
      case 'A': {
        if (!numbers(3)) return false;
        // rx, ry and the rotation in degrees come first, then the large-arc and sweep flags, then
        // the endpoint; arcTo drops the radii's signs.
        sc.skipCommaSpace();
        if (!sc.flag(f1)) return false;
        sc.skipCommaSpace();
        if (!sc.flag(f2)) return false;
        sc.skipCommaSpace();
        if (!sc.number(v[3])) return false;
        sc.skipCommaSpace();
        if (!sc.number(v[4])) return false;
        ensureMove();
        const double x = v[3] + ox, y = v[4] + oy;
        arcTo(out, cx, cy, v[0], v[1], v[2], f1, f2, x, y);
        cx = x;
        cy = y;
        break;
      }
      default:
        return false;
    }
    // last records the command just completed for S and T; a failed command never reaches here.
    last = up;
    sc.skipCommaSpace();
  }
  return true;
}

bool ofSvgParse(const char* data, size_t size, ofSvgDocument& doc, std::string& error) {
  // doc is reset first, so on failure it holds an empty document and error says why.
  doc = ofSvgDocument();
  if (size == 0) {
    error = "the file is empty";
    return false;
  }
  pugi::xml_document xml;
  // No DOCTYPE parsing: entities it declares are never expanded.
  const pugi::xml_parse_result r =
      xml.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto);
  if (!r) {
    error = std::string("not XML: ") + r.description() + " at byte " + std::to_string(r.offset);
    return false;
  }
  const pugi::xml_node root = xml.document_element();
  // Any root name other than svg, including one with another namespace prefix, fails this check.
  if (Reader::localName(root) != "svg") {
    error = std::string("the root element is <") + root.name() + ">, not <svg>";
    return false;
  }
  Reader reader{doc, {}, 0, 0};
  bool hasBox;
  double boxW = 0, boxH = 0;
  // This first pass only learns whether there is a viewBox and what size it is.
  Reader::viewBoxMap(root, 0, 0, hasBox, boxW, boxH);
  // A percentage width or height is taken of the viewBox size. With no viewBox that reference is
  // 0, so "100%" gives no size; -1 marks an absent value.
  double w = lengthAttr(root, "width", boxW, -1), h = lengthAttr(root, "height", boxH, -1);
  // A size no float holds is no size: the viewBox's, or the drawing's extent, stands in.
  for (double* v : {&w, &h})
    if (!(*v <= 1e30)) {
      reader.skip("a width or height out of range");
      *v = -1;
    }
  // A missing size falls back to the viewBox's; with neither, 0 stays until the extent below fills
  // it in.
  if (w <= 0) w = hasBox ? boxW : 0;
  if (h <= 0) h = hasBox ? boxH : 0;
  // Percentages inside the drawing are of the viewBox when there is one, and otherwise of the
  // width and height, which may still be 0.
  reader.vpW = hasBox ? boxW : w;
  reader.vpH = hasBox ? boxH : h;
  // The second pass, with the final size, builds the root's box-to-viewport matrix. Only the
  // root's style is read, not its transform attribute.
  const Matrix m = Reader::viewBoxMap(root, w, h, hasBox, boxW, boxH);
  Style st = reader.styleOf(root, Style());
  if (st.display) reader.children(root, st, m, 0);
  // Without a size, the drawing's extent.
  if (w <= 0 || h <= 0) {
    // Both maxima start at 0, so shapes lying only at negative coordinates give a size of 0. The
    // points are already in document space because add rewrote them in place.
    double maxX = 0, maxY = 0;
    for (const ofSvgShape& s : doc.shapes)
      for (size_t i = 0; i + 1 < s.path.pts.size(); i += 2) {
        maxX = std::max(maxX, static_cast<double>(s.path.pts[i]));
        maxY = std::max(maxY, static_cast<double>(s.path.pts[i + 1]));
      }
    if (w <= 0) w = std::min(maxX, 1e30);
    if (h <= 0) h = std::min(maxY, 1e30);
  }
  doc.width = toFloat(w);
  doc.height = toFloat(h);
  return true;
}
