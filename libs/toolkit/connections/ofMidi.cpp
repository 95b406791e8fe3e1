/*
 * Wraps RtMidi's ALSA ports and an in-process loopback behind ofMidiIn and ofMidiOut, and checks
 * every message in both directions with ofMidiParse. Input arrives on RtMidi's thread (or a
 * loopback sender's) in Impl::arrive. arrive parses it, stamps its delta time and appends it to a
 * bounded queue under Impl::lock. deliver runs from the draw event: it swaps the queue out,
 * applies the bindings and notifies onMessage. Warnings raised off the drawing thread wait as
 * lines in pending until flushLog writes them, and the loopback is a process-wide list of input
 * Impls that an output's sendMessage feeds directly.
 */
#include "ofMidi.h"

#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <mutex>

#include "ofConnectionsDetail.h"
#include "ofEventUtils.h"
#include "ofUtils.h"

namespace {

// The largest SysEx that ofMidiParse accepts, counting the 0xF0 and 0xF7 bytes.
constexpr std::size_t maxSysex = 1024 * 1024;
// The most messages an input holds undelivered; past this, arrive drops the oldest.
constexpr std::size_t queueBound = 10000;

// RtMidi's ALSA back end prints and throws when the sequencer is missing: no object is made
// then, so a machine without MIDI stays quiet.
bool haveSequencer() { return ::access("/dev/snd/seq", R_OK | W_OK) == 0; }

// RtMidi's error callback. @p user is an Impl's lastError string, and only errors (not warnings)
// are stored in it, so callers can detect a failure from a non-empty string even when RtMidi
// reports instead of throwing.
void rtError(RtMidiError::Type type, const std::string& text, void* user) {
  auto* last = static_cast<std::string*>(user);
  if (type != RtMidiError::WARNING && type != RtMidiError::DEBUG_WARNING) *last = text;
}

// The total length of a non-SysEx message, status byte included. Channel messages go by their high
// nibble: 0x93 becomes 0x90 and takes 3 bytes, while 0xC5 takes 2. Among system bytes, 0xF1 and
// 0xF3 take one data byte and 0xF2 takes two; ofMidiParse refuses 0xF0 and the undefined bytes
// before asking, so the rest reaching here are single bytes.
std::size_t lengthFor(unsigned char status) {
  if (status < 0xF0) {
    switch (status & 0xF0) {
      case 0xC0:
      case 0xD0:
        return 2;
      default:
        return 3;
    }
  }
  switch (status) {
    case 0xF1:
    case 0xF3:
      return 2;
    case 0xF2:
      return 3;
    default:  // 0xF6 and the real-time bytes
      return 1;
  }
}

// Registry of open loopback inputs; an output on the loopback sends to each.
struct Loopback {
  // Recursive: a handler run on the sender's thread may send on the loopback again.
  std::recursive_mutex lock;
  std::vector<std::shared_ptr<ofMidiIn::Impl>> inputs;
};
// Allocated once and never deleted, so an ofMidiIn destroyed during static teardown can still lock
// it.
Loopback& loopback() {
  static Loopback* l = new Loopback;  // outlives inputs closed at exit
  return *l;
}

}  // namespace

