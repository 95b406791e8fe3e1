// Prototypes of the GL 1.4 calls (separate alpha blending) from Mesa's headers.
#define GL_GLEXT_PROTOTYPES 1

#include "ofTrueTypeFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <list>
#include <unordered_map>
#include <vector>

#include "ofDrawSink.h"
#include "ofFontOutlines.h"
#include "ofPlatform.h"
#include "ofUtils.h"

namespace {

constexpr int kMaxFontSize = 1024;
// Two empty texels around every glyph, so linear filtering under a transform
// never pulls a neighbour's ink in.
constexpr int kPadding = 2;
constexpr int kFirstAtlasSize = 128;
// 64 MB of coverage at most; a font that needs more stops adding glyphs.
constexpr int kMaxAtlasSize = 8192;
// Strings whose shaping and vertices are kept: a frame's worth of labels.
constexpr size_t kCacheEntries = 128;

// One FreeType library for the process, made on first use.
FT_Library freetype() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

bool isRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A name with a slash or a font file's extension is a path, never a
// fontconfig pattern: a typo in it must fail rather than find another font.
bool looksLikePath(const std::string& name) {
  if (name.find('/') != std::string::npos) return true;
  const std::string l = lowered(name);
  for (const char* ext : {".ttf", ".otf", ".ttc", ".otc", ".pfb", ".pcf", ".woff", ".woff2"}) {
    const size_t n = std::char_traits<char>::length(ext);
    if (l.size() > n && l.compare(l.size() - n, n, ext) == 0) return true;
  }
  return false;
}

// Aliases fontconfig resolves by design: getting DejaVu Sans Mono for
// "monospace" is not a fallback.
bool isGenericFamily(const std::string& family) {
  const std::string l = lowered(family);
  for (const char* g : {"sans-serif", "sans", "serif", "monospace", "mono", "cursive", "fantasy",
                        "system-ui", "emoji", "math"}) {
    if (l == g) return true;
  }
  return false;
}

struct FontFile {
  std::string path;
  int index = 0;
};

// Resolves a fontconfig pattern to a file; warns once when the family asked
// for is not the one found.
bool matchFont(const std::string& pattern, FontFile& out) {
  if (!FcInit()) return false;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!pat) return false;
  FcChar8* asked = nullptr;
  std::string family;
  if (FcPatternGetString(pat, FC_FAMILY, 0, &asked) == FcResultMatch)
    family = reinterpret_cast<const char*>(asked);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!match) return false;

  bool ok = false;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    out.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
    ok = true;
    if (!family.empty() && !isGenericFamily(family)) {
      bool same = false;
      FcChar8* found = nullptr;
      std::string first;
      for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &found) == FcResultMatch; i++) {
        const std::string name = reinterpret_cast<const char*>(found);
        if (i == 0) first = name;
        same = same || lowered(name) == lowered(family);
      }
      if (!same)
        ofLog(OF_LOG_WARNING,
              "ofTrueTypeFont::loadFont: no font of family \"%s\"; using \"%s\" (%s)",
              family.c_str(), first.c_str(), out.path.c_str());
    }
  }
  FcPatternDestroy(match);
  return ok;
}

// Where a glyph's ink sits in the atlas and relative to its pen position.
struct Glyph {
  int atlasX = 0, atlasY = 0;  // the ink's top-left texel
  int width = 0, height = 0;   // the ink, trimmed of empty rows and columns; 0 for none
  int left = 0;                // ink's left edge right of the pen position
  int top = 0;                 // ink's top edge above the baseline
};

// A glyph as shaping placed it: pen position, y down from the first baseline.
struct Placed {
  uint32_t id;
  float x, y;
};

// One string's shaping, ink box and vertices, reused until it drops out of
// the cache or the atlas is rebuilt.
struct Shaped {
  std::string text;
  std::vector<Placed> glyphs;
  bool hasInk = false;
  int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;  // relative to the origin
  std::vector<float> vertices;   // x, y, u, v of four corners per inked glyph
  unsigned atlasGeneration = 0;  // the atlas layout the vertices were built for; 0 none
};

