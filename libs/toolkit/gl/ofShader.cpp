// GLSL programs with kept uniforms and live reload (the files watched by ofFileWatcher).

#define GL_GLEXT_PROTOTYPES 1

#include "ofShader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "ofFileWatcher.h"
#include "ofGlDetail.h"
#include "ofGraphicsDetail.h"
#include "ofPlatform.h"
#include "ofTexture.h"
#include "ofUtils.h"

namespace {

// What a kept uniform holds, and so which glUniform call apply makes; None is a slot not yet given
// a value.
enum class Kind { None, Float, Int, FloatArray, Matrix4, Texture };

// One uniform set through ofShader, kept across links so its value is sent again to each new
// program.
struct Uniform {
  std::string name;
  Kind kind = Kind::None;
  // Components per value: 1 to 4, or 16 for a matrix.
  int n = 0;      // components
  // Array elements for FloatArray; resolve lowers it to the array's declared size.
  int count = 1;  // array elements
  std::vector<float> floats;
  int ints[4] = {0, 0, 0, 0};
  unsigned int texture = 0;
  int unit = 0;
  // The public setter's name, used in warnings.
  const char* call = "";
  // Location in the current program; -1 until resolved.
  GLint location = -1;
  // True when the location exists and the program's type fits the kind; only such uniforms are
  // sent.
  bool ok = false;
  // Set while the value has not yet reached the current program.
  bool dirty = false;
  // The program generation last warned about, so each problem is logged once per linked program.
  unsigned warnedGeneration = 0;
};

struct Stage {
  bool used = false;
  std::string path;  // empty when set from a string
  std::string source;
  GLuint shader = 0;  // compiled, waiting for linkProgram
};

// The sampler types an int uniform, holding a texture unit, may be set on.
bool isSampler(GLenum t) {
  switch (t) {
    case GL_SAMPLER_1D:
    case GL_SAMPLER_2D:
    case GL_SAMPLER_3D:
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_2D_SHADOW:
    case GL_SAMPLER_2D_RECT:
    case GL_INT_SAMPLER_2D:
    case GL_UNSIGNED_INT_SAMPLER_2D:
      return true;
    default:
      return false;
  }
}

GLenum floatType(int n) {
  return n == 1 ? GL_FLOAT : n == 2 ? GL_FLOAT_VEC2 : n == 3 ? GL_FLOAT_VEC3 : GL_FLOAT_VEC4;
}
GLenum intType(int n) {
  return n == 1 ? GL_INT : n == 2 ? GL_INT_VEC2 : n == 3 ? GL_INT_VEC3 : GL_INT_VEC4;
}
GLenum boolType(int n) {
  return n == 1 ? GL_BOOL : n == 2 ? GL_BOOL_VEC2 : n == 3 ? GL_BOOL_VEC3 : GL_BOOL_VEC4;
}

// Checks whether a setter's kind and component count fit the type GLSL declared. Floats and float
// arrays also fit bool vectors. Ints fit bool vectors and, with one component, samplers, so
// setUniform1i on a sampler2D passes. Textures need a sampler2D or its shadow form.
bool matches(const Uniform& u, GLenum t) {
  switch (u.kind) {
    case Kind::Float:
    case Kind::FloatArray:
      return t == floatType(u.n) || t == boolType(u.n);
    case Kind::Int:
      return t == intType(u.n) || t == boolType(u.n) || (u.n == 1 && isSampler(t));
    case Kind::Matrix4:
      return t == GL_FLOAT_MAT4;
    case Kind::Texture:
      return t == GL_SAMPLER_2D || t == GL_SAMPLER_2D_SHADOW;
    default:
      return false;
  }
}

// Names a GLSL type for the mismatch warning; types not listed fall back to a generic phrase.
const char* typeName(GLenum t) {
  switch (t) {
    case GL_FLOAT:
      return "float";
    case GL_FLOAT_VEC2:
      return "vec2";
    case GL_FLOAT_VEC3:
      return "vec3";
    case GL_FLOAT_VEC4:
      return "vec4";
    case GL_INT:
      return "int";
    case GL_INT_VEC2:
      return "ivec2";
    case GL_INT_VEC3:
      return "ivec3";
    case GL_INT_VEC4:
      return "ivec4";
    case GL_BOOL:
      return "bool";
    case GL_FLOAT_MAT2:
      return "mat2";
    case GL_FLOAT_MAT3:
      return "mat3";
    case GL_FLOAT_MAT4:
      return "mat4";
    case GL_SAMPLER_2D:
      return "sampler2D";
    default:
      return isSampler(t) ? "sampler" : "value of another type";
  }
}

const char* stageName(GLenum type) { return type == GL_VERTEX_SHADER ? "vertex" : "fragment"; }

// Why a source cannot be GLSL text, or "" when it can be.
std::string notText(const std::string& source) {
  if (source.empty()) return "it is empty";
  // Any byte below 0x20 other than tab, newline, carriage return, form feed and vertical tab, and
  // also 0x7f, marks the source as binary.
  for (unsigned char c : source)
    if (c == 0 || (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') ||
        c == 0x7f)
      return "it is not a text file (it holds control bytes)";
  return "";
}

// The driver's log as one line: "LABEL:LINE: message" for each message it gives
// a line for (Mesa's "0:12(5): error: ..." and the "ERROR: 0:12: ..." form).
std::string describeLog(const std::string& label, const std::string& log) {
  // With label "a.frag", the Mesa line "0:12(5): error: x" becomes "a.frag:12: error: x"; a line
  // in neither form is kept whole after "a.frag: ".
  std::istringstream lines(log);
  std::string line, out;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    int file = 0, number = 0, column = 0, used = 0;
    std::string text = line;
    // %n stores how many characters matched. A used of 0 means the pattern stopped before the
    // message, so the line falls through to the next form.
    if (std::sscanf(line.c_str(), "%d:%d(%d): %n", &file, &number, &column, &used) == 3 && used)
      text = label + ":" + std::to_string(number) + ": " + line.substr(static_cast<size_t>(used));
    else if (std::sscanf(line.c_str(), "ERROR: %d:%d: %n", &file, &number, &used) == 2 && used)
      text = label + ":" + std::to_string(number) +
             ": error: " + line.substr(static_cast<size_t>(used));
    else
      text = label + ": " + line;
    // Messages are joined with " | " so the whole log fits in one error line.
    if (!out.empty()) out += " | ";
    out += text;
  }
  return out.empty() ? label + ": (the driver gave no message)" : out;
}

bool readFile(const std::string& path, std::string& text, std::string& reason) {
  std::ifstream in(path, std::ios::binary);
  struct stat info;
  // Both the stream and stat must succeed; if errno was left at 0, the reason given is ENOENT's
  // text.
  if (!in || ::stat(path.c_str(), &info) != 0) {
    reason = std::strerror(errno ? errno : ENOENT);
    return false;
  }
  // Directories and devices are refused before reading.
  if (!S_ISREG(info.st_mode)) {
    reason = "not a regular file";
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  if (in.bad()) {
    reason = "read error";
    return false;
  }
  text = all.str();
  // A file that reads fine is still refused when notText finds it empty or binary.
  reason = notText(text);
  return reason.empty();
}

// Compiles; on failure one error line, 0 returned.
// @p note ends the line (a reload says the last good program stays).
// A million tokens compile in about a second with Mesa; a source over it is refused.
constexpr double kMaxExpandedTokens = 1e6;

GLuint compileSource(GLenum type, const std::string& source, const std::string& where,
                     const char* note = "") {
  std::string bad = notText(source);
  // Checked here, as the driver's compiler could not be stopped once started.
  const double expanded = bad.empty() ? ofShaderExpandedTokens(source) : 0;
  // The estimate runs only on text. A source over 1e6 tokens is refused before glCreateShader,
  // with the estimate rounded to a whole number in the message.
  if (expanded > kMaxExpandedTokens) {
    bad = "its macros expand to about " + ofToString(expanded, 0) +
          " tokens, more than the driver's compiler takes in reasonable time (" +
          ofToString(kMaxExpandedTokens, 0) + " at most)";
  }
  if (!bad.empty()) {
    ofLog(OF_LOG_ERROR, "ofShader: %s: cannot compile the %s stage: %s%s", where.c_str(),
          stageName(type), bad.c_str(), note);
    return 0;
  }
  GLuint shader = glCreateShader(type);
  const char* text = source.data();
  // An explicit length makes GL take exactly the string's bytes.
  const GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint size = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &size);
  // The buffer is at least one byte, so &log[0] is valid when the driver reports no log. The
  // resize drops the terminating null.
  std::string log(static_cast<size_t>(size > 0 ? size : 1), '\0');
  glGetShaderInfoLog(shader, size, nullptr, &log[0]);
  log.resize(std::strlen(log.c_str()));
  // A failed shader object is deleted here, so the caller owns only nonzero returns.
  glDeleteShader(shader);
  ofLog(OF_LOG_ERROR, "ofShader: %s does not compile: %s%s", where.c_str(),
        describeLog(where, log).c_str(), note);
  return 0;
}

}  // namespace

