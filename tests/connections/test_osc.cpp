// OSC through real sockets on loopback: every argument type both ways, order and the queue's
// bound, malformed packets among good ones, the frame's delivery, and the refusals.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "connections_fixture.h"
#include "ofConnectionsDetail.h"
#include "ofMain.h"

namespace {

// Raw datagrams, for packets liblo would never build.
class RawSender {
 public:
  explicit RawSender(int port) : fd_(socket(AF_INET, SOCK_DGRAM, 0)) {
    to_.sin_family = AF_INET;
    to_.sin_port = htons(static_cast<uint16_t>(port));
    to_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  }
  ~RawSender() { ::close(fd_); }
  // A datagram is sent whole or not at all, so anything short of the full size fails the test; as
  // a fatal gtest assertion it leaves only this method, and the calling test goes on, marked
  // failed.
  void send(const std::vector<unsigned char>& bytes) {
    ASSERT_EQ(
        sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to_), sizeof to_),
        static_cast<ssize_t>(bytes.size()));
  }

 private:
  int fd_;
  sockaddr_in to_{};
};

// Copies each byte of the string; callers pass an explicit length so the embedded zeros survive.
std::vector<unsigned char> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// "/a" with one int: the smallest good message, and the base of the broken ones.
std::vector<unsigned char> goodMessage(int value) {
  // The explicit length keeps the zeros: "/a" padded to four bytes, then the type tags ",i" padded
  // to four.
  std::vector<unsigned char> b = bytes(std::string("/a\0\0,i\0\0", 8));
  // Appends the int big-endian, highest byte first: 258 gives 0, 0, 1, 2, for a 12-byte message in
  // all.
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back((value >> shift) & 0xff);
  return b;
}

// Each level wraps the previous packet as the single element of a bundle: 16 bytes of "#bundle"
// and time tag, a 4-byte big-endian size, then the element. That adds 20 bytes per level, so depth
// 2 is 52 bytes and depth 0 is the bare message.
std::vector<unsigned char> nestedBundles(int depth) {
  std::vector<unsigned char> inner = goodMessage(1);
  for (int i = 0; i < depth; ++i) {
    std::vector<unsigned char> b = bytes(std::string("#bundle\0\0\0\0\0\0\0\0\1", 16));
    const uint32_t n = static_cast<uint32_t>(inner.size());
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back((n >> shift) & 0xff);
    b.insert(b.end(), inner.begin(), inner.end());
    // After the swap the new wrapper is the element for the next level, and b holds the old one,
    // which is freed.
    inner.swap(b);
  }
  return inner;
}

// Drains everything queued on each poll, so got may end above n; got is not cleared, so n counts
// what earlier calls gathered too.
bool receiveAll(ofOscReceiver& r, std::size_t n, std::vector<ofOscMessage>& got) {
  return waitFor([&] {
    ofOscMessage m;
    while (r.getNextMessage(m)) got.push_back(m);
    return got.size() >= n;
  });
}

TEST(Osc, EveryTypeArrivesAsSentWithItsSource) {
  ofOscReceiver in;
  ASSERT_TRUE(in.setup(0));
  ASSERT_GT(in.getPort(), 0);
  ofOscSender out;
  ASSERT_TRUE(out.setup("localhost", in.getPort()));

  const std::vector<unsigned char> blob = {0, 1, 2, 255, 254};
  ofOscMessage m("/every/type");
  // The lowest 32-bit int, written as a difference because 2147483648 on its own does not fit an
  // int.
  m.addIntArg(-2147483647 - 1);
  m.addFloatArg(3.25f);
  // Non-ASCII UTF-8 bytes, which must come back byte for byte.
  m.addStringArg("grüß");
  m.addBlobArg(blob);
  m.addBoolArg(true);
  m.addBoolArg(false);
  ASSERT_TRUE(out.sendMessage(m));

  std::vector<ofOscMessage> got;
  ASSERT_TRUE(receiveAll(in, 1, got));
  const ofOscMessage& r = got[0];
  EXPECT_EQ(r.getAddress(), "/every/type");
  ASSERT_EQ(r.getNumArgs(), 6u);
  // Booleans travel as the T and F tags with no payload, so the six tags read "ifsbTF".
  EXPECT_EQ(std::string({r.getArgType(0), r.getArgType(1), r.getArgType(2), r.getArgType(3),
                         r.getArgType(4), r.getArgType(5)}),
            "ifsbTF");
  EXPECT_EQ(r.getArgAsInt(0), -2147483647 - 1);
  EXPECT_EQ(r.getArgAsFloat(1), 3.25f);
  EXPECT_EQ(r.getArgAsString(2), "grüß");
  EXPECT_EQ(r.getArgAsBlob(3), blob);
  EXPECT_TRUE(r.getArgAsBool(4));
  EXPECT_FALSE(r.getArgAsBool(5));
  // The sender was set up with "localhost", but the source reported is the numeric IPv4 loopback
  // address.
  EXPECT_EQ(r.getRemoteHost(), "127.0.0.1");
  EXPECT_GT(r.getRemotePort(), 0);
}