// A row of the atlas: glyphs of about the same height, side by side.
struct Row {
  int top, height, width;
};

}  // namespace

struct ofTrueTypeFont::Impl {
  FT_Face face = nullptr;         // FreeType face at the font's size
  hb_font_t* hbFont = nullptr;    // HarfBuzz font on the same face
  hb_buffer_t* buffer = nullptr;  // reused for every line shaped
  std::string path;               // the file in use
  int size = 0;                   // em size in pixels
  float ascent = 0, descent = 0, lineHeight = 0;

  std::unordered_map<uint32_t, Glyph> glyphs;  // rasterised so far, by glyph id
  // The atlas in memory, one coverage byte a texel, and its packing.
  std::vector<uint8_t> atlas;
  int atlasW = 0, atlasH = 0;
  std::vector<Row> rows;
  int nextRowTop = 0;
  bool atlasFull = false;             // warned once: glyphs beyond it are not drawn
  unsigned atlasGeneration = 1;       // bumped when texture coordinates change
  int dirtyTop = 0, dirtyBottom = 0;  // rows of texels not uploaded yet

  GLuint texture = 0;              // the atlas on the GL side
  int textureW = 0, textureH = 0;  // its size there

  std::list<Shaped> cache;  // most recently used first
  std::unordered_map<std::string, std::list<Shaped>::iterator> index;

  ~Impl() {
    if (texture && ofPlatformHasGLContext()) glDeleteTextures(1, &texture);
    if (buffer) hb_buffer_destroy(buffer);
    if (hbFont) hb_font_destroy(hbFont);
    if (face) FT_Done_Face(face);
  }

  bool pack(int w, int h, int& x, int& y);
  void grow();
  const Glyph& glyph(uint32_t id);
  Shaped& shaped(const std::string& text);
  void shapeLines(Shaped& s);
  void buildVertices(Shaped& s);
  bool upload();
};

// A glyph goes into the first row about its height with room; otherwise a
// new row 10% taller than the glyph; the atlas doubles when out of rows.
bool ofTrueTypeFont::Impl::pack(int w, int h, int& x, int& y) {
  if (atlas.empty()) {
    atlasW = atlasH = kFirstAtlasSize;
    atlas.assign(static_cast<size_t>(atlasW) * atlasH, 0);
  }
  for (Row& row : rows) {
    const float ratio = static_cast<float>(h) / static_cast<float>(row.height);
    if (ratio < 0.7f || ratio > 1.0f || row.width + w > atlasW) continue;
    x = row.width;
    y = row.top;
    row.width += w;
    return true;
  }
  const int rowHeight = h + h / 10;
  while (nextRowTop + rowHeight > atlasH || w > atlasW) {
    if (atlasW * 2 > kMaxAtlasSize) return false;
    grow();
  }
  rows.push_back({nextRowTop, rowHeight, w});
  x = 0;
  y = nextRowTop;
  nextRowTop += rowHeight;
  return true;
}

// Doubles both sides, keeping every glyph where it is in texels; the texture
// coordinates of cached strings are rebuilt on their next draw.
void ofTrueTypeFont::Impl::grow() {
  const int w = atlasW * 2, h = atlasH * 2;
  std::vector<uint8_t> bigger(static_cast<size_t>(w) * h, 0);
  for (int row = 0; row < atlasH; row++)
    std::copy_n(&atlas[static_cast<size_t>(row) * atlasW], atlasW,
                &bigger[static_cast<size_t>(row) * w]);
  atlas.swap(bigger);
  atlasW = w;
  atlasH = h;
  atlasGeneration++;
  dirtyTop = 0;
  dirtyBottom = atlasH;
}