struct ofShader::Impl {
  // Indexed by slotOf: 0 for vertex, 1 for fragment.
  Stage stages[2];  // vertex, fragment
  GLuint program = 0;
  unsigned generation = 1;  // bumps at every link, so warnings come once per program
  std::vector<Uniform> uniforms;
  // Maps a uniform name to its position in uniforms. It stores positions, not pointers, because
  // the vector may reallocate when a slot is added.
  std::unordered_map<std::string, size_t> index;
  // Some uniform is waiting for the next flush; flush clears it.
  bool anyDirty = false;
  // True between begin and end on this shader.
  bool began = false;
  bool warnedNoProgram = false;

  bool autoReload = false;
  std::unique_ptr<ofFileWatcher> watcher;  // the stages' files, while auto reload is on
  // Hash of the last sources that failed to reload, or 0 when none; reload skips a version equal
  // to it.
  size_t lastFailedVersion = 0;

  // The Impl between begin and end, if any. It is shared by all shaders, so only one can be begun
  // at a time.
  static Impl* bound;

  ~Impl() {
    // GL objects are deleted only while a context exists; without one, their names are dropped.
    if (ofPlatformHasGLContext()) {
      for (Stage& s : stages)
        if (s.shader) glDeleteShader(s.shader);
      if (program) glDeleteProgram(program);
    }
  }

