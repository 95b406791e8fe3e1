/*
 * Implements Open Sound Control on top of liblo. UDP datagrams are checked byte by byte with
 * checkPacket and checkMessage before liblo reads each message, so a packet yields all of its
 * messages or none; TCP messages arrive through a liblo method callback instead. Both receive
 * paths run on the receiver's own thread and push into a bounded deque under Impl::lock. Warnings
 * from that thread are queued as text and printed by flushLog on the thread that takes messages.
 * Sending turns ofOscMessage and ofOscBundle into liblo objects with toLo and frees them after
 * each send; sends and receives do nothing until a setup has succeeded.
 */
#include "ofOsc.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <lo/lo.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "ofConnectionsDetail.h"
#include "ofEventUtils.h"
#include "ofUtils.h"

namespace {

// liblo reports through a callback with no user pointer; setup reads it on the same thread.
thread_local std::string loLastError;
// Keeps liblo's message plus its location in the thread-local string, so the receiver's setup can
// put it in its error line when lo_server_new_with_proto fails; a null message becomes "unknown
// error".
void loError(int, const char* msg, const char* where) {
  loLastError = std::string(msg ? msg : "unknown error") + (where ? std::string(" ") + where : "");
}

// Reads four bytes as a big-endian unsigned value, the byte order OSC uses for sizes: bytes 00 00
// 00 0C give 12.
uint32_t be32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Length of the zero-padded string at p, padding included; 0 when it is not one.
std::size_t paddedString(const unsigned char* p, std::size_t avail) {
  const void* nul = std::memchr(p, 0, avail);
  if (!nul) return 0;
  const std::size_t len = static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - p);
  // Rounds the characters plus the terminating zero up to a multiple of 4: "/ping" has len 5 and
  // total (5+4)&~3 = 8, while "/abc" has len 4 and total 8, four of them zeros.
  const std::size_t total = (len + 4) & ~std::size_t(3);
  if (total > avail) return 0;
  // Every padding byte must be zero, so stray bytes after the terminator make the string invalid.
  for (std::size_t i = len; i < total; ++i) {
    if (p[i]) return 0;
  }
  return total;
}

// Returns nullptr when the message fills exactly n bytes, or else a reason. The reasons are string
// literals, so callers can keep them and log them later. It walks the type tags after the comma
// and moves `at` past each argument; at <= n holds after every step, so n - at never wraps.
// checkPacket only calls it with n a nonzero multiple of 4.
const char* checkMessage(const unsigned char* p, std::size_t n) {
  if (p[0] != '/') return "the address does not start with /";
  const std::size_t a = paddedString(p, n);
  if (!a) return "the address is not a padded string";
  // a == n means the address filled the whole packet; otherwise the next padded string must begin
  // with the comma of the type tags.
  if (a == n || p[a] != ',') return "no type tags";
  const std::size_t t = paddedString(p + a, n - a);
  if (!t) return "the type tags are not a padded string";
  std::size_t at = a + t;
  // Starts just after the comma and stops at the tag string's zero, which paddedString has found
  // inside the n bytes.
  for (const unsigned char* tag = p + a + 1; *tag; ++tag) {
    std::size_t need = 0;
    switch (*tag) {
      case 'i':
      case 'f':
      case 'c':
      case 'm':
        need = 4;
        break;
      case 'h':
      case 'd':
      case 't':
        need = 8;
        break;
      case 'T':
      case 'F':
      case 'N':
      case 'I':
        continue;
      case 's':
      case 'S': {
        // When no bytes are left, the string counts as missing instead of being searched for.
        const std::size_t s = at < n ? paddedString(p + at, n - at) : 0;
        if (!s) return "a string runs past the end or is badly padded";
        at += s;
        continue;
      }
      case 'b': {
        // A blob is a 4-byte size followed by its data padded to 4. Both the raw size and the
        // padded size must fit in what remains: a 5-byte blob takes 4 + 8 = 12 bytes.
        if (n - at < 4) return "a blob runs past the end";
        const std::size_t len = be32(p + at);
        if (len > n - at - 4 || ((len + 3) & ~std::size_t(3)) > n - at - 4)
          return "a blob runs past the end";
        at += 4 + ((len + 3) & ~std::size_t(3));
        continue;
      }
      default:
        return "an unknown type tag";
    }
    // Fixed-size arguments: 4 bytes for i, f, c and m, and 8 for h, d and t.
    if (n - at < need) return "the arguments run past the end";
    at += need;
  }
  // Bytes left after the last argument reject the message, so every range handed to liblo holds
  // exactly one message.
  if (at != n) return "bytes are left after the arguments";
  return nullptr;
}

