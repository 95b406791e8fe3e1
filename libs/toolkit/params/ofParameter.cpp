/*
 * Saves and loads a parameter group as a JSON settings file, and records every group constructed
 * so the live host can collect the ones made after a mark. save turns the group into JSON through
 * groupJson, adds each registered settings section under its own top-level key, and writes a
 * temporary file that is renamed over the target. load checks the file (exists, is regular, size,
 * nesting) before parsing, then applyGroup walks the group's object, converting and clamping each
 * value by kind, and each section gets its own part. Copies of a group share one list; the
 * registry holds lists weakly, so it never keeps a group alive.
 */
#include "ofParameter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "ofParamsDetail.h"
#include "ofUtils.h"

using json = nlohmann::json;

namespace {
// 16 MiB, 16777216 bytes; load refuses anything larger before reading it.
constexpr long long maxFileBytes = 16ll * 1024 * 1024;
constexpr int maxDepth = 64;

// Depth of nesting, counted outside strings, so a file nested a thousand deep
// is refused before the parser recurses into it.
bool nestedTooDeep(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so in "a\"[[" the quote after the backslash does not end
        // the string and the brackets add no depth.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return true;
    } else if (c == ']' || c == '}') {
      // A stray closer can take depth below zero; only the upper bound is checked.
      --depth;
    }
  }
  return false;
}

// Only the value is wanted here, so the min and max pointers are null.
json pointJson(const ofAbstractParameter& p) {
  float v[3];
  p.getPoint(v, nullptr, nullptr);
  return json::array({v[0], v[1], v[2]});
}

json groupJson(const ofParameterGroup& g) {
  json out = json::object();
  for (std::size_t i = 0; i < g.size(); ++i) {
    // A duplicate shares its name with an earlier member, so writing it would overwrite that
    // member's key in out.
    if (g.isDuplicate(i)) continue;
    const ofAbstractParameter& p = *g[i];
    // out[name] inserts a null entry that the switch then fills; every kind has a case.
    json& v = out[p.getName()];
    switch (p.kind()) {
      case OF_PARAMETER_FLOAT:
        v = static_cast<const ofParameter<float>&>(p).get();
        break;
      case OF_PARAMETER_INT:
        v = static_cast<const ofParameter<int>&>(p).get();
        break;
      case OF_PARAMETER_BOOL:
        v = static_cast<const ofParameter<bool>&>(p).get();
        break;
      case OF_PARAMETER_STRING:
        v = static_cast<const ofParameter<std::string>&>(p).get();
        break;
      case OF_PARAMETER_COLOR: {
        const ofColor& c = static_cast<const ofParameter<ofColor>&>(p).get();
        v = json::array({c.r, c.g, c.b, c.a});
        break;
      }
      case OF_PARAMETER_POINT:
        v = pointJson(p);
        break;
      case OF_PARAMETER_GROUP:
        v = groupJson(static_cast<const ofParameterGroup&>(p));
        break;
    }
  }
  return out;
}

void warnKey(const std::string& path, const std::string& key, const char* what) {
  ofLog(OF_LOG_WARNING, "ofParameterGroup::load: %s: key \"%s\" %s", path.c_str(), key.c_str(),
        what);
}