  static int slotOf(GLenum type) { return type == GL_VERTEX_SHADER ? 0 : 1; }

  // Names a stage in messages: its file path, or "<vertex source>" or "<fragment source>" for a
  // string.
  static std::string label(const Stage& s, int slot) {
    return s.path.empty() ? std::string("<") + (slot == 0 ? "vertex" : "fragment") + " source>"
                          : s.path;
  }

  // Links the compiled stages; installs the program on success.
  bool link(const char* call, const char* note = "") {
    // Either stage may be missing, but not both.
    if (!stages[0].shader && !stages[1].shader) {
      ofLog(OF_LOG_ERROR, "%s: no stage compiled; set up a vertex or fragment stage first", call);
      return false;
    }
    // Links into a new program, so a failure leaves the installed one untouched.
    GLuint fresh = glCreateProgram();
    for (Stage& s : stages)
      if (s.shader) glAttachShader(fresh, s.shader);
    glLinkProgram(fresh);
    GLint ok = GL_FALSE;
    glGetProgramiv(fresh, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      GLint size = 0;
      glGetProgramiv(fresh, GL_INFO_LOG_LENGTH, &size);
      std::string log(static_cast<size_t>(size > 0 ? size : 1), '\0');
      glGetProgramInfoLog(fresh, size, nullptr, &log[0]);
      log.resize(std::strlen(log.c_str()));
      glDeleteProgram(fresh);
      std::string names;
      for (int i = 0; i < 2; i++)
        if (stages[i].shader) names += (names.empty() ? "" : " + ") + label(stages[i], i);
      ofLog(OF_LOG_ERROR, "%s: %s do not link: %s%s", call, names.c_str(),
            describeLog(names, log).c_str(), note);
      return false;
    }
    install(fresh);
    return true;
  }