TEST(Osc, BundlesArriveAsTheirMessagesInOrderOverUdpAndTcp) {
  for (ofOscProtocol proto : {OF_OSC_UDP, OF_OSC_TCP}) {
    // Labels any failure with the transport, since the same assertions run for both.
    SCOPED_TRACE(proto == OF_OSC_UDP ? "udp" : "tcp");
    ofOscReceiver in;
    ASSERT_TRUE(in.setup(0, proto));
    ofOscSender out;
    ASSERT_TRUE(out.setup("127.0.0.1", in.getPort(), proto));
    ofOscBundle inner, outer;
    inner.addMessage(ofOscMessage("/b"));
    inner.addMessage(ofOscMessage("/c"));
    outer.addMessage(ofOscMessage("/a"));
    outer.addBundle(inner);
    ASSERT_TRUE(out.sendBundle(outer));
    ofOscMessage d("/d");
    d.addIntArg(4);
    ASSERT_TRUE(out.sendMessage(d));

    std::vector<ofOscMessage> got;
    ASSERT_TRUE(receiveAll(in, 4, got));
    std::string order;
    for (const auto& m : got) order += m.getAddress();
    // The nested bundle flattens depth first, ahead of the separately sent /d.
    EXPECT_EQ(order, "/a/b/c/d");
    EXPECT_EQ(got[3].getArgAsInt(0), 4);
  }
}

TEST(Osc, ConversionsAndRefusalsLogOnce) {
  ofOscMessage m("/conv");
  m.addIntArg(7);
  m.addStringArg("seven");
  m.addFloatArg(2.75f);
  EXPECT_EQ(m.getArgAsFloat(0), 7.0f);
  // A float asked for as an int is truncated: 2.75 gives 2.
  EXPECT_EQ(m.getArgAsInt(2), 2);
  float fromString = -1;
  const std::string log = captureLog([&] {
    fromString = m.getArgAsFloat(1);
    // A second failing conversion of the same kind must not warn again; the count below expects
    // one warning.
    m.getArgAsFloat(1);
  });
  EXPECT_EQ(fromString, 0.0f);
  EXPECT_EQ(countLines(log, "OF_WARNING"), 1) << log;
  EXPECT_NE(log.find("getArgAsFloat"), std::string::npos);

  // Index 9 lies past the three arguments: the value is 0 and one warning is logged.
  EXPECT_EQ(countLines(captureLog([&] { EXPECT_EQ(m.getArgAsInt(9), 0); }), "OF_WARNING"), 1);
  EXPECT_EQ(m.getArgType(9), 0);

  // An address without a leading slash is refused and the old one is kept.
  const std::string refused = captureLog([&] { m.setAddress("no/slash"); });
  EXPECT_EQ(countLines(refused, "OF_ERROR"), 1);
  EXPECT_EQ(m.getAddress(), "/conv");
}