// Every check runs before @p out is touched. A SysEx must end with 0xF7 and hold only data bytes
// between its ends; any other message must have exactly the lengthFor length, with each data byte
// below 0x80.
const char* ofMidiParse(const unsigned char* data, std::size_t size, ofMidiMessage& out) {
  if (!data || size == 0) return "it is empty";
  const unsigned char s = data[0];
  if (s < 0x80) return "it starts with a data byte (a running status): give the status byte";
  if (s == 0xF0) {
    if (size > maxSysex) return "a SysEx over 1 MB: split it";
    if (size < 2 || data[size - 1] != 0xF7) return "a SysEx that does not end with 0xF7";
    for (std::size_t i = 1; i + 1 < size; ++i) {
      if (data[i] >= 0x80) return "a SysEx with a status byte inside it";
    }
  } else {
    if (s == 0xF7 || s == 0xF4 || s == 0xF5 || s == 0xF9 || s == 0xFD)
      return "an undefined status byte";
    if (size != lengthFor(s)) return "the wrong length for its status";
    for (std::size_t i = 1; i < size; ++i) {
      if (data[i] >= 0x80) return "a status byte where a data byte should be";
    }
  }
  // Reset first so that fields from an earlier message do not carry over.
  out = ofMidiMessage();
  out.bytes.assign(data, data + size);
  // SysEx and system messages keep channel 0 and are described only by their bytes.
  if (s >= 0xF0) {
    out.status = s == 0xF0 ? OF_MIDI_SYSEX : OF_MIDI_SYSTEM;
    return nullptr;
  }
  out.status = s & 0xF0;
  // The low nibble is the channel counted from 0, so 0x93 gives channel 4.
  out.channel = (s & 0x0F) + 1;
  // Missing data bytes read as 0; a program change is 2 bytes, so its d2 is 0.
  const int d1 = size > 1 ? data[1] : 0, d2 = size > 2 ? data[2] : 0;
  switch (out.status) {
    case OF_MIDI_NOTE_ON:
      // Velocity 0 is how many keyboards say note off (it keeps running status going).
      if (d2 == 0) out.status = OF_MIDI_NOTE_OFF;
      out.pitch = d1;
      out.velocity = d2;
      break;
    case OF_MIDI_NOTE_OFF:
      out.pitch = d1;
      out.velocity = d2;
      break;
    case OF_MIDI_POLY_AFTERTOUCH:
      out.pitch = d1;
      out.value = d2;
      break;
    case OF_MIDI_CONTROL_CHANGE:
      out.control = d1;
      out.value = d2;
      break;
    case OF_MIDI_PROGRAM_CHANGE:
    case OF_MIDI_AFTERTOUCH:
      out.value = d1;
      break;
    case OF_MIDI_PITCH_BEND:
      // A 14-bit value, low 7 bits first: E0 00 40 gives 0 | 64<<7 = 8192, the rest position.
      out.value = d1 | (d2 << 7);
      break;
  }
  return nullptr;
}

std::string ofMidiLoopback() { return "Loopback (in-process)"; }

// ---- input -------------------------------------------------------------------

struct ofMidiIn::Impl {
  // Cleared by the destructor under lock; arrive reads it only under lock.
  ofMidiIn* owner = nullptr;
  std::unique_ptr<RtMidiIn> rt;
  bool onLoopback = false;
  std::string name;
  // Filled by rtError through the pointer that openRt registers.
  std::string lastError;  // RtMidi's, for open calls

  std::mutex lock;  // guards everything below; the MIDI thread pushes
  // Read by arrive on the MIDI thread, hence kept under lock.
  bool onMidiThread = false;
  std::deque<ofMidiMessage> queue;
  std::chrono::steady_clock::time_point last{};
  // False until the first message, so the loopback's first deltatime is 0.
  bool hadOne = false;
  // Each is set once. The first bad message logs its reason and later ones are only counted into
  // bad. warnedFull is cleared by flushLog once the queue drains.
  bool warnedBad = false, warnedFull = false;
  std::size_t bad = 0;
  std::string lastWhy;
  std::chrono::steady_clock::time_point lastSummary{};
  // Lines that flushLog writes on the drawing thread, since arrive runs elsewhere.
  std::vector<std::string> pending;  // lines for the drawing thread

