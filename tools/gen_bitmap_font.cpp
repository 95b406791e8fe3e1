// gen_bitmap_font: turns the X Window System 8x13 fixed font (ISO 8859-1
// layout) into the C++ glyph tables of the built-in bitmap font.
//
//   gen_bitmap_font [--source NAME] [-o OUT] [FONT]
//
// FONT is an uncompressed PCF or BDF file (the format is told by its first
// bytes); without it, or with "-", the font is read from standard input.
// The tables go to OUT, or to standard output. NAME is the font file name
// cited in the generated header. scripts/gen-font.sh is the usual way in.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The cell every glyph is stored in: 8 pixels wide, 14 rows, the bottom row
// 3 pixels below the baseline and always blank.
constexpr int kCellWidth = 8;
constexpr int kCellRows = 14;
constexpr int kRowsBelowBaseline = 3;

// Codes the font has no glyphs for; they share the space record.
constexpr int kSharedFirst = 127;
constexpr int kSharedLast = 159;
constexpr int kSpace = 32;

const char* const kRegenerateCommand = "scripts/gen-font.sh";

struct Glyph {
  std::string name;
  int advance = 0;
  // BDF-style bounding box: yOff is the height of the bottom row above the
  // baseline (negative for descenders).
  int width = 0, height = 0, xOff = 0, yOff = 0;
  std::vector<std::vector<bool>> rows;  // top row first, `width` pixels each
};

struct Font {
  std::map<std::string, std::string> properties;  // integers in decimal
  std::map<int, Glyph> glyphs;                    // codes 0-255 only
};