// Ranges of the messages in a packet, checked through every level first, so a bad element
// drops its whole packet and nothing of it is delivered.
const char* checkPacket(const unsigned char* p, std::size_t n, int depth,
                        std::vector<std::pair<std::size_t, std::size_t>>& ranges,
                        std::size_t base) {
  // Every packet, and every element of a bundle, is a nonzero multiple of 4 bytes.
  if (n == 0 || n % 4) return "its size is not a multiple of 4";
  // Comparing 8 bytes includes the literal's terminating zero, so the tag must be exactly
  // "#bundle\0".
  if (n >= 8 && std::memcmp(p, "#bundle", 8) == 0) {
    if (depth >= ofOscMaxBundleDepth) return "bundles are nested too deep";
    // The header is the 8-byte tag plus an 8-byte time tag, so the elements start at offset 16;
    // the time tag is never read.
    if (n < 16) return "a bundle is shorter than its header";
    std::size_t at = 16;
    while (at < n) {
      if (n - at < 4) return "a bundle element's size is cut off";
      const std::size_t len = be32(p + at);
      at += 4;
      if (len == 0 || len % 4 || len > n - at) return "a bundle element's size is wrong";
      // base + at is the element's offset from the start of the outermost packet, so the ranges
      // index the caller's buffer: a bundle's first element, with its size at 16, is recorded from
      // 20.
      if (const char* why = checkPacket(p + at, len, depth + 1, ranges, base + at)) return why;
      at += len;
    }
    return nullptr;
  }
  if (const char* why = checkMessage(p, n)) return why;
  // Messages are recorded depth first, in the order they sit in the packet.
  ranges.emplace_back(base, n);
  return nullptr;
}

// liblo's argv points into its 4-byte aligned buffer, but lo_arg's union wants 8: read the
// bytes, never the members.
template <typename T>
T read(const lo_arg* a) {
  T v;
  std::memcpy(&v, a, sizeof v);
  return v;
}

// Copies one liblo argument into an Arg by its tag: integer kinds go to i, float kinds to f,
// strings to s, and blob and MIDI bytes to blob.
ofOscMessage::Arg argFrom(char type, lo_arg* a) {
  ofOscMessage::Arg arg;
  arg.type = type;
  const char* text = reinterpret_cast<const char*>(a);
  switch (type) {
    case 'i':
      arg.i = read<int32_t>(a);
      break;
    case 'h':
      arg.i = read<int64_t>(a);
      break;
    case 'c':
      arg.i = read<unsigned char>(a);
      break;
    case 'f':
      arg.f = read<float>(a);
      break;
    case 'd':
      arg.f = read<double>(a);
      break;
    case 's':
    case 'S':
      arg.s = text;
      break;
    case 'b': {
      lo_blob blob = reinterpret_cast<lo_blob>(a);
      const auto* bytes = static_cast<const unsigned char*>(lo_blob_dataptr(blob));
      arg.blob.assign(bytes, bytes + lo_blob_datasize(blob));
      break;
    }
    case 'T':
      arg.i = 1;
      break;
    case 'm':
      arg.blob.assign(text, text + 4);
      break;
    case 't': {
      const auto tt = read<lo_timetag>(a);
      // Packs the seconds into the high 32 bits and the fraction into the low ones; toLo splits
      // them the same way.
      arg.i = static_cast<int64_t>((uint64_t(tt.sec) << 32) | tt.frac);
      break;
    }
    default:  // F, N, I: the tag says it all
      break;
  }
  return arg;
}

void fillArgs(ofOscMessage& m, const char* types, lo_arg** argv, int argc) {
  // Stops at the shorter of argc and the type string; a null type string gives no arguments.
  for (int i = 0; i < argc && types && types[i]; ++i) m.addArg(argFrom(types[i], argv[i]));
}