  // On the MIDI thread (or the loopback sender's).
  void arrive(const unsigned char* data, std::size_t size, double delta, bool useDelta) {
    // Parsing happens before the lock is taken, so a large SysEx does not hold up deliver.
    ofMidiMessage m;
    const char* why = ofMidiParse(data, size, m);
    std::unique_lock<std::mutex> g(lock);
    if (why) {
      if (!warnedBad) {
        warnedBad = true;
        lastSummary = std::chrono::steady_clock::now();
        pending.push_back("ofMidiIn: " + name + ": dropped a message: " + why);
      } else {
        ++bad;
        lastWhy = why;
      }
      return;
    }
    const auto now = std::chrono::steady_clock::now();
    // RtMidi supplies its own delta. The loopback passes useDelta false, and the time since the
    // previous arrival is measured here instead.
    m.deltatime =
        useDelta ? delta : (hadOne ? std::chrono::duration<double>(now - last).count() : 0);
    last = now;
    hadOne = true;
    // Past queueBound the oldest message is dropped, so memory stays bounded when no frame drains
    // the queue; the warning is given once until flushLog sees the queue empty.
    if (queue.size() >= queueBound) {
      queue.pop_front();
      if (!warnedFull) {
        warnedFull = true;
        pending.push_back(
            "ofMidiIn: " + name +
            ": over 10,000 messages wait: dropping the oldest; is the frame stalled?");
      }
    }
    queue.push_back(m);
    // The owner is read under the lock and is null once the destructor has cleared it. The event
    // fires after unlocking, so a handler may call back into this input, for example
    // setDeliverOnMidiThread, without locking the same mutex twice.
    ofMidiIn* notify = onMidiThread ? owner : nullptr;
    g.unlock();
    // The owner outlives this call: its destructor closes the port (joining RtMidi's thread,
    // or taking the loopback's lock) before it goes.
    if (notify) ofNotifyEvent(notify->onMessage, m);
  }

  // The trampoline RtMidi calls, with the Impl registered as user data; a null byte vector is
  // ignored.
  static void onRt(double delta, std::vector<unsigned char>* bytes, void* user) {
    if (bytes) static_cast<Impl*>(user)->arrive(bytes->data(), bytes->size(), delta, true);
  }

  // cancelCallback comes before closePort so that no callback enters arrive while the port closes.
  // The loopback entry is removed under the registry's lock. queue and pending are left alone, so
  // messages that came in before closing still reach deliver.
  void close() {
    if (rt) {
      rt->cancelCallback();
      rt->closePort();
      rt.reset();
    }
    if (onLoopback) {
      Loopback& l = loopback();
      std::lock_guard<std::recursive_mutex> g(l.lock);
      l.inputs.erase(std::remove_if(l.inputs.begin(), l.inputs.end(),
                                    [this](const auto& p) { return p.get() == this; }),
                     l.inputs.end());
    }
    onLoopback = false;
    name.clear();
  }

  // Swaps pending out under the lock and logs outside it. The summary of counted bad messages is
  // written at most once a second: with lastSummary at 0 s and 5 more dropped, a flush at 0.4 s
  // writes nothing, and one at 1.2 s writes "dropped 5 more" and restarts the count.
  void flushLog() {
    std::vector<std::string> lines;
    {
      std::lock_guard<std::mutex> g(lock);
      lines.swap(pending);
      const auto t = std::chrono::steady_clock::now();
      if (bad && t - lastSummary >= std::chrono::seconds(1)) {
        lines.push_back("ofMidiIn: " + name + ": dropped " + std::to_string(bad) +
                        " more messages (the last: " + lastWhy + ")");
        bad = 0;
        lastSummary = t;
      }
      if (queue.empty()) warnedFull = false;
    }
    for (const auto& l : lines) ofLog(OF_LOG_WARNING, l);
  }
};

// impl_ is shared so the loopback registry can hold the Impl; the draw handler makes every frame
// call deliver.
ofMidiIn::ofMidiIn() : impl_(std::make_shared<Impl>()) {
  impl_->owner = this;
  ofEvents.draw += Poco::delegate(this, &ofMidiIn::onFrame);
}

// The order matters. First the frame handler stops, then the port closes so no new arrivals come,
// then owner is cleared under lock so a loopback send still working from its own copy of the list
// no longer notifies. Last, any pending warnings are written.
ofMidiIn::~ofMidiIn() {
  ofEvents.draw -= Poco::delegate(this, &ofMidiIn::onFrame);
  impl_->close();
  {
    std::lock_guard<std::mutex> g(impl_->lock);
    impl_->owner = nullptr;
  }
  impl_->flushLog();
}