[[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }

std::string codeName(int code) {
  std::string s = std::to_string(code);
  return std::string(3 - std::min<size_t>(3, s.size()), '0') + s;
}

// ---- PCF ------------------------------------------------------------------

enum PcfTable : uint32_t {
  kPcfProperties = 1u << 0,
  kPcfMetrics = 1u << 2,
  kPcfBitmaps = 1u << 3,
  kPcfEncodings = 1u << 5,
  kPcfGlyphNames = 1u << 7,
};
constexpr uint32_t kPcfCompressedMetrics = 0x100;
constexpr uint32_t kPcfFormatMask = 0xFFFFFF00;

class PcfReader {
 public:
  explicit PcfReader(const std::string& data) : data_(data) {}

  static bool looksLike(const std::string& data) {
    return data.size() >= 8 && data.compare(0, 4, "\1fcp") == 0;
  }

  Font read() {
    readToc();
    Font font;
    readProperties(font);
    std::vector<Glyph> glyphs = readMetrics();
    readBitmaps(glyphs);
    readGlyphNames(glyphs);
    for (const auto& [code, index] : readEncodings()) {
      if (index >= glyphs.size())
        fail("PCF encoding of code " + std::to_string(code) + " names a missing glyph");
      font.glyphs[code] = glyphs[index];
    }
    return font;
  }

 private:
  struct Table {
    uint32_t format = 0, size = 0, offset = 0;
  };

  const std::string& data_;
  std::map<uint32_t, Table> tables_;

  uint32_t byteAt(size_t pos) const {
    if (pos >= data_.size()) fail("PCF file truncated");
    return static_cast<unsigned char>(data_[pos]);
  }
  uint32_t u16(size_t pos, bool msbFirst) const {
    return msbFirst ? byteAt(pos) << 8 | byteAt(pos + 1) : byteAt(pos + 1) << 8 | byteAt(pos);
  }
  uint32_t u32(size_t pos, bool msbFirst) const {
    return msbFirst ? u16(pos, true) << 16 | u16(pos + 2, true)
                    : u16(pos + 2, false) << 16 | u16(pos, false);
  }
  int32_t i16(size_t pos, bool msbFirst) const { return static_cast<int16_t>(u16(pos, msbFirst)); }
  int32_t i32(size_t pos, bool msbFirst) const { return static_cast<int32_t>(u32(pos, msbFirst)); }
  std::string cString(size_t pos) const {
    size_t end = data_.find('\0', pos);
    if (pos >= data_.size() || end == std::string::npos)
      fail("PCF string runs past the end of the file");
    return data_.substr(pos, end - pos);
  }

  void readToc() {
    uint32_t count = u32(4, false);
    for (uint32_t i = 0; i < count; ++i) {
      size_t at = 8 + 16 * size_t(i);
      Table t{u32(at + 4, false), u32(at + 8, false), u32(at + 12, false)};
      tables_[u32(at, false)] = t;
    }
  }

  // Each table repeats its format word (always little-endian) at its start;
  // the format says the byte order of everything after it.
  const Table& table(uint32_t type, bool* msbFirst) {
    auto it = tables_.find(type);
    if (it == tables_.end()) fail("PCF file lacks table " + std::to_string(type));
    uint32_t format = u32(it->second.offset, false);
    if (format != it->second.format)
      fail("PCF table " + std::to_string(type) + " disagrees with the table of contents");
    *msbFirst = (format & 4) != 0;
    return it->second;
  }

  void readProperties(Font& font) {
    bool msb = false;
    size_t at = table(kPcfProperties, &msb).offset + 4;
    uint32_t count = u32(at, msb);
    at += 4;
    size_t strings = at + 9 * size_t(count);
    if (count % 4) strings += 4 - count % 4;
    strings += 4;  // past the size of the string pool
    for (uint32_t i = 0; i < count; ++i, at += 9) {
      std::string name = cString(strings + u32(at, msb));
      bool isString = byteAt(at + 4) != 0;
      font.properties[name] =
          isString ? cString(strings + u32(at + 5, msb)) : std::to_string(i32(at + 5, msb));
    }
  }

  std::vector<Glyph> readMetrics() {
    bool msb = false;
    const Table& t = table(kPcfMetrics, &msb);
    bool compressed = (t.format & kPcfFormatMask) == kPcfCompressedMetrics;
    size_t at = t.offset + 4;
    uint32_t count = compressed ? u16(at, msb) : u32(at, msb);
    at += compressed ? 2 : 4;
    std::vector<Glyph> glyphs(count);
    for (Glyph& g : glyphs) {
      int left, right, advance, ascent, descent;
      if (compressed) {
        left = int(byteAt(at)) - 0x80;
        right = int(byteAt(at + 1)) - 0x80;
        advance = int(byteAt(at + 2)) - 0x80;
        ascent = int(byteAt(at + 3)) - 0x80;
        descent = int(byteAt(at + 4)) - 0x80;
        at += 5;
      } else {
        left = i16(at, msb);
        right = i16(at + 2, msb);
        advance = i16(at + 4, msb);
        ascent = i16(at + 6, msb);
        descent = i16(at + 8, msb);
        at += 12;
      }
      g.advance = advance;
      g.width = right - left;
      g.height = ascent + descent;
      g.xOff = left;
      g.yOff = -descent;
      if (g.width < 0 || g.height < 0) fail("PCF glyph with a negative size");
    }
    return glyphs;
  }

  void readBitmaps(std::vector<Glyph>& glyphs) {
    bool msb = false;
    const Table& t = table(kPcfBitmaps, &msb);
    size_t at = t.offset + 4;
    uint32_t count = u32(at, msb);
    if (count != glyphs.size()) fail("PCF bitmap and metric counts differ");
    size_t offsets = at + 4;
    size_t bits = offsets + 4 * size_t(count) + 16;
    size_t padBytes = size_t(1) << (t.format & 3);
    size_t unitBytes = size_t(1) << ((t.format >> 4) & 3);
    bool bitMsbFirst = (t.format & 8) != 0;
    // Bytes sit swapped within each scan unit when byte and bit order differ.
    bool swapped = msb != bitMsbFirst && unitBytes > 1;
    for (uint32_t i = 0; i < count; ++i) {
      Glyph& g = glyphs[i];
      size_t stride = (size_t(g.width) + 8 * padBytes - 1) / (8 * padBytes) * padBytes;
      size_t start = bits + u32(offsets + 4 * size_t(i), msb);
      g.rows.assign(g.height, std::vector<bool>(g.width));
      for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
          size_t b = size_t(x) / 8;
          if (swapped) b = b / unitBytes * unitBytes + (unitBytes - 1 - b % unitBytes);
          uint32_t byte = byteAt(start + stride * size_t(y) + b);
          int bit = bitMsbFirst ? 7 - x % 8 : x % 8;
          g.rows[y][x] = (byte >> bit) & 1;
        }
      }
    }
  }

  void readGlyphNames(std::vector<Glyph>& glyphs) {
    if (!tables_.count(kPcfGlyphNames)) return;  // names are only comments
    bool msb = false;
    size_t at = table(kPcfGlyphNames, &msb).offset + 4;
    uint32_t count = std::min<uint32_t>(u32(at, msb), uint32_t(glyphs.size()));
    size_t strings = at + 4 + 4 * size_t(u32(at, msb)) + 4;
    for (uint32_t i = 0; i < count; ++i)
      glyphs[i].name = cString(strings + u32(at + 4 + 4 * size_t(i), msb));
  }

  std::map<int, uint32_t> readEncodings() {
    bool msb = false;
    size_t at = table(kPcfEncodings, &msb).offset + 4;
    int min2 = i16(at, msb), max2 = i16(at + 2, msb);
    int min1 = i16(at + 4, msb), max1 = i16(at + 6, msb);
    at += 10;  // past the default char as well
    std::map<int, uint32_t> indexOf;
    for (int b1 = min1; b1 <= max1; ++b1) {
      for (int b2 = min2; b2 <= max2; ++b2, at += 2) {
        uint32_t index = u16(at, msb);
        int code = b1 * 256 + b2;
        if (index != 0xFFFF && code <= 255) indexOf[code] = index;
      }
    }
    return indexOf;
  }
};