  // Swaps in a linked program; when begun, the new one is put in use before the old one is
  // deleted. The generation bump lets each uniform warn again for the new program. Every kept
  // uniform is re-resolved and marked dirty so its value reaches the new program, at once when
  // begun or else at the next begin.
  void install(GLuint fresh) {
    if (program) {
      if (began) glUseProgram(fresh);
      glDeleteProgram(program);
    } else if (began) {
      glUseProgram(fresh);
    }
    program = fresh;
    generation++;
    warnedNoProgram = false;
    for (Uniform& u : uniforms) {
      resolve(u);
      u.dirty = true;
    }
    anyDirty = true;
    if (began) flush();
  }

  // Looks up the location and checks the declared type, leaving ok false on any problem; a name
  // absent from the program warns once per generation.
  void resolve(Uniform& u) {
    u.ok = false;
    u.location = -1;
    if (!program || u.kind == Kind::None) return;
    u.location = glGetUniformLocation(program, u.name.c_str());
    if (u.location < 0) {
      warn(u,
           "ofShader: uniform \"%s\" (set by %s) is not in the program: misspelt, or unused "
           "and removed by the compiler");
      return;
    }
    // The active uniform's type: found by walking the program's list once per name.
    GLint active = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &active);
    char name[256];
    // Active uniforms are matched by location. An array is listed as "values[0]", so the name is
    // also tried without its bracket to match "values".
    for (GLint i = 0; i < active; i++) {
      GLint size = 0;
      GLenum type = 0;
      GLsizei length = 0;
      glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
      std::string base(name, static_cast<size_t>(length));
      const size_t bracket = base.find('[');
      if (glGetUniformLocation(program, base.c_str()) != u.location &&
          (bracket == std::string::npos ||
           glGetUniformLocation(program, base.substr(0, bracket).c_str()) != u.location))
        continue;
      if (!matches(u, type)) {
        if (u.warnedGeneration != generation) {
          u.warnedGeneration = generation;
          ofLog(OF_LOG_WARNING,
                "ofShader: uniform \"%s\" is a %s in the program; %s does not "
                "set that type",
                u.name.c_str(), typeName(type), u.call);
        }
        return;
      }
      // A FloatArray longer than the declared array is cut to its size: 8 values given for float
      // values[4] send 4.
      if (u.kind == Kind::FloatArray && u.count > size) u.count = size;
      u.ok = true;
      return;
    }
    // An element of an array named directly ("values[2]"): trust GL's location.
    u.ok = true;
  }

  void warn(Uniform& u, const char* format) {
    if (u.warnedGeneration == generation) return;
    u.warnedGeneration = generation;
    ofLog(OF_LOG_WARNING, format, u.name.c_str(), u.call);
  }

  // Makes the glUniform call for the kind and component count on the program in use, and clears
  // dirty. A texture first ends any texture batch and binds its texture to its unit. It then
  // returns the active unit to 0 and sets the sampler to the unit number.
  void apply(Uniform& u) {
    u.dirty = false;
    const float* f = u.floats.data();
    const int* i = u.ints;
    switch (u.kind) {
      case Kind::Float:
        if (u.n == 1)
          glUniform1f(u.location, f[0]);
        else if (u.n == 2)
          glUniform2f(u.location, f[0], f[1]);
        else if (u.n == 3)
          glUniform3f(u.location, f[0], f[1], f[2]);
        else
          glUniform4f(u.location, f[0], f[1], f[2], f[3]);
        break;
      case Kind::Int:
        if (u.n == 1)
          glUniform1i(u.location, i[0]);
        else if (u.n == 2)
          glUniform2i(u.location, i[0], i[1]);
        else if (u.n == 3)
          glUniform3i(u.location, i[0], i[1], i[2]);
        else
          glUniform4i(u.location, i[0], i[1], i[2], i[3]);
        break;
      case Kind::FloatArray:
        if (u.n == 1)
          glUniform1fv(u.location, u.count, f);
        else if (u.n == 2)
          glUniform2fv(u.location, u.count, f);
        else if (u.n == 3)
          glUniform3fv(u.location, u.count, f);
        else
          glUniform4fv(u.location, u.count, f);
        break;
      case Kind::Matrix4:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, f);
        break;
      case Kind::Texture:
        ofGraphicsDetail::endTextureBatch();
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
        glBindTexture(GL_TEXTURE_2D, u.texture);
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(u.location, u.unit);
        break;
      case Kind::None:
        break;
    }
  }

  void flush() {
    // Textures are applied at every flush, dirty or not, so their units are bound again at each
    // begin.
    for (Uniform& u : uniforms)
      if (u.ok && (u.dirty || u.kind == Kind::Texture)) apply(u);
    anyDirty = false;
  }

  // Finds or creates the slot for name. When the kind, component count or array length differs
  // from what was set before, the slot takes the new shape and setter name and is resolved again;
  // the same shape keeps its resolution. The returned reference stays valid only until the next
  // new slot is added.
  Uniform& slot(const std::string& name, Kind kind, int n, int count, const char* call) {
    auto found = index.find(name);
    Uniform* u;
    if (found == index.end()) {
      index.emplace(name, uniforms.size());
      uniforms.emplace_back();
      u = &uniforms.back();
      u->name = name;
    } else {
      u = &uniforms[found->second];
    }
    if (u->kind != kind || u->n != n || (kind == Kind::FloatArray && u->count != count)) {
      u->kind = kind;
      u->n = n;
      u->count = count;
      u->call = call;
      resolve(*u);
    }
    return *u;
  }

  void send(Uniform& u) {
    // Uniforms that are not in the program or are of the wrong type keep their stored value but
    // send nothing.
    if (!u.ok) return;
    // With this shader's program in use, the value is sent at once; otherwise it waits, dirty, for
    // flush at begin or install.
    if (bound == this && program) {
      apply(u);
    } else {
      u.dirty = true;
      anyDirty = true;
    }
  }

  void setFloats(const char* call, const std::string& name, int n, const float* v) {
    Uniform& u = slot(name, Kind::Float, n, 1, call);
    u.floats.assign(v, v + n);
    send(u);
  }

  void setInts(const char* call, const std::string& name, int n, const int* v) {
    Uniform& u = slot(name, Kind::Int, n, 1, call);
    std::memcpy(u.ints, v, sizeof(int) * static_cast<size_t>(n));
    send(u);
  }

  void setArray(const char* call, const std::string& name, int n, const float* v, int count) {
    // Nothing is stored for a null pointer or a non-positive count.
    if (!v || count <= 0) {
      ofLog(OF_LOG_ERROR, "%s: \"%s\": %s; give at least one value", call, name.c_str(),
            v ? "the count is not positive" : "the values are a null pointer");
      return;
    }
    Uniform& u = slot(name, Kind::FloatArray, n, count, call);
    // n times count floats are copied: 3 vec2 values take 6.
    u.floats.assign(v, v + static_cast<size_t>(n) * count);
    send(u);
  }

  // ---- files and reloads ----

  void watch() {
    // Adds every used file stage to the watcher, creating the watcher on first use; string stages,
    // and a disabled auto reload, add nothing.
    if (!autoReload) return;
    if (!watcher) watcher = std::make_unique<ofFileWatcher>();
    for (const Stage& s : stages)
      if (s.used && !s.path.empty()) watcher->watchFile(s.path);
  }

  // True when the watcher reported any change since the last poll; false with no watcher.
  bool changedSinceLastCheck() { return watcher && !watcher->poll().empty(); }

  // Rebuilds from the current files, keeping the linked program and compiled stages until a whole
  // new set compiles and links.
  void reload() {
    std::string sources[2];
    std::string problems;
    for (int i = 0; i < 2; i++) {
      Stage& s = stages[i];
      if (!s.used) continue;
      if (s.path.empty()) {
        sources[i] = s.source;
        continue;
      }
      std::string reason;
      if (!readFile(s.path, sources[i], reason)) problems += s.path + ": " + reason + "; ";
    }
    // One report per broken version: the same sources fail the same way again.
    const size_t version =
        std::hash<std::string>()(problems + '\x01' + sources[0] + '\x02' + sources[1]) | 1;
    // An unchanged broken version is neither reported nor compiled again.
    if (version == lastFailedVersion) return;
    const char* note = program ? "; the last good program stays in use until it is fixed"
                               : "; drawing without it until it is fixed";
    if (!problems.empty()) {
      lastFailedVersion = version;
      problems.resize(problems.size() - 2);  // the last "; "
      ofLog(OF_LOG_ERROR, "ofShader: cannot reload: %s%s", problems.c_str(), note);
      return;
    }
    GLuint compiled[2] = {0, 0};
    bool ok = true;
    // Stops at the first stage that fails to compile; compileSource has already logged it.
    for (int i = 0; i < 2 && ok; i++) {
      if (!stages[i].used) continue;
      compiled[i] = compileSource(i == 0 ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER, sources[i],
                                  label(stages[i], i), note);
      ok = compiled[i] != 0;
    }
    if (ok) {
      // The new shaders go into stages because link reads them from there; the old ones are kept,
      // to restore or delete.
      GLuint kept[2] = {stages[0].shader, stages[1].shader};
      stages[0].shader = compiled[0];
      stages[1].shader = compiled[1];
      ok = link("ofShader (reloading)", note);
      if (ok) {
        for (int i = 0; i < 2; i++) {
          // Only after a successful link are the old shader objects deleted and the new sources
          // stored.
          if (kept[i]) glDeleteShader(kept[i]);
          stages[i].source = sources[i];
        }
        lastFailedVersion = 0;
        return;
      }
      // A failed link restores the old shader objects; the new ones are deleted below.
      stages[0].shader = kept[0];
      stages[1].shader = kept[1];
    }
    for (GLuint c : compiled)
      if (c) glDeleteShader(c);
    lastFailedVersion = version;
  }
};