// Builds a throwaway ALSA input to read the names. An RtMidi error is logged and the names
// gathered so far are returned; without /dev/snd/seq the list is empty.
std::vector<std::string> ofMidiIn::listPorts() {
  std::vector<std::string> out;
  if (!haveSequencer()) return out;
  try {
    RtMidiIn probe(RtMidi::LINUX_ALSA, "toolkit");
    for (unsigned i = 0; i < probe.getPortCount(); ++i) out.push_back(probe.getPortName(i));
  } catch (const RtMidiError& e) {
    ofLog(OF_LOG_ERROR, "ofMidiIn::listPorts: %s", e.getMessage().c_str());
  }
  return out;
}

namespace {
// Opens an RtMidi port; on failure one line naming @p call and false.
template <typename Rt, typename Open>
bool openRt(std::unique_ptr<Rt>& rt, std::string& lastError, const char* call,
            const std::string& what, Open open) {
  if (!haveSequencer()) {
    ofLog(OF_LOG_ERROR,
          "%s: %s: this machine has no MIDI system (no /dev/snd/seq): load snd-seq, or use "
          "ofMidiLoopback()",
          call, what.c_str());
    return false;
  }
  // Cleared so that only errors from this open count; rtError or the catch below fill it.
  lastError.clear();
  try {
    rt = std::make_unique<Rt>(RtMidi::LINUX_ALSA, "toolkit");
    rt->setErrorCallback(&rtError, &lastError);
    open(*rt);
  } catch (const RtMidiError& e) {
    lastError = e.getMessage();
  }
  // Failure covers a throw, any reported error, or a port that is still not open; rt is reset so
  // isOpen stays false.
  if (!rt || !lastError.empty() || !rt->isPortOpen()) {
    ofLog(OF_LOG_ERROR, "%s: cannot open %s (%s)", call, what.c_str(),
          lastError.empty() ? "unknown error" : lastError.c_str());
    rt.reset();
    return false;
  }
  return true;
}
}  // namespace

// Any open port is closed first, even when the index turns out to be invalid. The index is checked
// against a fresh listPorts so its name can be logged and kept.
bool ofMidiIn::openPort(unsigned index) {
  closePort();
  const std::vector<std::string> ports = listPorts();
  if (index >= ports.size()) {
    ofLog(OF_LOG_ERROR, "ofMidiIn::openPort: no input port %u: there are %zu; see listPorts()",
          index, ports.size());
    return false;
  }
  Impl& s = *impl_;
  const bool ok = openRt(s.rt, s.lastError, "ofMidiIn::openPort", ports[index], [&](RtMidiIn& rt) {
    // RtMidi's flags in order are SysEx, timing and active sensing: SysEx is kept, while clock and
    // active-sensing bytes are not delivered.
    rt.ignoreTypes(false, true, true);
    rt.setCallback(&Impl::onRt, &s);
    rt.openPort(index, "toolkit in");
  });
  // The name is set only on success, so getName stays "" after a failed open.
  if (ok) s.name = ports[index];
  return ok;
}

bool ofMidiIn::openPort(const std::string& name) {
  // The loopback needs no MIDI system: the shared Impl joins the registry, and any loopback output
  // then calls its arrive directly.
  if (name == ofMidiLoopback()) {
    closePort();
    Loopback& l = loopback();
    std::lock_guard<std::recursive_mutex> g(l.lock);
    l.inputs.push_back(impl_);
    impl_->onLoopback = true;
    impl_->name = name;
    return true;
  }
  const std::vector<std::string> ports = listPorts();
  const auto it = std::find(ports.begin(), ports.end(), name);
  if (it == ports.end()) {
    ofLog(OF_LOG_ERROR, "ofMidiIn::openPort: no input port \"%s\": see listPorts()", name.c_str());
    return false;
  }
  return openPort(static_cast<unsigned>(it - ports.begin()));
}

bool ofMidiIn::openVirtualPort(const std::string& name) {
  closePort();
  Impl& s = *impl_;
  const bool ok = openRt(s.rt, s.lastError, "ofMidiIn::openVirtualPort", name, [&](RtMidiIn& rt) {
    rt.ignoreTypes(false, true, true);
    rt.setCallback(&Impl::onRt, &s);
    rt.openVirtualPort(name);
  });
  if (ok) s.name = name;
  return ok;
}