// Host as a number; IPv4 in an IPv6 socket shown as IPv4.
std::string hostOf(const sockaddr_storage& from, int* port) {
  // Families other than IPv4 and IPv6 give "" and leave *port as it was.
  char buf[INET6_ADDRSTRLEN] = "";
  if (from.ss_family == AF_INET) {
    const auto& in = reinterpret_cast<const sockaddr_in&>(from);
    inet_ntop(AF_INET, &in.sin_addr, buf, sizeof buf);
    *port = ntohs(in.sin_port);
  } else if (from.ss_family == AF_INET6) {
    const auto& in6 = reinterpret_cast<const sockaddr_in6&>(from);
    inet_ntop(AF_INET6, &in6.sin6_addr, buf, sizeof buf);
    *port = ntohs(in6.sin6_port);
    if (std::strncmp(buf, "::ffff:", 7) == 0) return buf + 7;
  }
  return buf;
}

}  // namespace

// Appends the messages of one packet to out and returns nullptr, or returns a reason and leaves
// out as it was: a check failure appends nothing, and a liblo failure trims out back to its
// earlier size.
const char* ofOscDecodePacket(const unsigned char* data, std::size_t size,
                              std::vector<ofOscMessage>& out) {
  if (!data || size == 0) return "it is empty";
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  if (const char* why = checkPacket(data, size, 0, ranges, 0)) return why;
  // All or nothing: a message liblo refuses drops the packet's earlier ones too.
  const std::size_t before = out.size();
  for (const auto& r : ranges) {
    int result = 0;
    lo_message lm =
        lo_message_deserialise(const_cast<unsigned char*>(data) + r.first, r.second, &result);
    if (!lm) {
      // Removes only what this call appended; whatever out held before stays.
      out.resize(before);
      return "liblo could not read a message";
    }
    ofOscMessage m;
    // Takes the address from the buffer itself: checkMessage has made sure it ends with a zero
    // inside the range.
    m.setAddress(reinterpret_cast<const char*>(data + r.first));
    fillArgs(m, lo_message_get_types(lm), lo_message_get_argv(lm), lo_message_get_argc(lm));
    lo_message_free(lm);
    out.push_back(std::move(m));
  }
  return nullptr;
}

// ---- message and bundle ------------------------------------------------------

ofOscMessage::ofOscMessage(const std::string& address) { setAddress(address); }

// A default-constructed message keeps an empty address, which sendMessage refuses.
void ofOscMessage::setAddress(const std::string& address) {
  if (address.empty() || address[0] != '/') {
    ofLog(OF_LOG_ERROR, "ofOscMessage::setAddress: \"%s\" does not start with /: address kept",
          address.c_str());
    return;
  }
  address_ = address;
}

void ofOscMessage::addIntArg(int32_t value) {
  Arg a;
  a.type = 'i';
  a.i = value;
  args_.push_back(std::move(a));
}

void ofOscMessage::addFloatArg(float value) {
  Arg a;
  a.type = 'f';
  a.f = value;
  args_.push_back(std::move(a));
}

void ofOscMessage::addStringArg(const std::string& value) {
  Arg a;
  a.type = 's';
  a.s = value;
  args_.push_back(std::move(a));
}

void ofOscMessage::addBlobArg(const std::vector<unsigned char>& value) {
  if (value.empty()) {
    ofLog(OF_LOG_ERROR, "ofOscMessage::addBlobArg: liblo sends no blob of 0 bytes: not added");
    return;
  }
  Arg a;
  a.type = 'b';
  a.blob = value;
  args_.push_back(std::move(a));
}

void ofOscMessage::addBoolArg(bool value) {
  Arg a;
  a.type = value ? 'T' : 'F';
  a.i = value;
  args_.push_back(std::move(a));
}

void ofOscMessage::clear() { args_.clear(); }

void ofOscMessage::setRemote(const std::string& host, int port) {
  remoteHost_ = host;
  remotePort_ = port;
}

// The set is shared by every message and never shrinks, so each address and getter pair warns once
// per process. The mutex serialises callers that may be on different threads, and the log line is
// written after it is released.
void ofOscMessage::warnOnce(const char* getter, const char* what) const {
  // Once per address and getter: a handler runs every frame, its mistake is one line.
  static std::mutex lock;
  static std::set<std::string> warned;
  const std::string key = address_ + '\n' + getter;
  {
    std::lock_guard<std::mutex> g(lock);
    // insert's second member is false when the key was already there.
    if (!warned.insert(key).second) return;
  }
  ofLog(OF_LOG_WARNING, "ofOscMessage::%s: %s in a message to %s", getter, what, address_.c_str());
}