ofShader::Impl* ofShader::Impl::bound = nullptr;

ofShader::ofShader() : impl(new Impl) {}

ofShader::~ofShader() {
  // Ending here clears bound, so a later begin on another shader is not refused.
  if (impl->began) {
    ofLog(OF_LOG_WARNING, "ofShader destroyed between begin() and end(); ending it");
    end();
  }
}

// Compiles @p source into the stage of @p type; the stage's path, if any, names it in errors.
namespace {
// Replaces the stage's shader only on success; on failure the stage keeps its previous shader and
// source.
bool compileStage(Stage& s, GLenum type, const std::string& source, const char* call) {
  if (!ofPlatformHasGLContext()) {
    ofLog(OF_LOG_ERROR, "%s called before the window is open: load shaders in setup", call);
    return false;
  }
  const GLuint shader = compileSource(
      type, source, s.path.empty() ? std::string("<") + stageName(type) + " source>" : s.path);
  if (!shader) return false;
  if (s.shader) glDeleteShader(s.shader);
  s.shader = shader;
  s.source = source;
  s.used = true;
  return true;
}
}  // namespace

bool ofShader::setupShaderFromSource(GLenum type, const std::string& source) {
  if (type != GL_VERTEX_SHADER && type != GL_FRAGMENT_SHADER) {
    ofLog(OF_LOG_ERROR,
          "ofShader::setupShaderFromSource: stage type 0x%x is not one it takes; "
          "use GL_VERTEX_SHADER or GL_FRAGMENT_SHADER",
          static_cast<unsigned>(type));
    return false;
  }
  Stage& s = impl->stages[Impl::slotOf(type)];
  s.path.clear();  // a string has no file to watch
  return compileStage(s, type, source, "ofShader::setupShaderFromSource");
}

