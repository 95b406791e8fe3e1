#pragma once

/// @file
/// Named values a sketch declares once, that a panel edits and settings files keep.

#include <Poco/Delegate.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ofEventListener.h"
#include "ofEvents.h"
#include "ofTypes.h"

/// What a parameter holds, for code that handles every kind (the panel, settings files).
/// (Plain names with a prefix: X11 headers define Bool, and a sketch may include them first.)
enum ofParameterKind {
  OF_PARAMETER_FLOAT,   ///< float
  OF_PARAMETER_INT,     ///< int
  OF_PARAMETER_BOOL,    ///< bool
  OF_PARAMETER_COLOR,   ///< ofColor
  OF_PARAMETER_POINT,   ///< ofPoint, or another type with ofParameterPointTraits
  OF_PARAMETER_STRING,  ///< std::string
  OF_PARAMETER_GROUP    ///< ofParameterGroup
};

/// How a value type behaves as a parameter: its kind, whether it has a range, and how it is
/// clamped and compared. A new 3-D point type becomes a parameter with one specialisation
/// deriving from ofParameterPointTraits.
template <typename T>
struct ofParameterTraits;

/// Numbers: a range, clamped into it.
template <typename T, ofParameterKind K>
struct ofParameterNumberTraits {
  static constexpr ofParameterKind kind = K;  ///< The kind of parameter.
  static constexpr bool hasRange = true;      ///< Takes a min and a max.
  /// True when @p v is not a number.
  static bool isNan(const T& v) { return std::isnan(static_cast<double>(v)); }
  /// @p v clamped into [@p lo, @p hi].
  static T clamp(const T& v, const T& lo, const T& hi) { return v < lo ? lo : (v > hi ? hi : v); }
  /// True when @p a is greater than @p b.
  static bool above(const T& a, const T& b) { return a > b; }
  /// True when both are the same value.
  static bool same(const T& a, const T& b) { return a == b; }
  /// The widest range, used when none is given.
  static T lowest() { return std::is_integral<T>::value ? T(-2147483647) : T(-3.4e38f); }
  /// The widest range, used when none is given.
  static T highest() { return std::is_integral<T>::value ? T(2147483647) : T(3.4e38f); }
};

/// Float parameters.
template <>
struct ofParameterTraits<float> : ofParameterNumberTraits<float, OF_PARAMETER_FLOAT> {};
/// Int parameters: a fraction from a settings file is rounded.
template <>
struct ofParameterTraits<int> : ofParameterNumberTraits<int, OF_PARAMETER_INT> {};

/// Values without a range.
template <typename T, ofParameterKind K>
struct ofParameterPlainTraits {
  static constexpr ofParameterKind kind = K;  ///< The kind of parameter.
  static constexpr bool hasRange = false;     ///< Takes no min and max.
  /// Never not a number.
  static bool isNan(const T&) { return false; }
  /// @p v itself.
  static T clamp(const T& v, const T&, const T&) { return v; }
  /// Never: there is no range to swap.
  static bool above(const T&, const T&) { return false; }
  /// True when both are the same value.
  static bool same(const T& a, const T& b) { return a == b; }
  /// A default value.
  static T lowest() { return T(); }
  /// A default value.
  static T highest() { return T(); }
};

/// Bool parameters.
template <>
struct ofParameterTraits<bool> : ofParameterPlainTraits<bool, OF_PARAMETER_BOOL> {};
/// Text parameters.
template <>
struct ofParameterTraits<std::string> : ofParameterPlainTraits<std::string, OF_PARAMETER_STRING> {};
/// Colour parameters: channels 0-255, no further range.
template <>
struct ofParameterTraits<ofColor> : ofParameterPlainTraits<ofColor, OF_PARAMETER_COLOR> {};