const Glyph& ofTrueTypeFont::Impl::glyph(uint32_t id) {
  auto found = glyphs.find(id);
  if (found != glyphs.end()) return found->second;
  Glyph g;
  if (FT_Load_Glyph(face, id, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0 &&
      face->glyph->format == FT_GLYPH_FORMAT_BITMAP) {
    const FT_Bitmap& bm = face->glyph->bitmap;
    const int bw = static_cast<int>(bm.width), bh = static_cast<int>(bm.rows);
    auto coverage = [&](int col, int row) -> uint8_t {
      const uint8_t* line = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        return (line[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
      return line[col];
    };
    const bool readable =
        bm.pixel_mode == FT_PIXEL_MODE_GRAY || bm.pixel_mode == FT_PIXEL_MODE_MONO;
    // The ink box, trimmed of empty edges, is what the measures report.
    int x0 = bw, y0 = bh, x1 = -1, y1 = -1;
    for (int row = 0; readable && row < bh; row++)
      for (int col = 0; col < bw; col++)
        if (coverage(col, row)) {
          x0 = std::min(x0, col);
          x1 = std::max(x1, col);
          y0 = std::min(y0, row);
          y1 = std::max(y1, row);
        }
    int ax = 0, ay = 0;
    if (x1 >= 0) {
      const int w = x1 - x0 + 1, h = y1 - y0 + 1;
      if (pack(w + 2 * kPadding, h + 2 * kPadding, ax, ay)) {
        g.atlasX = ax + kPadding;
        g.atlasY = ay + kPadding;
        g.width = w;
        g.height = h;
        g.left = face->glyph->bitmap_left + x0;
        g.top = face->glyph->bitmap_top - y0;
        for (int row = 0; row < h; row++)
          for (int col = 0; col < w; col++)
            atlas[static_cast<size_t>(g.atlasY + row) * atlasW + g.atlasX + col] =
                coverage(x0 + col, y0 + row);
        if (dirtyBottom <= dirtyTop) {
          dirtyTop = g.atlasY;
          dirtyBottom = g.atlasY + h;
        } else {
          dirtyTop = std::min(dirtyTop, g.atlasY);
          dirtyBottom = std::max(dirtyBottom, g.atlasY + h);
        }
      } else if (!atlasFull) {
        atlasFull = true;
        ofLog(OF_LOG_WARNING,
              "ofTrueTypeFont: the glyph atlas of %s at %d px is full (%d x %d); glyphs not "
              "drawn yet stay blank",
              path.c_str(), size, atlasW, atlasH);
      }
    }
  }
  return glyphs.emplace(id, g).first->second;
}

// A line is cut into runs of one script (spaces and punctuation go with the
// run they sit in), each shaped with its own script and direction; HarfBuzz
// returns a right-to-left run in display order. A line that starts in a
// right-to-left script puts its runs right to left too. That is the two-level
// case of the bidirectional algorithm; digits inside right-to-left text are
// not turned back to left-to-right.
void ofTrueTypeFont::Impl::shapeLines(Shaped& s) {
  struct Run {
    unsigned start, length;
    hb_script_t script;
  };
  std::vector<Run> runs;
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  const std::string& text = s.text;
  size_t start = 0;
  int line = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const char* chars = text.data() + start;
    const int length = static_cast<int>(end - start);
    if (length > 0) {
      // The buffer decodes the UTF-8 (bad bytes become U+FFFD) and gives each
      // character its byte offset, from which the runs are cut. ASCII is one
      // Latin run without that pass.
      const bool ascii = std::all_of(chars, chars + length,
                                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
      unsigned count = 0;
      const hb_glyph_info_t* info = nullptr;
      if (!ascii) {
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf8(buffer, chars, length, 0, length);
        info = hb_buffer_get_glyph_infos(buffer, &count);
      }
      runs.clear();
      if (ascii) runs.push_back({0, 0, HB_SCRIPT_LATIN});
      for (unsigned i = 0; i < count; i++) {
        hb_script_t script = hb_unicode_script(unicode, info[i].codepoint);
        const bool neutral = script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED ||
                             script == HB_SCRIPT_UNKNOWN;
        if (!runs.empty() && (neutral || script == runs.back().script)) continue;
        if (!runs.empty() && runs.back().script == HB_SCRIPT_COMMON) {
          runs.back().script = script;  // leading neutrals join the first real script
          continue;
        }
        runs.push_back({info[i].cluster, 0, neutral ? HB_SCRIPT_COMMON : script});
      }
      for (size_t r = 0; r < runs.size(); r++)
        runs[r].length = (r + 1 < runs.size() ? runs[r + 1].start : static_cast<unsigned>(length)) -
                         runs[r].start;
      const bool rtlLine =
          !runs.empty() && hb_script_get_horizontal_direction(runs[0].script) == HB_DIRECTION_RTL;
      if (rtlLine) std::reverse(runs.begin(), runs.end());

      const float baseline = static_cast<float>(line) * lineHeight;
      float penX = 0, penY = 0;  // 26.6 units from HarfBuzz, y up
      for (const Run& run : runs) {
        hb_buffer_clear_contents(buffer);
        // The whole line is context, so letters join across a run's ends.
        hb_buffer_add_utf8(buffer, chars, length, run.start, static_cast<int>(run.length));
        hb_buffer_set_script(buffer, run.script);
        hb_direction_t direction = hb_script_get_horizontal_direction(run.script);
        hb_buffer_set_direction(buffer,
                                direction == HB_DIRECTION_RTL ? direction : HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(buffer);  // the language
        hb_shape(hbFont, buffer, nullptr, 0);
        const hb_glyph_info_t* glyphInfo = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned i = 0; i < count; i++) {
          s.glyphs.push_back({glyphInfo[i].codepoint, (penX + pos[i].x_offset) / 64.0f,
                              baseline - (penY + pos[i].y_offset) / 64.0f});
          penX += pos[i].x_advance;
          penY += pos[i].y_advance;
        }
      }
    }
    start = end + 1;
    line++;
  }
}

// Quads on whole pixels, so text drawn at whole-pixel positions samples its
// texels exactly; the ink box is their union.
void ofTrueTypeFont::Impl::buildVertices(Shaped& s) {
  s.vertices.clear();
  s.hasInk = false;
  for (const Placed& p : s.glyphs) glyph(p.id);  // may grow the atlas
  const float invW = 1.0f / static_cast<float>(atlasW), invH = 1.0f / static_cast<float>(atlasH);
  for (const Placed& p : s.glyphs) {
    const Glyph& g = glyphs.find(p.id)->second;
    if (g.width == 0) continue;
    const int x0 = static_cast<int>(std::floor(p.x + 0.5f)) + g.left;
    const int y0 = static_cast<int>(std::floor(p.y + 0.5f)) - g.top;
    const int x1 = x0 + g.width, y1 = y0 + g.height;
    if (!s.hasInk) {
      s.inkLeft = x0;
      s.inkTop = y0;
      s.inkRight = x1;
      s.inkBottom = y1;
      s.hasInk = true;
    } else {
      s.inkLeft = std::min(s.inkLeft, x0);
      s.inkTop = std::min(s.inkTop, y0);
      s.inkRight = std::max(s.inkRight, x1);
      s.inkBottom = std::max(s.inkBottom, y1);
    }
    const float u0 = static_cast<float>(g.atlasX) * invW, v0 = static_cast<float>(g.atlasY) * invH;
    const float u1 = static_cast<float>(g.atlasX + g.width) * invW;
    const float v1 = static_cast<float>(g.atlasY + g.height) * invH;
    const float fx0 = static_cast<float>(x0), fy0 = static_cast<float>(y0);
    const float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
    s.vertices.insert(s.vertices.end(),
                      {fx0, fy0, u0, v0, fx1, fy0, u1, v0, fx1, fy1, u1, v1, fx0, fy1, u0, v1});
  }
  s.atlasGeneration = atlasGeneration;
}

Shaped& ofTrueTypeFont::Impl::shaped(const std::string& text) {
  auto found = index.find(text);
  if (found != index.end()) {
    cache.splice(cache.begin(), cache, found->second);
  } else {
    if (cache.size() >= kCacheEntries) {
      // The least recently used entry is recycled, its vectors' memory kept.
      index.erase(cache.back().text);
      cache.splice(cache.begin(), cache, std::prev(cache.end()));
    } else {
      cache.emplace_front();
    }
    Shaped& s = cache.front();
    s.text = text;
    s.glyphs.clear();
    s.atlasGeneration = 0;
    shapeLines(s);
    index.emplace(text, cache.begin());
  }
  Shaped& s = cache.front();
  if (s.atlasGeneration != atlasGeneration) buildVertices(s);
  return s;
}

// Brings the texture up to the atlas in memory: whole when its size changed,
// otherwise only the rows that gained glyphs.
bool ofTrueTypeFont::Impl::upload() {
  if (atlas.empty()) return true;
  const bool resized = textureW != atlasW || textureH != atlasH;
  if (!resized && dirtyBottom <= dirtyTop) return true;
  if (!texture) glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, 0);
  glPixelStorei(GL_UNPACK_LSB_FIRST, 0);
  if (resized) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Alpha only: modulated by the current colour it is coverage over white.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, atlasW, atlasH, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 atlas.data());
    textureW = atlasW;
    textureH = atlasH;
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop, atlasW, dirtyBottom - dirtyTop, GL_ALPHA,
                    GL_UNSIGNED_BYTE, &atlas[static_cast<size_t>(dirtyTop) * atlasW]);
  }
  glPopClientAttrib();
  dirtyTop = dirtyBottom = 0;
  return glGetError() == GL_NO_ERROR;
}