bool ofShader::setupShaderFromFile(GLenum type, const std::string& given) {
  const std::string path = ofToDataPath(given);
  if (type != GL_VERTEX_SHADER && type != GL_FRAGMENT_SHADER) {
    ofLog(OF_LOG_ERROR,
          "ofShader::setupShaderFromFile: %s: stage type 0x%x is not one it takes; "
          "use GL_VERTEX_SHADER or GL_FRAGMENT_SHADER",
          path.c_str(), static_cast<unsigned>(type));
    return false;
  }
  Stage& s = impl->stages[Impl::slotOf(type)];
  // The path is kept even when the file is broken, so that a fix is picked up live.
  s.path = path;
  // The stage is marked used and watched before the file is read, so reload tries the file again
  // once it is fixed.
  s.used = true;
  impl->watch();
  std::string text, reason;
  if (!readFile(path, text, reason)) {
    ofLog(OF_LOG_ERROR, "ofShader::setupShaderFromFile: cannot use %s: %s", path.c_str(),
          reason.c_str());
    // A broken file drops the stage's previous shader, so a link uses no stale shader for that
    // stage.
    if (s.shader && ofPlatformHasGLContext()) glDeleteShader(s.shader);
    s.shader = 0;
    return false;
  }
  if (!compileStage(s, type, text, "ofShader::setupShaderFromFile")) {
    if (s.shader && ofPlatformHasGLContext()) glDeleteShader(s.shader);
    s.shader = 0;
    return false;
  }
  return true;
}

