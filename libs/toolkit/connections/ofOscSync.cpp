/*
 * Mirrors an ofParameterGroup over OSC. addGroup gives each leaf parameter an address built from
 * its group path and hooks a listener that queues local changes. flush sends the queued values
 * once per frame from the draw event. onMessage parses incoming messages, applies them through
 * apply, answers argument-less queries and reports problems once per address. The applying pointer
 * is the shared state that keeps a value just taken from the wire from being queued and echoed.
 * setup builds a fresh Impl each time, so delegates must come off the old one before it is
 * replaced.
 */
#include "ofOscSync.h"

#include <cmath>
#include <set>
#include <unordered_map>
#include <vector>

#include "ofOsc.h"
#include "ofUtils.h"

struct ofOscSync::Impl {
  ofOscReceiver receiver;
  ofOscSender sender;
  // Maps each full address to the parameter's shared handle. The changed entries point at these
  // keys, which relies on unordered_map nodes keeping their addresses as the map grows.
  std::unordered_map<std::string, std::shared_ptr<ofAbstractParameter>> byAddress;
  // Holds each parameter's listener registration; destroying the Impl drops them all.
  std::vector<ofEventListener> listeners;
  std::set<std::string> warned;                   // addresses already warned about
  const ofAbstractParameter* applying = nullptr;  // being set from the wire: not sent back

  void warnOnce(const std::string& address, const char* what) {
    // insert's second is false for an address seen before, so each address warns at most once for
    // the Impl's life, whatever the reason.
    if (!warned.insert(address).second) return;
    ofLog(OF_LOG_WARNING, "ofOscSync: %s %s: ignored", address.c_str(), what);
  }

  // Appends the parameter's current value in the layout apply reads back: colours as four rounded
  // ints r, g, b, a, points as three floats, and groups as nothing.
  static void addValue(ofOscMessage& m, const ofAbstractParameter& p) {
    switch (p.kind()) {
      case OF_PARAMETER_FLOAT:
        m.addFloatArg(static_cast<const ofParameter<float>&>(p).get());
        break;
      case OF_PARAMETER_INT:
        m.addIntArg(static_cast<const ofParameter<int>&>(p).get());
        break;
      case OF_PARAMETER_BOOL:
        m.addBoolArg(static_cast<const ofParameter<bool>&>(p).get());
        break;
      case OF_PARAMETER_STRING:
        m.addStringArg(static_cast<const ofParameter<std::string>&>(p).get());
        break;
      case OF_PARAMETER_COLOR: {
        const ofColor& c = static_cast<const ofParameter<ofColor>&>(p).get();
        for (float ch : {c.r, c.g, c.b, c.a}) m.addIntArg(static_cast<int>(std::lround(ch)));
        break;
      }
      case OF_PARAMETER_POINT: {
        float v[3];
        p.getPoint(v, nullptr, nullptr);
        for (float x : v) m.addFloatArg(x);
        break;
      }
      case OF_PARAMETER_GROUP:
        break;
    }
  }

  void send(const std::string& address, const ofAbstractParameter& p, ofOscSender& to) {
    ofOscMessage m(address);
    addValue(m, p);
    to.sendMessage(m);
  }

  // Changes wait for the end of the frame and go out together, the latest value of each.
  std::vector<std::pair<const std::string*, const ofAbstractParameter*>> changed;
  // Marks parameters already in changed, so a parameter changed several times in a frame has one
  // entry; flush clears it together with changed.
  std::unordered_map<const ofAbstractParameter*, bool> isChanged;

  template <typename T>
  void listen(const std::string& address, ofAbstractParameter& p) {
    auto& typed = static_cast<ofParameter<T>&>(p);
    const std::string* key = &byAddress.find(address)->first;
    // Only the first change in a frame appends an entry, and flush reads the value when it sends,
    // so setting 0.2 then 0.7 in one frame sends 0.7 once. Changes made while the sender is not
    // ready are dropped, not queued.
    listeners.push_back(typed.addListener([this, key, &p](const T&) {
      if (applying == &p || !sender.isReady()) return;
      bool& marked = isChanged[&p];
      if (!marked) changed.emplace_back(key, &p);
      marked = true;
    }));
  }