// Numbers in a JSON array of exactly n, or false.
bool numbers(const json& v, std::size_t n, float* out) {
  // For example [1, 2] asked for 3 numbers fails, as does [1, "2", 3].
  if (!v.is_array() || v.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}

template <typename T>
void setNumber(ofParameter<T>& p, double d, const std::string& path, const std::string& key) {
  if (std::isnan(d)) {
    warnKey(path, key, "is not a number: skipped");
    return;
  }
  // Compared as doubles, so 300 against an int max of 255 clamps to 255 with one warning.
  if (d < static_cast<double>(p.getMin()) || d > static_cast<double>(p.getMax())) {
    warnKey(path, key, "is out of range: clamped");
    d = d < static_cast<double>(p.getMin()) ? static_cast<double>(p.getMin())
                                            : static_cast<double>(p.getMax());
  }
  // Ints are rounded half away from zero: 2.5 becomes 3, -2.5 becomes -3; set then clamps again.
  p.set(static_cast<T>(std::is_integral<T>::value ? std::lround(d) : d));
}

void applyGroup(ofParameterGroup& g, const json& obj, const std::string& path,
                const std::string& prefix) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    // key is the path shown in warnings: a member "size" inside nested group "outer" is reported
    // as "outer/size".
    const std::string key = prefix + it.key();
    // get skips duplicates, so the value goes to the first member of that name.
    ofAbstractParameter* p = g.get(it.key());
    if (!p) {
      warnKey(path, key, "is not in the group: skipped");
      continue;
    }
    const json& v = it.value();
    bool ok = true;
    switch (p->kind()) {
      case OF_PARAMETER_FLOAT:
        ok = v.is_number();
        if (ok) setNumber(static_cast<ofParameter<float>&>(*p), v.get<double>(), path, key);
        break;
      case OF_PARAMETER_INT:
        ok = v.is_number();
        if (ok) setNumber(static_cast<ofParameter<int>&>(*p), v.get<double>(), path, key);
        break;
      case OF_PARAMETER_BOOL:
        ok = v.is_boolean();
        if (ok) static_cast<ofParameter<bool>&>(*p).set(v.get<bool>());
        break;
      case OF_PARAMETER_STRING:
        ok = v.is_string();
        if (ok) static_cast<ofParameter<std::string>&>(*p).set(v.get<std::string>());
        break;
      case OF_PARAMETER_COLOR: {
        float c[4];
        ok = numbers(v, 4, c);
        if (!ok) break;
        bool clamped = false;
        for (float& ch : c) {
          // Written negated so NaN fails the test too: NaN and -5 become 0, 300 becomes 255.
          // Fractions inside the range pass unchanged.
          if (!(ch >= 0 && ch <= 255)) {
            clamped = true;
            ch = std::isnan(ch) ? 0 : (ch < 0 ? 0 : 255);
          }
        }
        if (clamped) warnKey(path, key, "has a channel outside 0-255: clamped");
        static_cast<ofParameter<ofColor>&>(*p).set(ofColor(c[0], c[1], c[2], c[3]));
        break;
      }
      case OF_PARAMETER_POINT: {
        float pt[3], lo[3], hi[3];
        ok = numbers(v, 3, pt);
        if (!ok) break;
        // The range is read only to decide on the warning; setPoint goes through set, which clamps
        // each coordinate itself.
        p->getPoint(nullptr, lo, hi);
        bool clamped = false;
        for (int i = 0; i < 3; ++i) {
          if (std::isnan(pt[i])) {
            // One NaN coordinate skips the whole point, reported as the wrong type.
            ok = false;
          } else if (pt[i] < lo[i] || pt[i] > hi[i]) {
            clamped = true;
          }
        }
        if (!ok) break;
        if (clamped) warnKey(path, key, "is out of range: clamped");
        p->setPoint(pt);
        break;
      }
      case OF_PARAMETER_GROUP:
        ok = v.is_object();
        if (ok) applyGroup(static_cast<ofParameterGroup&>(*p), v, path, key + "/");
        break;
    }
    // The one warning for every mismatch of JSON type and parameter kind.
    if (!ok) warnKey(path, key, "has a value of the wrong type: skipped");
  }
}
}  // namespace

namespace {
std::vector<ofParameterDetail::SettingsSection>& sections() {
  // A function-local static is built on first use, so it exists whenever addSettingsSection is
  // first called.
  static std::vector<ofParameterDetail::SettingsSection> all;
  return all;
}
}  // namespace

void ofParameterDetail::addSettingsSection(SettingsSection section) {
  // Sections are never removed and apply to every group; two with the same key both receive that
  // key's part on load, and the later one's text wins on save.
  sections().push_back(std::move(section));
}

void ofParameterDetail::warn(const std::string& call, const std::string& name, const char* what) {
  ofLog(OF_LOG_WARNING, "%s: \"%s\": %s", call.c_str(), name.c_str(), what);
}