bool ofShader::linkProgram() {
  if (!ofPlatformHasGLContext()) {
    ofLog(OF_LOG_ERROR,
          "ofShader::linkProgram called before the window is open: load shaders "
          "in setup");
    return false;
  }
  return impl->link("ofShader::linkProgram");
}

bool ofShader::load(const std::string& vertPath, const std::string& fragPath) {
  if (vertPath.empty() && fragPath.empty()) {
    ofLog(OF_LOG_ERROR, "ofShader::load: both paths are empty; give a fragment or vertex file");
    return false;
  }
  // A fresh pair of stages: a stage left out is GL's own.
  for (Stage& s : impl->stages) {
    if (s.shader && ofPlatformHasGLContext()) glDeleteShader(s.shader);
    s = Stage();
  }
  bool ok = true;
  // Both files are tried even when the first fails, so both are watched and both errors are
  // logged.
  if (!vertPath.empty()) ok = setupShaderFromFile(GL_VERTEX_SHADER, vertPath) && ok;
  if (!fragPath.empty()) ok = setupShaderFromFile(GL_FRAGMENT_SHADER, fragPath) && ok;
  if (!ok) {
    // Watching the broken files, an edit that fixes them links at the next begin().
    impl->lastFailedVersion = 0;
    return false;
  }
  return linkProgram();
}

bool ofShader::load(const std::string& baseName) {
  // "shaders/blur" loads shaders/blur.vert and shaders/blur.frag.
  return load(baseName + ".vert", baseName + ".frag");
}

bool ofShader::isLoaded() const { return impl->program != 0; }
unsigned int ofShader::getProgram() const { return impl->program; }

void ofShader::setAutoReload(bool autoReload) {
  impl->autoReload = autoReload;
  if (autoReload) {
    impl->watch();
  } else {
    // Turning it off drops the watcher; turning it on again starts a new one.
    impl->watcher.reset();
  }
}

void ofShader::begin() {
  if (impl->began) {
    ofLog(OF_LOG_ERROR, "ofShader::begin: called twice without end(); call end() first");
    return;
  }
  if (Impl::bound) {
    ofLog(OF_LOG_ERROR, "ofShader::begin: another shader is bound; call its end() first");
    return;
  }
  if (!ofPlatformHasGLContext()) {
    ofLog(OF_LOG_ERROR, "ofShader::begin called before the window is open: call it in draw");
    return;
  }
  // Reloads happen only here, so edits take effect at the next begin.
  if (impl->autoReload && impl->changedSinceLastCheck()) impl->reload();
  // began and bound are set even without a program, so end() must still follow.
  impl->began = true;
  Impl::bound = impl.get();
  if (!impl->program) {
    if (!impl->warnedNoProgram) {
      impl->warnedNoProgram = true;
      ofLog(OF_LOG_ERROR,
            "ofShader::begin: the shader never compiled and linked; drawing "
            "without it until it does");
    }
    return;
  }
  glUseProgram(impl->program);
  // Values set while the shader was not begun reach the program here.
  impl->flush();
}

void ofShader::end() {
  if (!impl->began) {
    ofLog(OF_LOG_ERROR, "ofShader::end: called without begin(); call begin() first");
    return;
  }
  impl->began = false;
  Impl::bound = nullptr;
  // Without a program nothing was put in use, so there is nothing to undo.
  if (!impl->program || !ofPlatformHasGLContext()) return;
  glUseProgram(0);
  // Units the program's own textures took are left empty, as found.
  bool any = false;
  for (const Uniform& u : impl->uniforms) {
    if (u.kind != Kind::Texture || !u.ok) continue;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
    glBindTexture(GL_TEXTURE_2D, 0);
    any = true;
  }
  if (any) glActiveTexture(GL_TEXTURE0);
}