  // One bundle per 32 KB or so: well inside a datagram, and one system call for a frame's
  // worth of changes rather than one per parameter.
  void flush() {
    if (changed.empty()) return;
    ofOscBundle bundle;
    std::size_t bytes = 0;
    for (const auto& [address, p] : changed) {
      ofOscMessage m(*address);
      addValue(m, *p);
      // Rough size of the encoded message: the address, 16 bytes of overhead and 8 per argument,
      // plus a string's length. For example, "/g/color" with four ints counts 8 + 16 + 32 = 56.
      bytes += address->size() + 16 + 8 * m.getNumArgs();
      if (p->kind() == OF_PARAMETER_STRING) bytes += m.getArgs()[0].s.size();
      bundle.addMessage(m);
      // Once the estimate passes 32000, the bundle so far goes out and a new one starts, so a
      // large frame becomes several bundles.
      if (bytes > 32000) {
        sender.sendBundle(bundle);
        bundle.clear();
        bytes = 0;
      }
    }
    // Handles what remains after the last split: a lone message goes out bare, several go as a
    // bundle, and none sends nothing.
    if (bundle.getMessageCount() == 1) {
      sender.sendMessage(bundle.getMessageAt(0));
    } else if (bundle.getMessageCount() > 1) {
      sender.sendBundle(bundle);
    }
    changed.clear();
    isChanged.clear();
  }

  void onFrame(const void*, ofEventArgs&) { flush(); }

  // Walks the group depth first, joining names with "/". Member "freq" of group "synth" becomes
  // "/synth/freq", and a subgroup's members take the subgroup's address as prefix. Members the
  // group marks as duplicates are skipped.
  void addGroup(const ofParameterGroup& g, const std::string& prefix) {
    for (std::size_t i = 0; i < g.size(); ++i) {
      if (g.isDuplicate(i)) continue;
      ofAbstractParameter& member = *g[i];
      const std::string address = prefix + "/" + member.getName();
      if (member.kind() == OF_PARAMETER_GROUP) {
        addGroup(static_cast<const ofParameterGroup&>(member), address);
        continue;
      }
      auto shared = member.share();
      ofAbstractParameter& p = *shared;
      byAddress[address] = shared;  // a node map: the key's address stays put
      switch (p.kind()) {
        case OF_PARAMETER_FLOAT:
          listen<float>(address, p);
          break;
        case OF_PARAMETER_INT:
          listen<int>(address, p);
          break;
        case OF_PARAMETER_BOOL:
          listen<bool>(address, p);
          break;
        case OF_PARAMETER_STRING:
          listen<std::string>(address, p);
          break;
        case OF_PARAMETER_COLOR:
          listen<ofColor>(address, p);
          break;
        case OF_PARAMETER_POINT:
          listen<ofPoint>(address, p);
          break;
        case OF_PARAMETER_GROUP:
          break;
      }
    }
  }

  // The OSC type tags taken as numbers: float, int32, double and int64.
  static bool isNumber(char t) { return t == 'f' || t == 'i' || t == 'd' || t == 'h'; }

  // Sets @p p from @p m; false when the arguments do not fit. @p clamped tells whether the
  // value was brought into range.
  static bool apply(ofAbstractParameter& p, const ofOscMessage& m, bool& clamped) {
    const std::size_t n = m.getNumArgs();
    clamped = false;
    switch (p.kind()) {
      case OF_PARAMETER_FLOAT: {
        if (n != 1 || !isNumber(m.getArgType(0))) return false;
        auto& f = static_cast<ofParameter<float>&>(p);
        // Float and double arguments are read from the f field, integers from i; a NaN refuses the
        // message.
        const double v = m.getArgs()[0].type == 'f' || m.getArgs()[0].type == 'd'
                             ? m.getArgs()[0].f
                             : static_cast<double>(m.getArgs()[0].i);
        if (std::isnan(v)) return false;
        // clamped records whether v lies outside getMin to getMax, which onMessage uses to send
        // the parameter's value back.
        clamped = v < f.getMin() || v > f.getMax();
        f.set(static_cast<float>(v));
        return true;
      }
      case OF_PARAMETER_INT: {
        if (n != 1 || !isNumber(m.getArgType(0))) return false;
        auto& i = static_cast<ofParameter<int>&>(p);
        const auto& a = m.getArgs()[0];
        // A float argument is rounded to the nearest int, so 2.6 sets 3.
        const double v =
            a.type == 'f' || a.type == 'd' ? std::round(a.f) : static_cast<double>(a.i);
        if (std::isnan(v)) return false;
        clamped = v < i.getMin() || v > i.getMax();
        // Out-of-range values are set to the nearer bound: with a range of 0 to 100, 150 sets 100
        // and -7 sets 0.
        i.set(static_cast<int>(clamped ? (v < i.getMin() ? i.getMin() : i.getMax()) : v));
        return true;
      }
      case OF_PARAMETER_BOOL: {
        // With anything but exactly one argument the type is 0, which fails the check below.
        const char t = n == 1 ? m.getArgType(0) : 0;
        if (t != 'T' && t != 'F' && !isNumber(t)) return false;
        static_cast<ofParameter<bool>&>(p).set(m.getArgAsBool(0));
        return true;
      }
      case OF_PARAMETER_STRING:
        if (n != 1 || m.getArgType(0) != 's') return false;
        static_cast<ofParameter<std::string>&>(p).set(m.getArgAsString(0));
        return true;
      case OF_PARAMETER_COLOR: {
        if (n != 3 && n != 4) return false;
        // Alpha stays 255 when only three channels come.
        float c[4] = {0, 0, 0, 255};
        for (std::size_t k = 0; k < n; ++k) {
          if (!isNumber(m.getArgType(k))) return false;
          c[k] = m.getArgAsFloat(k);
          // The negated test also catches NaN, which becomes 0; 300 becomes 255 and -4 becomes 0.
          if (!(c[k] >= 0 && c[k] <= 255)) {
            clamped = true;
            c[k] = std::isnan(c[k]) || c[k] < 0 ? 0 : 255;
          }
        }
        static_cast<ofParameter<ofColor>&>(p).set(ofColor(c[0], c[1], c[2], c[3]));
        return true;
      }
      case OF_PARAMETER_POINT: {
        if (n != 3) return false;
        float v[3], lo[3], hi[3];
        // Only the bounds are fetched here. clamped is set when any component falls outside them,
        // and a NaN component refuses the whole message.
        p.getPoint(nullptr, lo, hi);
        for (std::size_t k = 0; k < 3; ++k) {
          if (!isNumber(m.getArgType(k))) return false;
          v[k] = m.getArgAsFloat(k);
          if (std::isnan(v[k])) return false;
          clamped = clamped || v[k] < lo[k] || v[k] > hi[k];
        }
        p.setPoint(v);
        return true;
      }
      case OF_PARAMETER_GROUP:
        return false;
    }
    return false;
  }