/// Points: x, y and z, each clamped into its own range.
template <typename T>
struct ofParameterPointTraits {
  static constexpr ofParameterKind kind = OF_PARAMETER_POINT;  ///< The kind of parameter.
  static constexpr bool hasRange = true;                       ///< Takes a min and a max.
  /// True when any coordinate is not a number.
  static bool isNan(const T& v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }
  /// Each coordinate of @p v clamped into the same coordinate's range.
  static T clamp(const T& v, const T& lo, const T& hi) {
    T r = v;
    r.x = v.x < lo.x ? lo.x : (v.x > hi.x ? hi.x : v.x);
    r.y = v.y < lo.y ? lo.y : (v.y > hi.y ? hi.y : v.y);
    r.z = v.z < lo.z ? lo.z : (v.z > hi.z ? hi.z : v.z);
    return r;
  }
  /// True when any coordinate of @p a is above the same one of @p b.
  static bool above(const T& a, const T& b) { return a.x > b.x || a.y > b.y || a.z > b.z; }
  /// Swaps the coordinates of @p lo and @p hi where @p lo's is above.
  static void order(T& lo, T& hi) {
    if (lo.x > hi.x) std::swap(lo.x, hi.x);
    if (lo.y > hi.y) std::swap(lo.y, hi.y);
    if (lo.z > hi.z) std::swap(lo.z, hi.z);
  }
  /// True when all three coordinates are equal.
  static bool same(const T& a, const T& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
  /// The widest range, used when none is given.
  static T lowest() {
    T r;
    r.x = r.y = r.z = -3.4e38f;
    return r;
  }
  /// The widest range, used when none is given.
  static T highest() {
    T r;
    r.x = r.y = r.z = 3.4e38f;
    return r;
  }
};
/// Point parameters on ofPoint.
template <>
struct ofParameterTraits<ofPoint> : ofParameterPointTraits<ofPoint> {};

namespace ofParameterDetail {
/// Logs one warning line, through the toolkit's log.
void warn(const std::string& call, const std::string& name, const char* what);
/// Orders a range and logs when it was the wrong way round.
template <typename T, typename Tr>
void orderRange(T& lo, T& hi, const std::string& name) {
  if (!Tr::above(lo, hi)) return;
  if constexpr (Tr::kind == OF_PARAMETER_POINT) {
    Tr::order(lo, hi);
  } else {
    std::swap(lo, hi);
  }
  warn("ofParameter", name, "min above max: swapped them; give the min first");
}
}  // namespace ofParameterDetail

class ofParameterGroup;
namespace ofParameterDetail {
/// A section that a layer above keeps in a group's settings file beside the group's values,
/// under a top-level key of its own (MIDI bindings do this). save gives the section as JSON
/// text for the group, or "" for none; load gets what the file holds under the key.
struct SettingsSection {
  std::string key;                                                  ///< Top-level key.
  std::function<std::string(const ofParameterGroup&)> save;         ///< Section as JSON.
  std::function<void(ofParameterGroup&, const std::string&)> load;  ///< From the file.
};
/// Adds a section to every group's settings files from now on.
void addSettingsSection(SettingsSection section);
}  // namespace ofParameterDetail

/// What every parameter and group has: a name and a kind. A group holds its members
/// through this.
class ofAbstractParameter {
 public:
  virtual ~ofAbstractParameter() = default;
  /// The name given at construction; keys the value in settings files.
  virtual const std::string& getName() const = 0;
  /// What the parameter holds.
  virtual ofParameterKind kind() const = 0;
  /// A new handle on the same value (copies share one value).
  virtual std::shared_ptr<ofAbstractParameter> share() const = 0;
  /// For point parameters: the coordinates of the value, the min and the max (three floats
  /// each; any may be null). Other kinds leave them untouched.
  virtual void getPoint(float*, float*, float*) const {}
  /// For point parameters: sets x, y and z as `set` would. Other kinds ignore it.
  virtual void setPoint(const float*) {}
};

/// A named value of type @p T (float, int, bool, ofColor, ofPoint or std::string): reads as
/// its value, so `ofCircle(x, y, radius)` takes it as a float.
///
/// Copies share one value: a group holds copies, so the panel and the sketch see the same
/// number. Numbers and points are clamped into [min, max], also the value given at
/// construction; a min above the max is swapped with one warning; NaN keeps the old value
/// with one warning. Listeners run after the value changes, on the thread that set it, and
/// never for a set to the same value. Usable without a window.
template <typename T>
class ofParameter : public ofAbstractParameter {
  using Tr = ofParameterTraits<T>;