void ofMidiIn::closePort() { impl_->close(); }
// rt is reset on every failed open and on close, so its presence means an open system port.
bool ofMidiIn::isOpen() const { return impl_->onLoopback || impl_->rt; }
std::string ofMidiIn::getName() const { return impl_->name; }

// Locked because arrive reads the flag on the MIDI thread.
void ofMidiIn::setDeliverOnMidiThread(bool onMidiThread) {
  std::lock_guard<std::mutex> g(impl_->lock);
  impl_->onMidiThread = onMidiThread;
}

// The whole queue is swapped out under lock, so arrive keeps appending while these messages are
// handled. Bindings are applied on this thread for every message whatever the delivery mode, but
// onMessage fires here only when arrive did not already fire it. Returns the number handed over, 0
// when the queue was empty.
std::size_t ofMidiIn::deliver() {
  std::deque<ofMidiMessage> taken;
  bool toEvent = false;
  {
    std::lock_guard<std::mutex> g(impl_->lock);
    taken.swap(impl_->queue);
    toEvent = !impl_->onMidiThread;
  }
  impl_->flushLog();
  for (auto& m : taken) {
    ofConnectionsDetail::applyBindings(m);
    if (toEvent) ofNotifyEvent(onMessage, m);
  }
  return taken.size();
}

void ofMidiIn::onFrame(const void*, ofEventArgs&) { deliver(); }

// ---- output ------------------------------------------------------------------

struct ofMidiOut::Impl {
  std::unique_ptr<RtMidiOut> rt;
  bool onLoopback = false;
  std::string lastError;
};

ofMidiOut::ofMidiOut() : impl_(std::make_unique<Impl>()) {}
ofMidiOut::~ofMidiOut() { closePort(); }

std::vector<std::string> ofMidiOut::listPorts() {
  std::vector<std::string> out;
  if (!haveSequencer()) return out;
  try {
    RtMidiOut probe(RtMidi::LINUX_ALSA, "toolkit");
    for (unsigned i = 0; i < probe.getPortCount(); ++i) out.push_back(probe.getPortName(i));
  } catch (const RtMidiError& e) {
    ofLog(OF_LOG_ERROR, "ofMidiOut::listPorts: %s", e.getMessage().c_str());
  }
  return out;
}

bool ofMidiOut::openPort(unsigned index) {
  closePort();
  const std::vector<std::string> ports = listPorts();
  if (index >= ports.size()) {
    ofLog(OF_LOG_ERROR, "ofMidiOut::openPort: no output port %u: there are %zu; see listPorts()",
          index, ports.size());
    return false;
  }
  // The same open path as the input's, without a callback.
  return openRt(impl_->rt, impl_->lastError, "ofMidiOut::openPort", ports[index],
                [&](RtMidiOut& rt) { rt.openPort(index, "toolkit out"); });
}

bool ofMidiOut::openPort(const std::string& name) {
  // Opening the loopback only sets a flag; sendMessage then feeds the registered inputs directly.
  if (name == ofMidiLoopback()) {
    closePort();
    impl_->onLoopback = true;
    return true;
  }
  const std::vector<std::string> ports = listPorts();
  const auto it = std::find(ports.begin(), ports.end(), name);
  if (it == ports.end()) {
    ofLog(OF_LOG_ERROR, "ofMidiOut::openPort: no output port \"%s\": see listPorts()",
          name.c_str());
    return false;
  }
  return openPort(static_cast<unsigned>(it - ports.begin()));
}

bool ofMidiOut::openVirtualPort(const std::string& name) {
  closePort();
  return openRt(impl_->rt, impl_->lastError, "ofMidiOut::openVirtualPort", name,
                [&](RtMidiOut& rt) { rt.openVirtualPort(name); });
}

// Afterwards rt is gone and the loopback flag is off, so isOpen returns false.
void ofMidiOut::closePort() {
  if (impl_->rt) impl_->rt->closePort();
  impl_->rt.reset();
  impl_->onLoopback = false;
}

bool ofMidiOut::isOpen() const { return impl_->onLoopback || impl_->rt; }