// ---- BDF ------------------------------------------------------------------

bool looksLikeBdf(const std::string& data) { return data.compare(0, 9, "STARTFONT") == 0; }

std::string unquote(const std::string& value) {
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return value;
  std::string out;
  for (size_t i = 1; i + 1 < value.size(); ++i) {
    out += value[i];
    if (value[i] == '"' && value[i + 1] == '"') ++i;  // "" stands for one quote
  }
  return out;
}

Font readBdf(const std::string& data) {
  Font font;
  std::istringstream in(data);
  std::string line;
  int lineNo = 0;
  auto bad = [&](const std::string& what) {
    fail("BDF line " + std::to_string(lineNo) + ": " + what);
  };
  bool inProperties = false;
  Glyph glyph;
  int code = -1;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    if (inProperties) {
      if (key == "ENDPROPERTIES") {
        inProperties = false;
      } else if (!key.empty()) {
        std::string value;
        std::getline(fields >> std::ws, value);
        font.properties[key] = unquote(value);
      }
    } else if (key == "FONT") {
      // BDF keeps the font name in its header rather than among the properties.
      std::getline(fields >> std::ws, font.properties["FONT"]);
    } else if (key == "STARTPROPERTIES") {
      inProperties = true;
    } else if (key == "STARTCHAR") {
      glyph = Glyph{};
      std::getline(fields >> std::ws, glyph.name);
      code = -1;
    } else if (key == "ENCODING") {
      if (!(fields >> code)) bad("bad ENCODING");
      int alternative;
      if (code == -1 && fields >> alternative) code = alternative;
    } else if (key == "DWIDTH") {
      if (!(fields >> glyph.advance)) bad("bad DWIDTH");
    } else if (key == "BBX") {
      if (!(fields >> glyph.width >> glyph.height >> glyph.xOff >> glyph.yOff) || glyph.width < 0 ||
          glyph.height < 0)
        bad("bad BBX");
    } else if (key == "BITMAP") {
      for (int y = 0; y < glyph.height; ++y) {
        if (!std::getline(in, line)) bad("bitmap cut short");
        ++lineNo;
        std::vector<bool> row(glyph.width);
        for (int x = 0; x < glyph.width; ++x) {
          size_t digit = size_t(x) / 4;
          if (digit >= line.size() || !std::isxdigit(static_cast<unsigned char>(line[digit])))
            bad("bitmap row too short");
          int nibble = std::stoi(line.substr(digit, 1), nullptr, 16);
          row[x] = (nibble >> (3 - x % 4)) & 1;
        }
        glyph.rows.push_back(row);
      }
    } else if (key == "ENDCHAR") {
      if (int(glyph.rows.size()) != glyph.height) bad("glyph " + glyph.name + " has no BITMAP");
      if (code >= 0 && code <= 255) font.glyphs[code] = glyph;
    }
  }
  return font;
}