namespace {
// Each group's list, weakly, with the way back to a group sharing it.
struct Registered {
  // The value of made just after this group was counted; ofParameterGroupsSince compares it with a
  // mark.
  uint64_t mark;
  // Weak, so a group whose last handle is gone drops out instead of being kept alive here.
  std::weak_ptr<void> list;
  // Rebuilds a group handle around a stored list; the lambda in the constructor can reach the
  // private state.
  ofParameterGroup (*wrap)(std::shared_ptr<void>);
};
struct Registry {
  std::mutex lock;
  uint64_t made = 0;
  std::vector<Registered> groups;
  bool wrapping = false;  // a group made to hand out is not registered itself
};
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

// Copies come from the implicit copy constructor, share state_ and add no entry; only this
// constructor registers.
ofParameterGroup::ofParameterGroup(const std::string& name) : state_(std::make_shared<State>()) {
  state_->name = name;
  Registry& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  // The wrap lambda default-constructs a group; without this flag each wrap would register a new
  // empty list with a fresh mark.
  if (r.wrapping) return;
  // Dead lists go first, so that a long session does not grow the list.
  r.groups.erase(std::remove_if(r.groups.begin(), r.groups.end(),
                                [](const Registered& g) { return g.list.expired(); }),
                 r.groups.end());
  // The first group ever gets mark 1 and made becomes 1; a mark of 1 taken then returns only
  // groups constructed after it.
  r.groups.push_back(Registered{++r.made, state_, [](std::shared_ptr<void> list) {
                                  ofParameterGroup g;
                                  g.state_ = std::static_pointer_cast<State>(list);
                                  return g;
                                }});
}

uint64_t ofParameterGroupMark() {
  Registry& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  return r.made;
}

std::vector<ofParameterGroup> ofParameterGroupsSince(uint64_t mark) {
  Registry& r = registry();
  std::vector<std::pair<std::shared_ptr<void>, ofParameterGroup (*)(std::shared_ptr<void>)>> live;
  {
    std::lock_guard<std::mutex> hold(r.lock);
    // Strong references are taken under the lock so the lists stay alive while they are wrapped
    // below.
    for (const Registered& g : r.groups)
      if (auto list = g.list.lock(); list && g.mark > mark) live.emplace_back(list, g.wrap);
  }
  std::vector<ofParameterGroup> out;
  // wrap runs outside the lock because the constructor it calls takes the same non-recursive
  // mutex.
  for (auto& [list, wrap] : live) {
    {
      std::lock_guard<std::mutex> hold(r.lock);
      r.wrapping = true;
    }
    out.push_back(wrap(list));
    std::lock_guard<std::mutex> hold(r.lock);
    r.wrapping = false;
  }
  return out;
}

void ofParameterGroup::addOne(const ofAbstractParameter& param) {
  Member m;
  // share gives a handle on the same value, so the member and the caller's parameter stay one
  // value.
  m.param = param.share();
  if (m.param->kind() == OF_PARAMETER_GROUP &&
      static_cast<ofParameterGroup&>(*m.param).state_ == state_) {
    ofLog(OF_LOG_WARNING, "ofParameterGroup::add: \"%s\" cannot hold itself: not added",
          state_->name.c_str());
    return;
  }
  // get ignores duplicates, so the first member keeps the name and this one becomes the index-only
  // copy.
  if (get(m.param->getName())) {
    m.duplicate = true;
    ofLog(OF_LOG_WARNING,
          "ofParameterGroup::add: \"%s\" is already in group \"%s\": the second is reachable "
          "by index only and not saved; give it another name",
          m.param->getName().c_str(), state_->name.c_str());
  }
  state_->members.push_back(std::move(m));
}

std::size_t ofParameterGroup::size() const { return state_->members.size(); }

ofAbstractParameter* ofParameterGroup::operator[](std::size_t i) const {
  return i < state_->members.size() ? state_->members[i].param.get() : nullptr;
}

ofAbstractParameter* ofParameterGroup::get(const std::string& name) const {
  for (const Member& m : state_->members) {
    if (!m.duplicate && m.param->getName() == name) return m.param.get();
  }
  return nullptr;
}

bool ofParameterGroup::isDuplicate(std::size_t i) const {
  return i < state_->members.size() && state_->members[i].duplicate;
}

const std::string& ofParameterGroup::getName() const { return state_->name; }

std::shared_ptr<ofAbstractParameter> ofParameterGroup::share() const {
  return std::make_shared<ofParameterGroup>(*this);
}

bool ofParameterGroup::save(const std::string& given) const {
  // A relative path is resolved against the data folder.
  const std::string path = ofToDataPath(given);
  json root = json::object();
  root[state_->name] = groupJson(*this);
  for (const auto& sec : sections()) {
    const std::string part = sec.save(*this);
    if (!part.empty()) root[sec.key] = json::parse(part, nullptr, false);
  }
  std::string text;
  try {
    // Invalid UTF-8 in a name or string is replaced, not thrown.
    text = root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  } catch (const std::exception& e) {
    ofLog(OF_LOG_ERROR, "ofParameterGroup::save: %s: %s", path.c_str(), e.what());
    return false;
  }
  // A fixed temporary name: a save cut short leaves at most this one file,
  // which the next save replaces.
  const std::string tmp = path + ".tmp";
  ::unlink(tmp.c_str());
  // O_CLOEXEC keeps the descriptor from passing to programs started by exec.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    ofLog(OF_LOG_ERROR, "ofParameterGroup::save: cannot write %s (%s): choose a writable folder",
          path.c_str(), std::strerror(errno));
    return false;
  }
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // An interrupted write is retried; a write of zero bytes ends the loop.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  bool wrote = done == text.size();
  // errno may be 0 when write returned 0, so EIO stands in as the reported reason.
  int err = wrote ? 0 : (errno ? errno : EIO);
  // The data is flushed to disk before the rename makes the name point at it.
  if (wrote && ::fsync(fd) != 0) wrote = false, err = errno;
  if (::close(fd) != 0 && wrote) wrote = false, err = errno;
  // Renaming over the old file happens only when every earlier step succeeded.
  if (wrote && ::rename(tmp.c_str(), path.c_str()) != 0) wrote = false, err = errno;
  if (!wrote) {
    ::unlink(tmp.c_str());
    ofLog(OF_LOG_ERROR, "ofParameterGroup::save: cannot write %s (%s): the old file is kept",
          path.c_str(), std::strerror(err));
    return false;
  }
  return true;
}

