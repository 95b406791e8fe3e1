// Controllers bound to parameters: the table, learning, the panel's learn button, and the
// bindings' section of a group's settings file.

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ofConnectionsDetail.h"
#include "ofGui.h"
#include "ofMidi.h"
#include "ofUtils.h"

namespace {

// One bound parameter, kept as a share() so that set writes into the sketch's value.
struct Binding {
  std::shared_ptr<ofAbstractParameter> param;  // shares the sketch's value
  int channel;
  int cc;
};

// The value a parameter's handles share: two handles are one parameter when it is the same.
const void* identity(const ofAbstractParameter& p) {
  // Float, int and bool parameters are told apart by the address that get() returns. Any other
  // kind gives null, which bindable treats as not bindable.
  switch (p.kind()) {
    case OF_PARAMETER_FLOAT:
      return &static_cast<const ofParameter<float>&>(p).get();
    case OF_PARAMETER_INT:
      return &static_cast<const ofParameter<int>&>(p).get();
    case OF_PARAMETER_BOOL:
      return &static_cast<const ofParameter<bool>&>(p).get();
    default:
      return nullptr;
  }
}

// learning holds at most one parameter: ofMidiLearn replaces it and the next control change
// consumes it.
struct Table {
  std::vector<Binding> bindings;
  std::shared_ptr<ofAbstractParameter> learning;  // waiting for a controller
};
// Bindings are used on the drawing thread only.
Table& table() {
  static Table t;
  return t;
}

// A linear search by identity. There is at most one match, since ofMidiBind updates an existing
// entry rather than adding another.
Binding* find(const ofAbstractParameter& p) {
  const void* id = identity(p);
  for (Binding& b : table().bindings) {
    if (identity(*b.param) == id) return &b;
  }
  return nullptr;
}

// Maps 0-127 linearly onto min-max. For a float over 0-1, 64 gives about 0.504; for an int over
// 0-10, 64 gives 5.04, which rounds to 5. 127 reaches the max exactly.
void set(ofAbstractParameter& p, int value) {
  const double t = value / 127.0;
  switch (p.kind()) {
    case OF_PARAMETER_FLOAT: {
      auto& f = static_cast<ofParameter<float>&>(p);
      f.set(static_cast<float>(f.getMin() + t * (static_cast<double>(f.getMax()) - f.getMin())));
      break;
    }
    case OF_PARAMETER_INT: {
      auto& n = static_cast<ofParameter<int>&>(p);
      n.set(static_cast<int>(
          std::lround(n.getMin() + t * (static_cast<double>(n.getMax()) - n.getMin()))));
      break;
    }
    case OF_PARAMETER_BOOL:
      static_cast<ofParameter<bool>&>(p).set(value >= 64);
      break;
    default:
      break;
  }
}

bool bindable(const ofAbstractParameter& p, const char* call) {
  if (identity(p)) return true;
  ofLog(OF_LOG_ERROR, "%s: \"%s\" is not a float, int or bool parameter: not bound", call,
        p.getName().c_str());
  return false;
}

// Where @p id sits in @p g, as "sub/name"; "" when not in it.
std::string pathIn(const ofParameterGroup& g, const void* id) {
  // Depth first. Duplicate entries are skipped and the first path found is returned.
  for (std::size_t i = 0; i < g.size(); ++i) {
    if (g.isDuplicate(i)) continue;
    const ofAbstractParameter& p = *g[i];
    if (p.kind() == OF_PARAMETER_GROUP) {
      const std::string sub = pathIn(static_cast<const ofParameterGroup&>(p), id);
      if (!sub.empty()) return p.getName() + "/" + sub;
    } else if (identity(p) == id) {
      return p.getName();
    }
  }
  return std::string();
}

// Splits at the first slash: "synth/cutoff" finds "synth" in @p g, then "cutoff" inside it.
// Returns null when a step is missing or a middle step is not a group.
ofAbstractParameter* byPath(const ofParameterGroup& g, const std::string& path) {
  const std::size_t slash = path.find('/');
  ofAbstractParameter* p = g.get(path.substr(0, slash));
  if (!p || slash == std::string::npos) return p;
  if (p->kind() != OF_PARAMETER_GROUP) return nullptr;
  return byPath(static_cast<const ofParameterGroup&>(*p), path.substr(slash + 1));
}

std::string saveSection(const ofParameterGroup& g) {
  nlohmann::json list = nlohmann::json::array();
  for (const Binding& b : table().bindings) {
    const std::string path = pathIn(g, identity(*b.param));
    if (!path.empty()) list.push_back({{"parameter", path}, {"channel", b.channel}, {"cc", b.cc}});
  }
  // Only bindings reachable from @p g are written; none gives an empty string.
  return list.empty() ? std::string() : list.dump();
}

void loadSection(ofParameterGroup& g, const std::string& text) {
  // Parsing with exceptions off turns bad text into a discarded value, which is not an array, so
  // it is skipped with one warning.
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) {
    ofLog(OF_LOG_WARNING, "ofParameterGroup::load: the MIDI bindings are not a list: skipped");
    return;
  }
  for (const auto& e : list) {
    const bool ok = e.is_object() && e.contains("parameter") && e["parameter"].is_string() &&
                    e.contains("channel") && e["channel"].is_number_integer() && e.contains("cc") &&
                    e["cc"].is_number_integer();
    // Range checks are left to ofMidiBind, which logs and skips a bad channel or cc.
    ofAbstractParameter* p = ok ? byPath(g, e["parameter"].get<std::string>()) : nullptr;
    if (!p) {
      ofLog(OF_LOG_WARNING, "ofParameterGroup::load: a MIDI binding %s: skipped",
            ok ? "names no parameter of the group" : "is not {parameter, channel, cc}");
      continue;
    }
    ofMidiBind(*p, e["channel"].get<int>(), e["cc"].get<int>());
  }
}