// ---- cell layout and output -------------------------------------------------

using Record = std::vector<unsigned char>;  // width byte, then rows bottom-up

// Places the glyph by its own bounding box so that the baseline lands on
// row 4 of the cell; any ink outside the cell or in the bottom row is an
// error rather than something to crop silently.
Record toRecord(int code, const Glyph& g) {
  std::string where = "glyph " + std::to_string(code) + " (" + g.name + ")";
  if (g.advance != kCellWidth)
    fail(where + " advances " + std::to_string(g.advance) + " pixels, not 8");
  Record record(1 + kCellRows, 0);
  record[0] = kCellWidth;
  for (int y = 0; y < g.height; ++y) {
    int aboveBaseline = g.yOff + (g.height - 1 - y);
    int row = aboveBaseline + kRowsBelowBaseline;  // 0-based, bottom row 0
    for (int x = 0; x < g.width; ++x) {
      if (!g.rows[y][x]) continue;
      int column = g.xOff + x;
      if (column < 0 || column >= kCellWidth || row < 1 || row >= kCellRows)
        fail(where + " has a pixel outside the 8x13 part of the cell");
      record[1 + row] |= static_cast<unsigned char>(0x80 >> column);
    }
  }
  return record;
}

std::string hexByte(unsigned v) {
  const char* digits = "0123456789ABCDEF";
  return std::string("0x") + digits[(v >> 4) & 15] + digits[v & 15];
}

std::string property(const Font& font, const std::string& name) {
  auto it = font.properties.find(name);
  if (it == font.properties.end()) fail("the font lacks the " + name + " property");
  return it->second;
}