TEST(Osc, ManyMessagesArriveInOrderWhileTheSketchKeepsUp) {
  ofOscReceiver in;
  ASSERT_TRUE(in.setup(0));
  ofOscSender out;
  ASSERT_TRUE(out.setup("127.0.0.1", in.getPort()));
  std::vector<ofOscMessage> got;
  // Batches the size of a few frames' worth, each taken before the next is sent.
  for (int batch = 0; batch < 20; ++batch) {
    for (int i = 0; i < 250; ++i) {
      ofOscMessage m("/n");
      m.addIntArg(batch * 250 + i);
      m.addFloatArg(0.5f);
      m.addFloatArg(1.5f);
      ASSERT_TRUE(out.sendMessage(m));
    }
    // Waits for the running total: after batch 3 that is 1000 messages.
    ASSERT_TRUE(receiveAll(in, static_cast<std::size_t>(batch + 1) * 250, got));
  }
  // Values were sent as 0 to 4999 in order, so each index equals its value.
  for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i].getArgAsInt(0), int(i));
  EXPECT_EQ(in.getDroppedCount(), 0u);
}

TEST(Osc, AFullQueueDropsTheOldestWithOneWarning) {
  ofOscReceiver in;
  ASSERT_TRUE(in.setup(0));
  in.setQueueBound(10);
  ofOscSender out;
  ASSERT_TRUE(out.setup("127.0.0.1", in.getPort()));
  for (int i = 0; i < 25; ++i) {
    ofOscMessage m("/q");
    m.addIntArg(i);
    ASSERT_TRUE(out.sendMessage(m));
  }
  // With a bound of 10 and 25 sent, all have arrived once 15 have been dropped; the survivors are
  // 15 to 24.
  ASSERT_TRUE(waitFor([&] { return in.getDroppedCount() == 15; }));
  std::vector<ofOscMessage> got;
  const std::string log = captureLog([&] { receiveAll(in, 10, got); });
  ASSERT_EQ(got.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(got[i].getArgAsInt(0), 15 + i);
  EXPECT_EQ(countLines(log, "OF_WARNING"), 1) << log;
}

TEST(Osc, DecodingRefusesMalformedPacketsWhole) {
  std::vector<unsigned char> badPadding = goodMessage(1);
  badPadding[3] = 'x';  // padding after "/a" must be zeros
  std::vector<unsigned char> wrongTag = goodMessage(1);
  // Index 5 is the 'i' tag following the ',' at index 4.
  wrongTag[5] = 'Q';
  // The blob's size field declares more bytes than the four that follow it.
  std::vector<unsigned char> truncatedBlob = bytes(std::string("/a\0\0,b\0\0\0\0\0\x40xxxx", 16));
  std::vector<unsigned char> noTags = bytes(std::string("/a\0\0", 4));
  std::vector<unsigned char> shortArgs = goodMessage(1);
  // Removes the int's four bytes, leaving an 'i' tag with no argument.
  shortArgs.resize(shortArgs.size() - 4);
  std::vector<unsigned char> unaligned = goodMessage(1);
  // A 13-byte packet, not a multiple of four.
  unaligned.push_back(0);
  std::vector<unsigned char> garbage(65536);
  // A fixed pattern derived from each index, so every run decodes the same bytes.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = (i * 2654435761u) >> 13;
  std::vector<unsigned char> badElement = nestedBundles(2);
  badElement[19] = 0xff;  // the inner bundle's size runs past the end
  const std::vector<unsigned char> deep = nestedBundles(10000);

  const struct {
    const char* name;
    const std::vector<unsigned char>& packet;
  } cases[] = {{"bad padding", badPadding},       {"wrong type tag", wrongTag},
               {"truncated blob", truncatedBlob}, {"no type tags", noTags},
               {"short arguments", shortArgs},    {"size not a multiple of 4", unaligned},
               {"64 KB of garbage", garbage},     {"bundle element too long", badElement},
               {"nested 10,000 deep", deep}};
  for (const auto& c : cases) {
    std::vector<ofOscMessage> out;
    // A non-null result reports a refusal; out must stay empty, so no message from a bad packet is
    // kept.
    EXPECT_NE(ofOscDecodePacket(c.packet.data(), c.packet.size(), out), nullptr) << c.name;
    EXPECT_TRUE(out.empty()) << c.name;
  }
  std::vector<ofOscMessage> out;
  // A bundle exactly at the maximum depth still decodes to its one message.
  const std::vector<unsigned char> ok = nestedBundles(ofOscMaxBundleDepth);
  EXPECT_EQ(ofOscDecodePacket(ok.data(), ok.size(), out), nullptr);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].getArgAsInt(0), 1);
}