// The panel's button after each bindable parameter.
void learnWidget(ofAbstractParameter& p) {
  // Parameters that cannot be bound get no button. Clicking while this parameter is learning
  // cancels the learning; otherwise it starts.
  if (!identity(p)) return;
  const Table& t = table();
  const bool learning = t.learning && identity(*t.learning) == identity(p);
  int channel = 0, cc = 0;
  std::string label;
  if (learning) {
    label = "move a control";
  } else if (ofMidiGetBinding(p, channel, cc)) {
    label = "ch" + std::to_string(channel) + " cc" + std::to_string(cc);
  } else {
    label = "learn";
  }
  ImGui::SameLine();
  if (ImGui::SmallButton(label.c_str())) {
    if (learning) {
      table().learning.reset();
    } else {
      ofMidiLearn(p);
    }
  }
}

// Before main: a settings file may be loaded before the first MIDI call.
const bool registered = [] {
  ofParameterDetail::addSettingsSection({"midi bindings", &saveSection, &loadSection});
  ofSetGuiParameterWidget(&learnWidget);
  return true;
}();

}  // namespace

void ofConnectionsDetail::applyBindings(const ofMidiMessage& m) {
  (void)registered;
  // Only control changes bind or set anything.
  if (m.status != OF_MIDI_CONTROL_CHANGE) return;
  Table& t = table();
  // The waiting parameter is consumed first, so the message that binds it also sets its value in
  // the loop below.
  if (t.learning) {
    auto p = std::move(t.learning);
    t.learning.reset();
    ofMidiBind(*p, m.channel, m.control);
  }
  for (Binding& b : t.bindings) {
    if (b.channel == m.channel && b.cc == m.control) set(*b.param, m.value);
  }
}

// A parameter already bound is moved to the new channel and cc, not bound twice.
void ofMidiBind(ofAbstractParameter& parameter, int channel, int cc) {
  if (!bindable(parameter, "ofMidiBind")) return;
  if (channel < 1 || channel > 16 || cc < 0 || cc > 127) {
    ofLog(OF_LOG_ERROR, "ofMidiBind: \"%s\": channel %d, cc %d: give a channel 1-16, cc 0-127",
          parameter.getName().c_str(), channel, cc);
    return;
  }
  if (Binding* b = find(parameter)) {
    b->channel = channel;
    b->cc = cc;
    return;
  }
  table().bindings.push_back({parameter.share(), channel, cc});
}

void ofMidiUnbind(ofAbstractParameter& parameter) {
  auto& all = table().bindings;
  const void* id = identity(parameter);
  // A parameter that cannot be bound has a null id and removes nothing.
  all.erase(std::remove_if(all.begin(), all.end(),
                           [id](const Binding& b) { return id && identity(*b.param) == id; }),
            all.end());
}

bool ofMidiGetBinding(const ofAbstractParameter& parameter, int& channel, int& cc) {
  const Binding* b = identity(parameter) ? find(parameter) : nullptr;
  if (!b) return false;
  channel = b->channel;
  cc = b->cc;
  return true;
}

void ofMidiLearn(ofAbstractParameter& parameter) {
  if (!bindable(parameter, "ofMidiLearn")) return;
  // Replaces any parameter already waiting, which cancels its learning.
  table().learning = parameter.share();
}

bool ofMidiIsLearning() { return table().learning != nullptr; }