// Past the end it gives nullptr and a warning; each getter then returns its empty value.
const ofOscMessage::Arg* ofOscMessage::arg(std::size_t i, const char* getter) const {
  if (i < args_.size()) return &args_[i];
  warnOnce(getter, ("no argument " + std::to_string(i) + "; check getNumArgs() first").c_str());
  return nullptr;
}

char ofOscMessage::getArgType(std::size_t i) const { return i < args_.size() ? args_[i].type : 0; }

int32_t ofOscMessage::getArgAsInt(std::size_t i) const {
  const Arg* a = arg(i, "getArgAsInt");
  if (!a) return 0;
  switch (a->type) {
    case 'i':
    case 'h':
    case 'c':
    case 'T':
    case 'F':
      // h values are narrowed to 32 bits; T and F are held as 1 and 0.
      return static_cast<int32_t>(a->i);
    case 'f':
    case 'd':
      // Values outside the int32 range, and NaN (whose comparisons are all false), give 0 instead
      // of an out-of-range cast: 3e9 gives 0 and -2.7 gives -2.
      if (!(a->f > -2147483648.0 && a->f < 2147483648.0)) return 0;
      return static_cast<int32_t>(a->f);
    default:
      warnOnce("getArgAsInt", "the argument is not a number: gave 0");
      return 0;
  }
}

float ofOscMessage::getArgAsFloat(std::size_t i) const {
  const Arg* a = arg(i, "getArgAsFloat");
  if (!a) return 0;
  switch (a->type) {
    case 'f':
    case 'd':
      return static_cast<float>(a->f);
    case 'i':
    case 'h':
    case 'c':
    case 'T':
    case 'F':
      return static_cast<float>(a->i);
    default:
      warnOnce("getArgAsFloat", "the argument is not a number: gave 0");
      return 0;
  }
}

std::string ofOscMessage::getArgAsString(std::size_t i) const {
  const Arg* a = arg(i, "getArgAsString");
  if (!a) return std::string();
  if (a->type == 's' || a->type == 'S') return a->s;
  warnOnce("getArgAsString", "the argument is not a string: gave \"\"");
  return std::string();
}

std::vector<unsigned char> ofOscMessage::getArgAsBlob(std::size_t i) const {
  const Arg* a = arg(i, "getArgAsBlob");
  if (!a) return {};
  if (a->type == 'b') return a->blob;
  warnOnce("getArgAsBlob", "the argument is not a blob: gave an empty one");
  return {};
}

bool ofOscMessage::getArgAsBool(std::size_t i) const {
  const Arg* a = arg(i, "getArgAsBool");
  if (!a) return false;
  switch (a->type) {
    case 'T':
      return true;
    case 'F':
      return false;
    case 'i':
    case 'h':
    case 'c':
      return a->i != 0;
    case 'f':
    case 'd':
      return a->f != 0;
    default:
      warnOnce("getArgAsBool", "the argument is not true, false or a number: gave false");
      return false;
  }
}

// A static empty object is returned past the end, so a reference can always be given.
const ofOscMessage& ofOscBundle::getMessageAt(std::size_t i) const {
  static const ofOscMessage none;
  return i < messages_.size() ? messages_[i] : none;
}

const ofOscBundle& ofOscBundle::getBundleAt(std::size_t i) const {
  static const ofOscBundle none;
  return i < bundles_.size() ? bundles_[i] : none;
}

void ofOscBundle::clear() {
  messages_.clear();
  bundles_.clear();
}

// ---- sender ------------------------------------------------------------------

