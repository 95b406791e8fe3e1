// Parameters kept in step over OSC: a sketch against a plain OSC tool (as TouchOSC would be),
// and two sketches against each other.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "connections_fixture.h"
#include "ofConnectionsDetail.h"
#include "ofMain.h"
#include "ofOscSync.h"

namespace {

struct Params {
  ofParameter<float> speed{"speed", 1, 0, 10};
  ofParameter<int> count{"count", 3, 0, 100};
  ofParameter<bool> on{"on", false};
  ofParameter<std::string> title{"title", "a"};
  ofParameter<ofColor> colour{"colour", ofColor(0, 0, 0)};
  ofParameter<ofPoint> where{"where", {0, 0, 0}, {-1, -1, -1}, {1, 1, 1}};
  ofParameterGroup inner{"inner"};
  ofParameterGroup group{"g"};
  Params() {
    inner.add(count, colour, where);
    group.add(speed, on, title, inner);
  }
};

// The next message the tool gets.
ofOscMessage next(ofOscReceiver& tool) {
  ofOscMessage m;
  EXPECT_TRUE(waitFor([&] { return tool.getNextMessage(m); })) << "nothing arrived";
  return m;
}

TEST(OscSync, AToolSetsAndReadsTheSketchsParameters) {
  Params p;
  ofOscReceiver tool;
  ASSERT_TRUE(tool.setup(0));
  ofOscSync sync(p.group, 0, "127.0.0.1", tool.getPort());
  ASSERT_GT(sync.getPort(), 0);
  ofOscSender toSketch;
  ASSERT_TRUE(toSketch.setup("127.0.0.1", sync.getPort()));

  // The sketch's changes go out at the end of the frame, the latest of each, in order.
  p.speed = 4;
  p.colour = ofColor(1, 2, 3, 4);
  p.speed = 5;
  sync.update();
  ofOscMessage m = next(tool);
  EXPECT_EQ(m.getAddress(), "/g/speed");
  EXPECT_EQ(m.getArgAsFloat(0), 5.0f);
  m = next(tool);
  EXPECT_EQ(m.getAddress(), "/g/inner/colour");
  EXPECT_EQ(m.getNumArgs(), 4u);
  EXPECT_EQ(m.getArgAsInt(3), 4);

  // The tool's values are taken, converted, and not echoed back.
  const auto send = [&](ofOscMessage msg) { ASSERT_TRUE(toSketch.sendMessage(msg)); };
  ofOscMessage speed("/g/speed"), on("/g/on"), title("/g/title"), where("/g/inner/where");
  speed.addIntArg(7);
  on.addBoolArg(true);
  title.addStringArg("from the tool");
  where.addFloatArg(0.5f);
  where.addFloatArg(-0.5f);
  where.addFloatArg(0.25f);
  for (const auto& msg : {speed, on, title, where}) send(msg);
  ASSERT_TRUE(waitFor([&] {
    sync.update();
    return p.where->z == 0.25f;
  }));
  EXPECT_EQ(p.speed, 7.0f);
  EXPECT_TRUE(p.on);
  EXPECT_EQ(p.title.get(), "from the tool");
  // Had anything been echoed, it would come before this.
  p.count = 42;
  sync.update();
  m = next(tool);
  EXPECT_EQ(m.getAddress(), "/g/inner/count");
  EXPECT_EQ(m.getArgAsInt(0), 42);

  // Out of range: clamped, one warning, and the clamped value sent back once.
  ofOscMessage tooFast("/g/speed");
  tooFast.addFloatArg(99);
  std::string log = captureLog([&] {
    send(tooFast);
    ASSERT_TRUE(waitFor([&] {
      sync.update();
      return p.speed == 10.0f;
    }));
  });
  EXPECT_EQ(countLines(log, "OF_WARNING"), 1) << log;
  m = next(tool);
  EXPECT_EQ(m.getAddress(), "/g/speed");
  EXPECT_EQ(m.getArgAsFloat(0), 10.0f);

  // Bad addresses and types: one warning per address however often; nothing changes.
  ofOscMessage unknown("/g/nope"), wrongType("/g/inner/count");
  unknown.addIntArg(1);
  wrongType.addStringArg("many");
  ofOscMessage marker("/g/on");
  marker.addBoolArg(false);
  log = captureLog([&] {
    for (int i = 0; i < 3; ++i) {
      send(unknown);
      send(wrongType);
    }
    send(marker);
    ASSERT_TRUE(waitFor([&] {
      sync.update();
      return !p.on;
    }));
  });
  EXPECT_EQ(countLines(log, "OF_WARNING"), 2) << log;
  EXPECT_EQ(p.count, 42);

  // A message without arguments asks; the answer goes to the asker's own port.
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(sync.getPort()));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const std::vector<unsigned char> question = ofOscEncodeMessage(ofOscMessage("/g/inner/count"));
  ASSERT_EQ(
      sendto(fd, question.data(), question.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
      static_cast<ssize_t>(question.size()));
  std::vector<ofOscMessage> answer;
  ASSERT_TRUE(waitFor([&] {
    sync.update();
    unsigned char buf[256];
    const ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    return n > 0 && !ofOscDecodePacket(buf, static_cast<std::size_t>(n), answer);
  }));
  close(fd);
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer[0].getAddress(), "/g/inner/count");
  EXPECT_EQ(answer[0].getArgAsInt(0), 42);
}

TEST(OscSync, TwoSketchesFollowEachOtherWithoutPingPong) {
  Params a, b;
  ofOscSync syncA(a.group, 0, "127.0.0.1", 9);
  ofOscSync syncB(b.group, 0, "127.0.0.1", syncA.getPort());
  ASSERT_TRUE(syncA.setRemote("127.0.0.1", syncB.getPort()));
  int changesOnA = 0;
  auto countA = a.speed.addListener([&](const float&) { ++changesOnA; });

  a.speed = 3;
  syncA.update();
  ASSERT_TRUE(waitFor([&] {
    syncB.update();
    return b.speed == 3.0f;
  }));
  b.title = "b wrote this";
  syncB.update();
  ASSERT_TRUE(waitFor([&] {
    syncA.update();
    return a.title.get() == "b wrote this";
  }));
  // b's title went to a and stopped there; had b echoed the speed, a would have seen it too,
  // but a value set to what it holds notifies no one: count a's own changes instead.
  b.count = 9;
  syncB.update();
  ASSERT_TRUE(waitFor([&] {
    syncA.update();
    return a.count == 9;
  }));
  syncB.update();
  syncA.update();
  EXPECT_EQ(changesOnA, 1);
  EXPECT_EQ(b.speed, 3.0f);
}

}  // namespace