 public:
  /// An unnamed parameter holding T's default value.
  ofParameter() : ofParameter(std::string(), T()) {}
  /// A parameter called @p name holding @p value, without a range (numbers take their
  /// type's widest).
  ofParameter(const std::string& name, const T& value)
      : ofParameter(name, value, Tr::lowest(), Tr::highest(), 0) {}
  /// A parameter called @p name holding @p value clamped into [@p min, @p max].
  template <typename U = T, typename = std::enable_if_t<ofParameterTraits<U>::hasRange>>
  ofParameter(const std::string& name, const T& value, const T& min, const T& max)
      : ofParameter(name, value, min, max, 0) {}

  /// The value.
  const T& get() const { return state_->value; }
  /// The value, so the parameter reads as one.
  operator const T&() const { return state_->value; }
  /// Member access on the value (a point's `->x`).
  const T* operator->() const { return &state_->value; }
  /// Sets the value, clamped; listeners run when it changed.
  void set(const T& v) {
    if (Tr::isNan(v)) {
      ofParameterDetail::warn("ofParameter::set", state_->name, "not a number: kept the old value");
      return;
    }
    const T next = Tr::clamp(v, state_->min, state_->max);
    if (Tr::same(next, state_->value)) return;
    state_->value = next;
    T args = next;
    state_->changed.notify(nullptr, args);
  }
  /// Sets the value as set() does.
  ofParameter& operator=(const T& v) {
    set(v);
    return *this;
  }
  /// Makes this handle share @p other's value (as a copy does).
  ofParameter& operator=(const ofParameter& other) = default;
  /// Shares @p other's value.
  ofParameter(const ofParameter& other) = default;

  /// The smallest value it takes.
  const T& getMin() const { return state_->min; }
  /// The largest value it takes.
  const T& getMax() const { return state_->max; }
  /// Sets the range and clamps the value into it (a min above the max is swapped, with one
  /// warning).
  void setMin(const T& lo) { setRange(lo, state_->max); }
  /// As setMin, for the top of the range.
  void setMax(const T& hi) { setRange(state_->min, hi); }
  /// True when numbers or points were given a range (not their type's widest).
  bool hasRange() const {
    return Tr::hasRange &&
           !(Tr::same(state_->min, Tr::lowest()) && Tr::same(state_->max, Tr::highest()));
  }

  /// Calls @p fn with the new value after every change, for as long as the returned handle
  /// lives. The handle may outlive the parameter.
  [[nodiscard]] ofEventListener addListener(std::function<void(const T&)> fn) {
    auto holder = std::make_shared<Holder>(std::move(fn));
    state_->changed += Poco::delegate(holder.get(), &Holder::call);
    std::weak_ptr<State> weak = state_;
    return ofEventListener([weak, holder]() {
      if (auto s = weak.lock()) s->changed -= Poco::delegate(holder.get(), &Holder::call);
    });
  }

  const std::string& getName() const override { return state_->name; }
  ofParameterKind kind() const override { return Tr::kind; }
  std::shared_ptr<ofAbstractParameter> share() const override {
    return std::make_shared<ofParameter<T>>(*this);
  }
  void getPoint(float* v, float* lo, float* hi) const override {
    if constexpr (Tr::kind == OF_PARAMETER_POINT) {
      copy3(state_->value, v);
      copy3(state_->min, lo);
      copy3(state_->max, hi);
    } else {
      (void)v, (void)lo, (void)hi;
    }
  }
  void setPoint(const float* v) override {
    if constexpr (Tr::kind == OF_PARAMETER_POINT) {
      T p = state_->value;
      p.x = v[0];
      p.y = v[1];
      p.z = v[2];
      set(p);
    } else {
      (void)v;
    }
  }