// ---- public ------------------------------------------------------------------

ofTrueTypeFont::ofTrueTypeFont() = default;
ofTrueTypeFont::~ofTrueTypeFont() = default;
ofTrueTypeFont::ofTrueTypeFont(ofTrueTypeFont&& other) noexcept = default;
ofTrueTypeFont& ofTrueTypeFont::operator=(ofTrueTypeFont&& other) noexcept = default;

bool ofTrueTypeFont::loadFont(const std::string& nameOrPath, int sizeInPixels) {
  if (sizeInPixels < 1 || sizeInPixels > kMaxFontSize) {
    ofLog(OF_LOG_ERROR,
          "ofTrueTypeFont::loadFont: size %d px for \"%s\" is out of range; give 1 to %d",
          sizeInPixels, nameOrPath.c_str(), kMaxFontSize);
    return false;
  }
  FontFile file;
  if (isRegularFile(ofToDataPath(nameOrPath))) {
    file.path = ofToDataPath(nameOrPath);
  } else if (looksLikePath(nameOrPath) || nameOrPath.empty()) {
    ofLog(OF_LOG_ERROR,
          "ofTrueTypeFont::loadFont: no font file \"%s\"; give an existing file or a family name",
          nameOrPath.c_str());
    return false;
  } else if (!matchFont(nameOrPath, file)) {
    ofLog(OF_LOG_ERROR,
          "ofTrueTypeFont::loadFont: fontconfig found no font for \"%s\"; install one "
          "(fonts-dejavu-core)",
          nameOrPath.c_str());
    return false;
  }
  if (!freetype()) {
    ofLog(OF_LOG_ERROR, "ofTrueTypeFont::loadFont: FreeType could not start; \"%s\" not loaded",
          nameOrPath.c_str());
    return false;
  }

  auto impl = std::make_unique<Impl>();
  if (FT_New_Face(freetype(), file.path.c_str(), file.index, &impl->face) != 0) {
    impl->face = nullptr;
    ofLog(OF_LOG_ERROR, "ofTrueTypeFont::loadFont: \"%s\" is not a font FreeType can read",
          file.path.c_str());
    return false;
  }
  if (!FT_IS_SCALABLE(impl->face) || FT_Set_Pixel_Sizes(impl->face, 0, sizeInPixels) != 0) {
    ofLog(OF_LOG_ERROR,
          "ofTrueTypeFont::loadFont: \"%s\" has no outlines to draw at %d px; use a TrueType or "
          "OpenType font",
          file.path.c_str(), sizeInPixels);
    return false;
  }
  hb_face_t* hbFace = hb_ft_face_create_referenced(impl->face);
  impl->hbFont = hb_font_create(hbFace);
  hb_face_destroy(hbFace);
  // Positions in 26.6 pixels, from the font's own tables, unhinted.
  hb_font_set_scale(impl->hbFont, sizeInPixels * 64, sizeInPixels * 64);
  impl->buffer = hb_buffer_create();
  if (!hb_buffer_allocation_successful(impl->buffer)) {
    ofLog(OF_LOG_ERROR, "ofTrueTypeFont::loadFont: out of memory for \"%s\"", file.path.c_str());
    return false;
  }
  const FT_Size_Metrics& m = impl->face->size->metrics;
  impl->ascent = static_cast<float>(m.ascender) / 64.0f;
  impl->descent = static_cast<float>(-m.descender) / 64.0f;
  impl->lineHeight = static_cast<float>(m.height) / 64.0f;
  impl->path = file.path;
  impl->size = sizeInPixels;
  impl_ = std::move(impl);
  return true;
}