bool ofParameterGroup::load(const std::string& given) {
  const std::string path = ofToDataPath(given);
  struct stat st;
  // stat first tells a missing file (a notice, first run) apart from one that cannot be read (an
  // error).
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) {
      ofLog(OF_LOG_NOTICE, "ofParameterGroup::load: no settings file %s yet: defaults kept",
            path.c_str());
    } else {
      ofLog(OF_LOG_ERROR, "ofParameterGroup::load: cannot read %s (%s): nothing changed",
            path.c_str(), std::strerror(errno));
    }
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    ofLog(OF_LOG_ERROR, "ofParameterGroup::load: %s is not a file: give a settings file's path",
          path.c_str());
    return false;
  }
  // The size is checked before anything is read into memory.
  if (st.st_size > maxFileBytes) {
    ofLog(OF_LOG_ERROR,
          "ofParameterGroup::load: %s is over 16 MB: not a settings file; nothing "
          "changed",
          path.c_str());
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buf;
  // An empty file reads as empty text, which the parser below rejects as not a JSON object.
  if (in) buf << in.rdbuf();
  if (!in || in.bad()) {
    ofLog(OF_LOG_ERROR, "ofParameterGroup::load: cannot read %s: nothing changed", path.c_str());
    return false;
  }
  const std::string text = buf.str();
  if (nestedTooDeep(text)) {
    ofLog(OF_LOG_ERROR,
          "ofParameterGroup::load: %s is nested deeper than 64 levels: nothing changed",
          path.c_str());
    return false;
  }
  // Parsing without exceptions: broken text gives a discarded value instead of throwing.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    ofLog(OF_LOG_ERROR,
          "ofParameterGroup::load: %s is not a JSON object (broken or truncated): nothing "
          "changed",
          path.c_str());
    return false;
  }
  for (auto it = root.begin(); it != root.end(); ++it) {
    // Unknown top-level keys are warned about but do not stop the load.
    const bool section = std::any_of(sections().begin(), sections().end(),
                                     [&](const auto& sec) { return sec.key == it.key(); });
    if (it.key() != state_->name && !section)
      warnKey(path, it.key(), "is not this group's name: skipped");
  }
  auto own = root.find(state_->name);
  // Without the group's own key nothing is set, and sections are not loaded either.
  if (own == root.end()) return true;
  if (!own->is_object()) {
    warnKey(path, state_->name, "has a value of the wrong type: skipped");
    return true;
  }
  applyGroup(*this, *own, path, std::string());
  for (const auto& sec : sections()) {
    auto part = root.find(sec.key);
    // Each section receives its part serialised back to JSON text.
    if (part != root.end() && sec.key != state_->name) sec.load(*this, part->dump());
  }
  return true;
}