namespace {
// The channel must be 1-16 and each named value must be 0 to top, where top is 127 except for
// pitch bend's 16383. The first bad value is logged by its name and false is returned.
bool checkArgs(const char* call, int channel,
               std::initializer_list<std::pair<const char*, int>> data, int top = 127) {
  if (channel < 1 || channel > 16) {
    ofLog(OF_LOG_ERROR, "ofMidiOut::%s: channel %d is not 1-16: nothing sent", call, channel);
    return false;
  }
  for (const auto& d : data) {
    if (d.second < 0 || d.second > top) {
      ofLog(OF_LOG_ERROR, "ofMidiOut::%s: %s %d is not 0-%d: nothing sent", call, d.first, d.second,
            top);
      return false;
    }
  }
  return true;
}
// A plain narrowing; every caller checks the range first.
unsigned char byte(int v) { return static_cast<unsigned char>(v); }
}  // namespace

// The channel goes into the low nibble: channel 1 gives 0x90 and channel 16 gives 0x9F. Velocity 0
// passes, and ofMidiParse on a receiving input reads it as a note off.
bool ofMidiOut::sendNoteOn(int channel, int pitch, int velocity) {
  if (!checkArgs("sendNoteOn", channel, {{"pitch", pitch}, {"velocity", velocity}})) return false;
  return sendMessage({byte(0x90 + channel - 1), byte(pitch), byte(velocity)});
}

bool ofMidiOut::sendNoteOff(int channel, int pitch, int velocity) {
  if (!checkArgs("sendNoteOff", channel, {{"pitch", pitch}, {"velocity", velocity}})) return false;
  return sendMessage({byte(0x80 + channel - 1), byte(pitch), byte(velocity)});
}

bool ofMidiOut::sendControlChange(int channel, int control, int value) {
  if (!checkArgs("sendControlChange", channel, {{"control", control}, {"value", value}}))
    return false;
  return sendMessage({byte(0xB0 + channel - 1), byte(control), byte(value)});
}

bool ofMidiOut::sendProgramChange(int channel, int program) {
  if (!checkArgs("sendProgramChange", channel, {{"program", program}})) return false;
  return sendMessage({byte(0xC0 + channel - 1), byte(program)});
}

bool ofMidiOut::sendPitchBend(int channel, int value) {
  if (!checkArgs("sendPitchBend", channel, {{"value", value}}, 16383)) return false;
  // 8192 splits into 8192 & 0x7F = 0 and 8192 >> 7 = 64, sent low byte first.
  return sendMessage({byte(0xE0 + channel - 1), byte(value & 0x7F), byte(value >> 7)});
}

bool ofMidiOut::sendMessage(const std::vector<unsigned char>& bytes) {
  if (!isOpen()) {
    ofLog(OF_LOG_ERROR, "ofMidiOut::sendMessage: no port open: call openPort first");
    return false;
  }
  // Uses the same ofMidiParse as input, so whatever is sent passes an input's checks; the parsed
  // result itself is not used.
  ofMidiMessage checked;
  if (const char* why = ofMidiParse(bytes.data(), bytes.size(), checked)) {
    ofLog(OF_LOG_ERROR, "ofMidiOut::sendMessage: %s: nothing sent", why);
    return false;
  }
  // Each input's arrive runs on this thread with useDelta false, so each input measures its own
  // deltatime; true is returned even when no input is registered.
  if (impl_->onLoopback) {
    Loopback& l = loopback();
    std::lock_guard<std::recursive_mutex> g(l.lock);
    // A copy: a handler may open or close a loopback input meanwhile.
    const auto inputs = l.inputs;
    for (const auto& in : inputs) in->arrive(bytes.data(), bytes.size(), 0, false);
    return true;
  }
  // Cleared so that only an error from this send fails it, whether rtError reports it or RtMidi
  // throws it.
  impl_->lastError.clear();
  try {
    impl_->rt->sendMessage(&bytes);
  } catch (const RtMidiError& e) {
    impl_->lastError = e.getMessage();
  }
  if (!impl_->lastError.empty()) {
    ofLog(OF_LOG_ERROR, "ofMidiOut::sendMessage: %s", impl_->lastError.c_str());
    return false;
  }
  return true;
}