bool ofTrueTypeFont::isLoaded() const { return impl_ != nullptr; }
std::string ofTrueTypeFont::getFontPath() const { return impl_ ? impl_->path : std::string(); }
int ofTrueTypeFont::getSize() const { return impl_ ? impl_->size : 0; }
float ofTrueTypeFont::getAscent() const { return impl_ ? impl_->ascent : 0.0f; }
float ofTrueTypeFont::getDescent() const { return impl_ ? impl_->descent : 0.0f; }
float ofTrueTypeFont::getLineHeight() const { return impl_ ? impl_->lineHeight : 0.0f; }

void ofTrueTypeFont::drawString(const std::string& text, float x, float y) {
  if (!impl_) {
    ofLog(OF_LOG_ERROR, "ofTrueTypeFont::drawString: no font loaded; call loadFont first");
    return;
  }
  Shaped& s = impl_->shaped(text);
  if (s.vertices.empty()) return;
  if (ofCurrentDrawSink) {
    ofDrawSinkText t;
    t.text = text;
    t.x = x;
    t.y = y;
    t.fontPath = impl_->path;
    t.size = static_cast<float>(impl_->size);
    t.lineHeight = impl_->lineHeight;
    ofCurrentDrawSink->text(t);
  }
  // What this call changes is read first and put back only where it differs:
  // pushing and popping whole attribute groups costs more than the text.
  const GLboolean blend = glIsEnabled(GL_BLEND);
  const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
  const GLboolean vertexArray = glIsEnabled(GL_VERTEX_ARRAY);
  const GLboolean texCoordArray = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
  const GLboolean colorArray = glIsEnabled(GL_COLOR_ARRAY);
  const GLboolean normalArray = glIsEnabled(GL_NORMAL_ARRAY);
  GLint blendFunc[4], binding = 0, envMode = 0;
  glGetIntegerv(GL_BLEND_SRC_RGB, &blendFunc[0]);
  glGetIntegerv(GL_BLEND_DST_RGB, &blendFunc[1]);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendFunc[2]);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &blendFunc[3]);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
  const bool uploaded = impl_->upload();
  if (uploaded) {
    glBindTexture(GL_TEXTURE_2D, impl_->texture);
    if (!texturing) glEnable(GL_TEXTURE_2D);
    if (envMode != GL_MODULATE) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Edges always blend; the alpha channel takes coverage the way an
    // opaque canvas stays opaque.
    if (!blend) glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!vertexArray) glEnableClientState(GL_VERTEX_ARRAY);
    if (!texCoordArray) glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    if (colorArray) glDisableClientState(GL_COLOR_ARRAY);
    if (normalArray) glDisableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), s.vertices.data());
    glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(float), s.vertices.data() + 2);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(x, y, 0);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(s.vertices.size() / 4));
    glPopMatrix();

    if (!vertexArray) glDisableClientState(GL_VERTEX_ARRAY);
    if (!texCoordArray) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (colorArray) glEnableClientState(GL_COLOR_ARRAY);
    if (normalArray) glEnableClientState(GL_NORMAL_ARRAY);
    glBlendFuncSeparate(blendFunc[0], blendFunc[1], blendFunc[2], blendFunc[3]);
    if (!blend) glDisable(GL_BLEND);
    if (envMode != GL_MODULATE) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
    if (!texturing) glDisable(GL_TEXTURE_2D);
  }
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(binding));
  if (!uploaded)
    ofLog(OF_LOG_ERROR,
          "ofTrueTypeFont::drawString: the glyph atlas of %s could not be made a texture",
          impl_->path.c_str());
}