namespace {
// The caller owns the returned lo_message: sendMessage frees it after sending, and inside a bundle
// lo_bundle_free_recursive frees it with the bundle.
lo_message toLo(const ofOscMessage& m) {
  lo_message lm = lo_message_new();
  for (const auto& a : m.getArgs()) {
    switch (a.type) {
      case 'i':
        lo_message_add_int32(lm, static_cast<int32_t>(a.i));
        break;
      case 'h':
        lo_message_add_int64(lm, a.i);
        break;
      case 'c':
        lo_message_add_char(lm, static_cast<char>(a.i));
        break;
      case 'f':
        lo_message_add_float(lm, static_cast<float>(a.f));
        break;
      case 'd':
        lo_message_add_double(lm, a.f);
        break;
      case 's':
        lo_message_add_string(lm, a.s.c_str());
        break;
      case 'S':
        lo_message_add_symbol(lm, a.s.c_str());
        break;
      case 'b': {
        // liblo makes no blob of 0 bytes (a received one can be): nil keeps the count.
        lo_blob b = lo_blob_new(static_cast<int32_t>(a.blob.size()), a.blob.data());
        if (!b) {
          lo_message_add_nil(lm);
          break;
        }
        lo_message_add_blob(lm, b);
        lo_blob_free(b);  // the message keeps its own copy
        break;
      }
      case 'T':
        lo_message_add_true(lm);
        break;
      case 'F':
        lo_message_add_false(lm);
        break;
      case 'm': {
        uint8_t midi[4] = {0, 0, 0, 0};
        // Copies at most 4 bytes; a shorter blob leaves the rest as zeros.
        std::memcpy(midi, a.blob.data(), std::min<std::size_t>(4, a.blob.size()));
        lo_message_add_midi(lm, midi);
        break;
      }
      case 't': {
        const auto u = static_cast<uint64_t>(a.i);
        lo_message_add_timetag(lm, lo_timetag{uint32_t(u >> 32), uint32_t(u)});
        break;
      }
      case 'N':
        lo_message_add_nil(lm);
        break;
      case 'I':
        lo_message_add_infinitum(lm);
        break;
      default:  // received tags with no value to resend: nil keeps the count
        lo_message_add_nil(lm);
        break;
    }
  }
  return lm;
}

lo_bundle toLo(const ofOscBundle& b) {
  // Bundles are always tagged "immediately", whatever the caller intends.
  lo_bundle lb = lo_bundle_new(LO_TT_IMMEDIATE);
  for (std::size_t i = 0; i < b.getMessageCount(); ++i) {
    const ofOscMessage& m = b.getMessageAt(i);
    // An empty address is sent as "/" inside a bundle, while sendMessage refuses it.
    lo_bundle_add_message(lb, m.getAddress().empty() ? "/" : m.getAddress().c_str(), toLo(m));
  }
  for (std::size_t i = 0; i < b.getBundleCount(); ++i)
    lo_bundle_add_bundle(lb, toLo(b.getBundleAt(i)));
  return lb;
}
}  // namespace