 private:
  struct State {
    std::string name;
    T value;
    T min;
    T max;
    ofEvent<T> changed;
  };
  struct Holder {
    explicit Holder(std::function<void(const T&)> f) : fn(std::move(f)) {}
    void call(const void*, T& v) { fn(v); }
    std::function<void(const T&)> fn;
  };
  ofParameter(const std::string& name, const T& value, T min, T max, int)
      : state_(std::make_shared<State>()) {
    ofParameterDetail::orderRange<T, Tr>(min, max, name);
    state_->name = name;
    state_->min = min;
    state_->max = max;
    state_->value = Tr::clamp(value, min, max);
    if (Tr::isNan(value)) {
      ofParameterDetail::warn("ofParameter", name, "not a number: took the min instead");
      state_->value = min;
    }
  }
  void setRange(T lo, T hi) {
    ofParameterDetail::orderRange<T, Tr>(lo, hi, state_->name);
    state_->min = lo;
    state_->max = hi;
    set(state_->value);
  }
  template <typename P>
  static void copy3(const P& p, float* out) {
    if (!out) return;
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
  }
  std::shared_ptr<State> state_;
};

/// A named list of parameters and groups, saved and loaded as one JSON settings file.
///
/// Copies share one list. The members are copies sharing their values with the sketch's own
/// parameters. A name used twice in one group: the second is kept, reachable by index only
/// (not by name, not in files), with one warning.
class ofParameterGroup : public ofAbstractParameter {
 public:
  /// An empty group called @p name.
  explicit ofParameterGroup(const std::string& name = std::string());

  /// Adds each argument (parameters or groups) in order.
  template <typename... P>
  void add(P&... params) {
    (addOne(params), ...);
  }
  /// Adds one member; for code that builds groups at run time.
  void addOne(const ofAbstractParameter& param);

  /// Number of direct members (a nested group counts as one).
  std::size_t size() const;
  /// The member at @p i, in the order added; null past the end.
  ofAbstractParameter* operator[](std::size_t i) const;
  /// The first direct member called @p name; null when there is none.
  ofAbstractParameter* get(const std::string& name) const;
  /// The member called @p name as an ofParameter<T>; null when missing or of another type.
  template <typename T>
  ofParameter<T>* get(const std::string& name) const {
    return dynamic_cast<ofParameter<T>*>(get(name));
  }
  /// True when member @p i is a duplicate name, kept but not saved or found by name.
  bool isDuplicate(std::size_t i) const;

  /// Writes the group as UTF-8 JSON to @p path: `{"NAME": {"key": value, ...}}`, colours as
  /// [r, g, b, a], points as [x, y, z]. Writes a temporary file beside it (@p path + ".tmp")
  /// and renames it over the old one, so a crash or a full disk never leaves a truncated file.
  /// False, with one error line, when it cannot write. A relative path is taken from the data
  /// folder (ofToDataPath).
  bool save(const std::string& path) const;
  /// Sets what @p path holds. A missing file is one notice and changes nothing (a first run
  /// has none); a broken file, a directory, one over 16 MB or nested deeper than 64 levels is
  /// one error and changes nothing. Unknown keys and values of the wrong type are skipped with
  /// one warning each; values out of range are clamped with one warning each; an int given a
  /// fraction is rounded. True when the file was read. A relative path is taken from the data
  /// folder (ofToDataPath).
  bool load(const std::string& path);

  const std::string& getName() const override;
  ofParameterKind kind() const override { return OF_PARAMETER_GROUP; }
  std::shared_ptr<ofAbstractParameter> share() const override;

 private:
  struct Member {
    std::shared_ptr<ofAbstractParameter> param;
    bool duplicate = false;
  };
  struct State {
    std::string name;
    std::vector<Member> members;
  };
  std::shared_ptr<State> state_;
};