  void onMessage(const void*, ofOscMessage& m) {
    const auto it = byAddress.find(m.getAddress());
    if (it == byAddress.end()) {
      warnOnce(m.getAddress(), "is not a parameter of the group");
      return;
    }
    ofAbstractParameter& p = *it->second;
    // A message with no arguments is a query. The reply uses a fresh sender aimed at the message's
    // source, so it reaches the asker even when that is not the configured remote; without a known
    // source nothing is sent.
    if (m.getNumArgs() == 0) {
      // A question: the answer goes to whoever asked.
      ofOscSender reply;
      if (!m.getRemoteHost().empty() && reply.setup(m.getRemoteHost(), m.getRemotePort()))
        send(m.getAddress(), p, reply);
      return;
    }
    bool clamped = false;
    // While apply sets the value, the listener sees applying equal to this parameter and queues
    // nothing, so a received value is not echoed.
    applying = &p;
    const bool ok = apply(p, m, clamped);
    applying = nullptr;
    if (!ok) {
      warnOnce(m.getAddress(), "has arguments of the wrong type or number");
      return;
    }
    if (clamped) {
      warnOnce(m.getAddress(), "is out of range: clamped, and the value sent back");
      // A clamped value is sent at once to the configured remote, outside the per-frame queue.
      if (sender.isReady()) send(m.getAddress(), p, sender);
    }
  }
};

ofOscSync::ofOscSync() : impl_(std::make_unique<Impl>()) {}

ofOscSync::ofOscSync(ofParameterGroup& group, int receivePort, const std::string& remoteHost,
                     int remotePort)
    : ofOscSync() {
  setup(group, receivePort, remoteHost, remotePort);
}

ofOscSync::~ofOscSync() {
  // The delegates point into impl_, so they are removed before the Impl is destroyed with impl_.
  impl_->receiver.onMessage -= Poco::delegate(impl_.get(), &Impl::onMessage);
  ofEvents.draw -= Poco::delegate(impl_.get(), &Impl::onFrame);
}

bool ofOscSync::setup(ofParameterGroup& group, int receivePort, const std::string& remoteHost,
                      int remotePort) {
  // Removing the old Impl's delegates before replacing it keeps the events from calling into a
  // destroyed object; a repeated setup starts from no parameters.
  impl_->receiver.onMessage -= Poco::delegate(impl_.get(), &Impl::onMessage);
  ofEvents.draw -= Poco::delegate(impl_.get(), &Impl::onFrame);
  impl_ = std::make_unique<Impl>();
  impl_->addGroup(group, "/" + group.getName());
  impl_->receiver.onMessage += Poco::delegate(impl_.get(), &Impl::onMessage);
  // Changes made during a frame go out after its draw, before the receiver hands on what
  // came in.
  ofEvents.draw += Poco::delegate(impl_.get(), &Impl::onFrame);
  // Both sides are attempted even when the first fails, so a side that works is kept.
  const bool received = impl_->receiver.setup(receivePort);
  const bool sends = impl_->sender.setup(remoteHost, remotePort);
  return received && sends;
}

bool ofOscSync::setRemote(const std::string& host, int port) {
  return impl_->sender.setup(host, port);
}

int ofOscSync::getPort() const { return impl_->receiver.getPort(); }

void ofOscSync::update() {
  // Same order as the frame: local changes go out first, then arrived messages are applied.
  impl_->flush();
  impl_->receiver.deliver();
}