ofRectangle ofTrueTypeFont::getStringBoundingBox(const std::string& text, float x, float y) {
  ofRectangle box;
  box.x = x;
  box.y = y;
  if (!impl_) return box;
  const Shaped& s = impl_->shaped(text);
  if (!s.hasInk) return box;
  box.x = x + static_cast<float>(s.inkLeft);
  box.y = y + static_cast<float>(s.inkTop);
  box.width = static_cast<float>(s.inkRight - s.inkLeft);
  box.height = static_cast<float>(s.inkBottom - s.inkTop);
  return box;
}

float ofTrueTypeFont::stringWidth(const std::string& text) {
  return getStringBoundingBox(text, 0, 0).width;
}

float ofTrueTypeFont::stringHeight(const std::string& text) {
  return getStringBoundingBox(text, 0, 0).height;
}

// ---- outlines for the layers above --------------------------------------------

namespace {
struct OutlineWalk {
  ofFontOutlineSink* sink;
  float x, y;  // pen position of the glyph
  bool open;   // a contour has started
  float px(const FT_Vector* v) const { return x + static_cast<float>(v->x) / 64.0f; }
  float py(const FT_Vector* v) const { return y - static_cast<float>(v->y) / 64.0f; }
};
int walkMove(const FT_Vector* to, void* user) {
  auto* w = static_cast<OutlineWalk*>(user);
  w->sink->moveTo(w->px(to), w->py(to));
  w->open = true;
  return 0;
}
int walkLine(const FT_Vector* to, void* user) {
  auto* w = static_cast<OutlineWalk*>(user);
  w->sink->lineTo(w->px(to), w->py(to));
  return 0;
}
int walkConic(const FT_Vector* c, const FT_Vector* to, void* user) {
  auto* w = static_cast<OutlineWalk*>(user);
  w->sink->quadTo(w->px(c), w->py(c), w->px(to), w->py(to));
  return 0;
}
int walkCubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* w = static_cast<OutlineWalk*>(user);
  w->sink->cubicTo(w->px(c1), w->py(c1), w->px(c2), w->py(c2), w->px(to), w->py(to));
  return 0;
}
}  // namespace

bool ofTrueTypeFont::decomposeString(const std::string& text, float x, float y,
                                     ofFontOutlineSink& sink) {
  if (!impl_) return false;
  // Copied: loading outlines below must not touch the cached entry's vectors.
  const std::vector<Placed> glyphs = impl_->shaped(text).glyphs;
  FT_Outline_Funcs funcs{};
  funcs.move_to = walkMove;
  funcs.line_to = walkLine;
  funcs.conic_to = walkConic;
  funcs.cubic_to = walkCubic;
  for (const Placed& p : glyphs) {
    if (FT_Load_Glyph(impl_->face, p.id, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
    const FT_GlyphSlot slot = impl_->face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_contours <= 0) continue;
    OutlineWalk walk{&sink, x + p.x, y + p.y, false};
    sink.beginGlyph();
    FT_Outline_Decompose(&slot->outline, &funcs, &walk);
    sink.endGlyph();
  }
  return true;
}