TEST(Osc, AFloodOfMalformedPacketsIsSummarisedAndTheGoodOnesAllArrive) {
  ofOscReceiver in;
  ASSERT_TRUE(in.setup(0));
  RawSender raw(in.getPort());
  std::vector<unsigned char> wrongTag = goodMessage(0);
  wrongTag[5] = 'Q';
  // A multiple of four, and small enough for one UDP datagram.
  std::vector<unsigned char> garbage(65504, 0xab);
  const std::vector<unsigned char> deep = nestedBundles(3000);  // as deep as a datagram holds
  std::vector<ofOscMessage> got;
  std::string log = captureLog([&] {
    for (int i = 0; i < 300; ++i) {
      // Cycles the three bad packets, each followed by a good one carrying i.
      raw.send(i % 3 == 0 ? wrongTag : (i % 3 == 1 ? garbage : deep));
      raw.send(goodMessage(i));
      // Taken as a sketch would, a frame at a time, so the socket's buffer never fills.
      if (i % 20 == 19) receiveAll(in, static_cast<std::size_t>(i + 1), got);
    }
    receiveAll(in, 300, got);
    // Closing inside the capture lets anything logged on close be counted below.
    in.close();
  });
  ASSERT_EQ(got.size(), 300u);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(got[i].getArgAsInt(0), i);
  // Bounds the malformed lines between two and four, however many bad packets came.
  const int lines = countLines(log, "malformed");
  EXPECT_GE(lines, 2) << log;  // the first in full, then a summary
  EXPECT_LE(lines, 3 + 1) << log;
}

TEST(Osc, OnMessageRunsAtTheFrameAndTakesTheMessages) {
  ofOscReceiver in;
  ASSERT_TRUE(in.setup(0));
  ofOscSender out;
  ASSERT_TRUE(out.setup("127.0.0.1", in.getPort()));
  struct Seen {
    std::vector<int> values;
    void on(const void*, ofOscMessage& m) { values.push_back(m.getArgAsInt(0)); }
  } seen;
  in.onMessage += Poco::delegate(&seen, &Seen::on);
  for (int i = 0; i < 3; ++i) {
    ofOscMessage m("/e");
    m.addIntArg(i);
    out.sendMessage(m);
  }
  ofEventArgs args;
  ASSERT_TRUE(waitFor([&] {
    // Notifying the draw event stands in for a frame; the receiver delivers its queue then.
    ofNotifyEvent(ofEvents.draw, args);
    return seen.values.size() >= 3;
  }));
  EXPECT_EQ(seen.values, (std::vector<int>{0, 1, 2}));
  // The messages handed to the listener were taken from the queue, not copied.
  EXPECT_FALSE(in.hasWaitingMessages());
  // seen is destroyed before in, so the delegate is removed first.
  in.onMessage -= Poco::delegate(&seen, &Seen::on);
}

TEST(Osc, BadSetupsAreOneErrorEach) {
  ofOscReceiver first;
  ASSERT_TRUE(first.setup(0));
  ofOscReceiver second;
  ofOscSender out;
  const struct {
    const char* name;
    std::function<bool()> call;
  } cases[] = {
      {"port in use", [&] { return second.setup(first.getPort()); }},
      {"port out of range", [&] { return second.setup(70000); }},
      {"unresolvable host", [&] { return out.setup("no-such-host.invalid", 9000); }},
      {"sender port 0", [&] { return out.setup("127.0.0.1", 0); }},
  };
  for (const auto& c : cases) {
    bool ok = true;
    const std::string log = captureLog([&] { ok = c.call(); });
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(countLines(log, "OF_ERROR"), 1) << c.name << ": " << log;
  }
  EXPECT_FALSE(second.isListening());
  EXPECT_FALSE(out.isReady());
  // A sender whose setup failed refuses to send, with one error.
  EXPECT_EQ(countLines(captureLog([&] { out.sendMessage(ofOscMessage("/x")); }), "OF_ERROR"), 1);
}

}  // namespace