void ofShader::setUniform1i(const std::string& name, int v1) {
  impl->setInts("ofShader::setUniform1i", name, 1, &v1);
}
void ofShader::setUniform2i(const std::string& name, int v1, int v2) {
  const int v[2] = {v1, v2};
  impl->setInts("ofShader::setUniform2i", name, 2, v);
}
void ofShader::setUniform3i(const std::string& name, int v1, int v2, int v3) {
  const int v[3] = {v1, v2, v3};
  impl->setInts("ofShader::setUniform3i", name, 3, v);
}
void ofShader::setUniform4i(const std::string& name, int v1, int v2, int v3, int v4) {
  const int v[4] = {v1, v2, v3, v4};
  impl->setInts("ofShader::setUniform4i", name, 4, v);
}
void ofShader::setUniform1f(const std::string& name, float v1) {
  impl->setFloats("ofShader::setUniform1f", name, 1, &v1);
}
void ofShader::setUniform2f(const std::string& name, float v1, float v2) {
  const float v[2] = {v1, v2};
  impl->setFloats("ofShader::setUniform2f", name, 2, v);
}
void ofShader::setUniform3f(const std::string& name, float v1, float v2, float v3) {
  const float v[3] = {v1, v2, v3};
  impl->setFloats("ofShader::setUniform3f", name, 3, v);
}
void ofShader::setUniform4f(const std::string& name, float v1, float v2, float v3, float v4) {
  const float v[4] = {v1, v2, v3, v4};
  impl->setFloats("ofShader::setUniform4f", name, 4, v);
}
void ofShader::setUniform2f(const std::string& name, const ofPoint& p) {
  setUniform2f(name, p.x, p.y);
}
void ofShader::setUniform3f(const std::string& name, const ofPoint& p) {
  setUniform3f(name, p.x, p.y, p.z);
}
void ofShader::setUniform4f(const std::string& name, const ofColor& c) {
  // Channels of 0 to 255 map to 0 to 1: 255 gives 1.0 and 128 gives about 0.502.
  setUniform4f(name, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}
void ofShader::setUniform3f(const std::string& name, const ofColor& c) {
  setUniform3f(name, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f);
}
void ofShader::setUniform1fv(const std::string& name, const float* values, int count) {
  impl->setArray("ofShader::setUniform1fv", name, 1, values, count);
}
void ofShader::setUniform2fv(const std::string& name, const float* values, int count) {
  impl->setArray("ofShader::setUniform2fv", name, 2, values, count);
}
void ofShader::setUniform3fv(const std::string& name, const float* values, int count) {
  impl->setArray("ofShader::setUniform3fv", name, 3, values, count);
}
void ofShader::setUniform4fv(const std::string& name, const float* values, int count) {
  impl->setArray("ofShader::setUniform4fv", name, 4, values, count);
}
void ofShader::setUniformMatrix4f(const std::string& name, const float* columnMajor16) {
  if (!columnMajor16) {
    ofLog(OF_LOG_ERROR, "ofShader::setUniformMatrix4f: \"%s\": the matrix is a null pointer",
          name.c_str());
    return;
  }
  Uniform& u = impl->slot(name, Kind::Matrix4, 16, 1, "ofShader::setUniformMatrix4f");
  // Sixteen floats in column order, sent untransposed.
  u.floats.assign(columnMajor16, columnMajor16 + 16);
  impl->send(u);
}

void ofShader::setUniformTexture(const std::string& name, const ofTexture& texture, int unit) {
  if (!texture.isAllocated()) {
    ofLog(OF_LOG_ERROR,
          "ofShader::setUniformTexture: \"%s\": the texture is not allocated; "
          "allocate or load it first",
          name.c_str());
    return;
  }
  GLint units = 0;
  // Units are checked against the context's combined limit: with 32, units 0 to 31 are accepted.
  glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
  if (unit < 0 || unit >= units) {
    ofLog(OF_LOG_ERROR, "ofShader::setUniformTexture: \"%s\": unit %d does not exist (0 to %d)",
          name.c_str(), unit, units - 1);
    return;
  }
  Uniform& u = impl->slot(name, Kind::Texture, 1, 1, "ofShader::setUniformTexture");
  // Only the texture's id is kept; the texture is bound to its unit at each flush.
  u.texture = texture.getTextureId();
  u.unit = unit;
  impl->send(u);
}