std::string generate(const Font& font, const std::string& sourceName) {
  if (property(font, "CHARSET_REGISTRY") != "ISO8859" || property(font, "CHARSET_ENCODING") != "1")
    fail("the font is not in the ISO 8859-1 layout");

  std::map<int, Record> records;
  std::vector<int> missing;
  for (int code = 0; code <= 255; ++code) {
    if (code >= kSharedFirst && code <= kSharedLast) continue;
    auto it = font.glyphs.find(code);
    if (it == font.glyphs.end()) {
      missing.push_back(code);
      continue;
    }
    records[code] = toRecord(code, it->second);
  }
  if (!missing.empty()) {
    std::string list;
    for (int code : missing) list += " " + std::to_string(code);
    fail("the font has no glyphs for codes" + list);
  }

  std::ostringstream out;
  out << "// ofBitmapFontData.inc: the built-in 8x13 bitmap font, as glyph records\n"
         "// bmpChar_8x13_000 to bmpChar_8x13_255 and the table bmpChar_8x13_Map that\n"
         "// indexes them by character code. Everything here has internal linkage:\n"
         "// each file that includes it gets a copy of its own.\n"
         "//\n"
         "// GENERATED: do not edit by hand. Regenerate from the repository root with\n"
         "//\n"
         "//     "
      << kRegenerateCommand
      << "\n"
         "//\n"
         "// tests/font_check.sh fails whenever this file differs from a fresh run.\n"
         "//\n"
         "// Origin: the X Window System 8x13 \"fixed\" font in its ISO 8859-1 layout,\n"
         "//     "
      << property(font, "FONT") << "\n"
      << "// file " << sourceName << " of the Debian package xfonts-base.\n"
      << "// Licence, as the font states it in its COPYRIGHT property:\n"
         "//     \""
      << property(font, "COPYRIGHT")
      << "\"\n"
         "// Debian's copyright file for xfonts-base says the same of these fonts.\n"
         "//\n"
         "// Record: byte 0 is the glyph width and pen advance (8), then 14 rows of one\n"
         "// byte each, bottom row first, most significant bit leftmost, set bit drawn.\n"
         "// Row 1 is blank and lies 3 pixels below the baseline, rows 2-3 take the\n"
         "// descenders, row 4 is the baseline row and rows 4-14 the 11 rows above it.\n"
         "// The font has no glyphs for codes 127-159; they share the space record.\n"
         "// Codes 0-31 hold the dotted box of the font's default character and the DEC\n"
         "// terminal graphics symbols.\n"
         "//\n"
         "// 'A' (code 65), top row first:\n";
  const Record& a = records.at('A');
  for (int row = kCellRows; row >= 1; --row) {
    out << "//     " << (row < 10 ? " " : "") << row << "  ";
    for (int x = 0; x < kCellWidth; ++x) out << ((a[row] & (0x80 >> x)) ? '#' : '.');
    out << (row == 4 ? "  baseline" : "") << "\n";
  }
  out << "\n";

  for (const auto& [code, record] : records) {
    const std::string& name = font.glyphs.at(code).name;
    out << "static const unsigned char bmpChar_8x13_" << codeName(code) << "[] = {"
        << (name.empty() ? "" : "  // " + name) << "\n    ";
    for (size_t i = 0; i < record.size(); ++i) out << (i ? ", " : "") << hexByte(record[i]);
    out << "};\n";
  }

  out << "\n// Entry i is the glyph for code i; the last entry ends the table.\n"
         "const unsigned char* const bmpChar_8x13_Map[257] = {\n";
  for (int code = 0; code <= 255; ++code) {
    int target = (code >= kSharedFirst && code <= kSharedLast) ? kSpace : code;
    out << (code % 4 == 0 ? "    " : " ") << "bmpChar_8x13_" << codeName(target) << ","
        << (code % 4 == 3 ? "\n" : "");
  }
  out << "    nullptr};\n";
  return out.str();
}

std::string slurp(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int usage() {
  std::cerr << "usage: gen_bitmap_font [--source NAME] [-o OUT] [FONT.pcf|FONT.bdf|-]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string input = "-", output, sourceName;
  bool haveInput = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if ((arg == "-o" || arg == "--source") && i + 1 < argc) {
      (arg == "-o" ? output : sourceName) = argv[++i];
    } else if (arg == "-h" || arg == "--help") {
      usage();
      return 0;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return usage();
    } else if (!haveInput) {
      input = arg;
      haveInput = true;
    } else {
      return usage();
    }
  }
  if (sourceName.empty())
    sourceName = input == "-" ? "(standard input)" : input.substr(input.find_last_of('/') + 1);

  try {
    std::string data;
    if (input == "-") {
      data = slurp(std::cin);
    } else {
      std::ifstream file(input, std::ios::binary);
      if (!file) fail("cannot open " + input);
      data = slurp(file);
    }
    Font font;
    if (PcfReader::looksLike(data)) {
      font = PcfReader(data).read();
    } else if (looksLikeBdf(data)) {
      font = readBdf(data);
    } else {
      fail("input is neither an uncompressed PCF nor a BDF font");
    }
    std::string text = generate(font, sourceName);
    if (output.empty()) {
      std::cout << text << std::flush;
      if (!std::cout) fail("cannot write standard output");
    } else {
      std::ofstream file(output, std::ios::binary);
      file << text;
      file.close();
      if (!file) fail("cannot write " + output);
    }
  } catch (const std::exception& e) {
    std::cerr << "gen_bitmap_font: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