// Serialises a message to its bytes. liblo allocates the buffer when no destination is given, and
// it is released with free; the result is empty when liblo gives no data.
std::vector<unsigned char> ofOscEncodeMessage(const ofOscMessage& message) {
  lo_message lm = toLo(message);
  std::size_t size = 0;
  void* data = lo_message_serialise(lm, message.getAddress().c_str(), nullptr, &size);
  std::vector<unsigned char> out;
  if (data) out.assign(static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
  std::free(data);
  lo_message_free(lm);
  return out;
}

struct ofOscSender::Impl {
  lo_address address = nullptr;
  std::string where;     // host:port, for messages
  bool failing = false;  // in a run of failed sends, reported once
  ~Impl() {
    if (address) lo_address_free(address);
  }
  // A result of 0 or more counts as sent and resets failing, so the next failure is logged again:
  // three failures, a success and one more failure give two lines.
  bool sent(int result, const char* call) {
    if (result >= 0) {
      failing = false;
      return true;
    }
    if (!failing) {
      ofLog(OF_LOG_ERROR, "ofOscSender::%s: to %s: %s (%s): check the receiver is running", call,
            where.c_str(), lo_address_errstr(address), std::strerror(lo_address_errno(address)));
    }
    failing = true;
    return false;
  }
};

ofOscSender::ofOscSender() : impl_(std::make_unique<Impl>()) {}
ofOscSender::~ofOscSender() = default;

bool ofOscSender::setup(const std::string& host, int port, ofOscProtocol protocol) {
  // Setup can be called again: the old address is freed first. On every failure the address stays
  // null, so isReady is false and sends are refused.
  if (impl_->address) lo_address_free(impl_->address);
  impl_->address = nullptr;
  impl_->failing = false;
  if (port < 1 || port > 65535) {
    ofLog(OF_LOG_ERROR, "ofOscSender::setup: port %d is not 1-65535: give the receiver's port",
          port);
    return false;
  }
  // liblo resolves at the first send; looking up here makes a bad name an error of setup.
  addrinfo hints{};
  // No family is set in the hints, so both IPv4 and IPv6 results are accepted.
  hints.ai_socktype = protocol == OF_OSC_TCP ? SOCK_STREAM : SOCK_DGRAM;
  addrinfo* found = nullptr;
  const std::string portText = std::to_string(port);
  const int err = getaddrinfo(host.c_str(), portText.c_str(), &hints, &found);
  if (err != 0) {
    ofLog(OF_LOG_ERROR, "ofOscSender::setup: cannot find host \"%s\" (%s): check the name",
          host.c_str(), gai_strerror(err));
    return false;
  }
  // The lookup only decides whether setup succeeds; its result is freed, and liblo resolves the
  // name itself.
  freeaddrinfo(found);
  impl_->address = lo_address_new_with_proto(protocol == OF_OSC_TCP ? LO_TCP : LO_UDP, host.c_str(),
                                             portText.c_str());
  impl_->where = host + ":" + portText;
  if (!impl_->address) {
    ofLog(OF_LOG_ERROR, "ofOscSender::setup: cannot make an address for %s", impl_->where.c_str());
    return false;
  }
  return true;
}

bool ofOscSender::isReady() const { return impl_->address != nullptr; }

bool ofOscSender::sendMessage(const ofOscMessage& message) {
  if (!impl_->address) {
    ofLog(OF_LOG_ERROR, "ofOscSender::sendMessage: no host yet: call setup(host, port) first");
    return false;
  }
  if (message.getAddress().empty()) {
    ofLog(OF_LOG_ERROR, "ofOscSender::sendMessage: the message has no address: call setAddress");
    return false;
  }
  lo_message lm = toLo(message);
  const int r = lo_send_message(impl_->address, message.getAddress().c_str(), lm);
  lo_message_free(lm);
  return impl_->sent(r, "sendMessage");
}

bool ofOscSender::sendBundle(const ofOscBundle& bundle) {
  if (!impl_->address) {
    ofLog(OF_LOG_ERROR, "ofOscSender::sendBundle: no host yet: call setup(host, port) first");
    return false;
  }
  lo_bundle lb = toLo(bundle);
  const int r = lo_send_bundle(impl_->address, lb);
  lo_bundle_free_recursive(lb);
  return impl_->sent(r, "sendBundle");
}

// ---- receiver ----------------------------------------------------------------

struct ofOscReceiver::Impl {
  lo_server server = nullptr;
  int port = 0;
  bool tcp = false;
  std::thread thread;
  std::atomic<bool> stop{false};
  int wake = -1;  // eventfd that ends the UDP thread's poll

  std::mutex lock;  // guards everything below
  std::deque<ofOscMessage> queue;
  // Matches the default bound promised in the header; setQueueBound changes it.
  std::size_t bound = 10000;
  bool dropping = false;         // in an overflow, warned once
  std::size_t dropped = 0;       // since setup
  bool warnedMalformed = false;  // the first malformed packet is told in full
  std::size_t malformed = 0;     // since the last summary
  std::string lastWhy;
  std::chrono::steady_clock::time_point lastSummary;
  std::vector<std::string> pending;  // lines for the taking thread to print

  ~Impl() { shutdown(); }

  // The order matters. stop is set, and the eventfd write wakes the UDP thread's poll; the TCP
  // thread sees stop within its 20 ms wait. Only after the join are the eventfd closed and the
  // server freed, so the thread never uses a freed socket. It can be called again and again, and
  // it leaves the queue alone, so waiting messages survive close.
  void shutdown() {
    stop = true;
    if (wake >= 0) {
      const uint64_t one = 1;
      (void)!::write(wake, &one, sizeof one);
    }
    if (thread.joinable()) thread.join();
    if (wake >= 0) ::close(wake);
    wake = -1;
    if (server) lo_server_free(server);
    server = nullptr;
    port = 0;
  }

  // Runs on the socket thread. It drops the oldest messages until there is room: with a bound of 3
  // and 3 waiting, one is popped, dropped grows by one, and the new message is appended. The
  // warning is only queued for flushLog.
  void push(ofOscMessage&& m) {
    std::lock_guard<std::mutex> g(lock);
    while (queue.size() >= bound) {
      queue.pop_front();
      ++dropped;
      if (!dropping) {
        dropping = true;
        pending.push_back("ofOscReceiver: port " + std::to_string(port) + ": more than " +
                          std::to_string(bound) +
                          " messages wait: dropping the oldest; take them every frame or "
                          "raise setQueueBound");
      }
    }
    queue.push_back(std::move(m));
  }

  // The first malformed packet is reported in full with its sender; later ones are only counted,
  // with their last reason, for flushLog's summary.
  void bad(const char* why, const std::string& host, int from) {
    std::lock_guard<std::mutex> g(lock);
    if (!warnedMalformed) {
      warnedMalformed = true;
      lastSummary = std::chrono::steady_clock::now();
      pending.push_back("ofOscReceiver: port " + std::to_string(port) +
                        ": dropped a malformed packet from " + host + ":" + std::to_string(from) +
                        ": " + why);
      return;
    }
    ++malformed;
    lastWhy = why;
  }

  // On the taking thread: the lines the socket thread left, and a summary of malformed
  // packets at most once a second (or now, when closing).
  void flushLog(bool now = false) {
    std::vector<std::string> lines;
    {
      std::lock_guard<std::mutex> g(lock);
      // Takes the queued lines under the lock and logs them after releasing it, so slow log output
      // never holds up the socket thread.
      lines.swap(pending);
      const auto t = std::chrono::steady_clock::now();
      if (malformed && (now || t - lastSummary >= std::chrono::seconds(1))) {
        lines.push_back("ofOscReceiver: port " + std::to_string(port) + ": dropped " +
                        std::to_string(malformed) +
                        " more malformed packets (the last: " + lastWhy + ")");
        malformed = 0;
        lastSummary = t;
      }
      // Caught up: a later overflow is warned about again.
      if (dropping && queue.empty()) dropping = false;
    }
    for (const auto& l : lines) ofLog(OF_LOG_WARNING, l);
  }

  // Reads the socket with recvfrom instead of liblo, so each datagram can be checked whole and its
  // sender known; 65536 bytes holds any UDP datagram.
  void runUdp() {
    const int fd = lo_server_get_socket_fd(server);
    std::vector<unsigned char> buf(65536);
    std::vector<ofOscMessage> decoded;
    // Slot 0 is the OSC socket and slot 1 the eventfd that shutdown writes to; the poll waits
    // without a timeout.
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
    while (!stop) {
      // An interrupted poll is retried; any other poll error ends the thread.
      if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
      if (stop || (fds[1].revents & POLLIN)) break;
      // Drain everything waiting before polling again: one wake-up per burst.
      for (;;) {
        sockaddr_storage from{};
        socklen_t fromLen = sizeof from;
        // MSG_DONTWAIT makes recvfrom fail once the socket is empty, which ends the drain loop.
        const ssize_t n = ::recvfrom(fd, buf.data(), buf.size(), MSG_DONTWAIT,
                                     reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n < 0) break;
        int fromPort = 0;
        const std::string host = hostOf(from, &fromPort);
        decoded.clear();
        // A packet that fails queues none of its messages.
        if (const char* why = ofOscDecodePacket(buf.data(), static_cast<std::size_t>(n), decoded)) {
          bad(why, host, fromPort);
          continue;
        }
        for (auto& m : decoded) {
          m.setRemote(host, fromPort);
          push(std::move(m));
        }
      }
    }
  }

  // A liblo method handler for every path and type string, with the Impl as its user pointer. TCP
  // messages pass only through liblo's own parsing, not through checkPacket. Returning 0 tells
  // liblo the message was handled.
  static int onTcpMessage(const char* path, const char* types, lo_arg** argv, int argc,
                          lo_message msg, void* user) {
    auto* self = static_cast<Impl*>(user);
    ofOscMessage m;
    m.setAddress(path);
    fillArgs(m, types, argv, argc);
    if (lo_address src = lo_message_get_source(msg)) {
      const char* h = lo_address_get_hostname(src);
      const char* p = lo_address_get_port(src);
      // The source port comes as text and is converted with atoi; a missing one gives 0.
      m.setRemote(h ? h : "", p ? std::atoi(p) : 0);
    }
    self->push(std::move(m));
    return 0;
  }

  // The 20 ms timeout bounds how long shutdown waits for this thread to notice stop.
  void runTcp() {
    while (!stop) lo_server_recv_noblock(server, 20);
  }
};

ofOscReceiver::ofOscReceiver() : impl_(std::make_shared<Impl>()) {}

// The draw listener is removed first, so onFrame cannot run during destruction; the final flush
// prints any pending warnings and the malformed summary.
ofOscReceiver::~ofOscReceiver() {
  if (onFrameAdded_) ofEvents.draw -= Poco::delegate(this, &ofOscReceiver::onFrame);
  impl_->shutdown();
  impl_->flushLog(true);
}

bool ofOscReceiver::setup(int port, ofOscProtocol protocol) {
  // A second setup first stops the old thread and socket; the queue and bound are kept, and
  // dropped is reset below.
  close();
  if (port < 0 || port > 65535) {
    ofLog(OF_LOG_ERROR, "ofOscReceiver::setup: port %d is not 0-65535: give 0 for a free one",
          port);
    return false;
  }
  Impl& s = *impl_;
  // shutdown left stop true, so it must be cleared before the new thread starts.
  s.stop = false;
  s.dropped = 0;
  s.tcp = protocol == OF_OSC_TCP;
  // Cleared so that a failure with no liblo callback is shown as "unknown error".
  loLastError.clear();
  const std::string portText = std::to_string(port);
  s.server =
      lo_server_new_with_proto(port ? portText.c_str() : nullptr, s.tcp ? LO_TCP : LO_UDP, loError);
  if (!s.server) {
    ofLog(OF_LOG_ERROR,
          "ofOscReceiver::setup: cannot listen on port %d (%s): is another program using it? "
          "Give another port, or 0 for a free one",
          port, loLastError.empty() ? "unknown error" : loLastError.c_str());
    return false;
  }
  s.port = lo_server_get_port(s.server);
  if (s.tcp) {
    // A null path and a null type spec make the method match every message.
    lo_server_add_method(s.server, nullptr, nullptr, &Impl::onTcpMessage, &s);
    // The thread holds a reference to the Impl; shutdown joins it before the Impl is destroyed.
    s.thread = std::thread([&s] { s.runTcp(); });
  } else {
    // Room for a burst while the thread is descheduled; the kernel caps it at rmem_max.
    const int want = 4 << 20;
    setsockopt(lo_server_get_socket_fd(s.server), SOL_SOCKET, SO_RCVBUF, &want, sizeof want);
    s.wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    s.thread = std::thread([&s] { s.runUdp(); });
  }
  // The listener is added once per object, however many times setup runs.
  if (!onFrameAdded_) {
    ofEvents.draw += Poco::delegate(this, &ofOscReceiver::onFrame);
    onFrameAdded_ = true;
  }
  return true;
}

void ofOscReceiver::close() {
  impl_->shutdown();
  impl_->flushLog(true);
}

int ofOscReceiver::getPort() const { return impl_->port; }
bool ofOscReceiver::isListening() const { return impl_->server != nullptr; }

// Flushes warnings too, so programs that only poll still see them.
bool ofOscReceiver::hasWaitingMessages() {
  impl_->flushLog();
  std::lock_guard<std::mutex> g(impl_->lock);
  return !impl_->queue.empty();
}

bool ofOscReceiver::getNextMessage(ofOscMessage& message) {
  bool got = false;
  {
    std::lock_guard<std::mutex> g(impl_->lock);
    if (!impl_->queue.empty()) {
      message = std::move(impl_->queue.front());
      impl_->queue.pop_front();
      got = true;
    }
  }
  // Flushed after the lock is released, since flushLog takes the same non-recursive mutex.
  impl_->flushLog();
  return got;
}

void ofOscReceiver::setQueueBound(std::size_t bound) {
  if (bound == 0) {
    ofLog(OF_LOG_ERROR, "ofOscReceiver::setQueueBound: 0 would drop everything: bound kept");
    return;
  }
  std::lock_guard<std::mutex> g(impl_->lock);
  impl_->bound = bound;
}

std::size_t ofOscReceiver::getQueueBound() const {
  std::lock_guard<std::mutex> g(impl_->lock);
  return impl_->bound;
}

std::size_t ofOscReceiver::getDroppedCount() const {
  std::lock_guard<std::mutex> g(impl_->lock);
  return impl_->dropped;
}

// With no listeners the messages stay queued for getNextMessage. Otherwise the swap empties the
// queue in one step, and the handlers run without the lock, so they may call this receiver.
// Returns how many were handed on.
std::size_t ofOscReceiver::deliver() {
  if (!onMessage.hasDelegates()) {
    impl_->flushLog();
    return 0;
  }
  // Taken in one go, so a handler that sends to this port cannot keep the loop going.
  std::deque<ofOscMessage> taken;
  {
    std::lock_guard<std::mutex> g(impl_->lock);
    taken.swap(impl_->queue);
  }
  impl_->flushLog();
  for (auto& m : taken) ofNotifyEvent(onMessage, m);
  return taken.size();
}

// Attached to the draw event by setup, so delivery happens once per frame after drawing.
void ofOscReceiver::onFrame(const void*, ofEventArgs&) { deliver(); }
