// The serial port through a pseudo-terminal pair: the test holds the far end, as an Arduino
// would, and the port opens the near end by its path.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "connections_fixture.h"
#include "ofMain.h"

namespace {

struct Pty {
  int far = -1, near = -1;
  std::string path;
  Pty() {
    if (openpty(&far, &near, nullptr, nullptr, nullptr) == 0) path = ttyname(near);
  }
  ~Pty() {
    closeFar();
    if (near >= 0) ::close(near);
  }
  void closeFar() {
    if (far >= 0) ::close(far);
    far = -1;
  }
  void send(const std::string& s) {
    ASSERT_EQ(::write(far, s.data(), s.size()), ssize_t(s.size()));
  }
};

TEST(Serial, BytesAndLinesBothWays) {
  Pty pty;
  ASSERT_FALSE(pty.path.empty());
  ofSerial port;
  ASSERT_TRUE(port.setup(pty.path, 115200));
  EXPECT_TRUE(port.isInitialized());
  EXPECT_EQ(port.readByte(), OF_SERIAL_NO_DATA);
  EXPECT_EQ(port.readLine(), "");

  // Raw mode: bytes a cooked terminal would eat or change (^C, ^D, \r, 0xff) come through.
  pty.send(std::string("\x03\x04\r\xff", 4));
  ASSERT_TRUE(waitFor([&] { return port.available() == 4; }));
  unsigned char buf[8] = {};
  EXPECT_EQ(port.readBytes(buf, sizeof buf), 4);
  EXPECT_EQ(std::vector<unsigned char>(buf, buf + 4), (std::vector<unsigned char>{3, 4, 13, 255}));

  // A line arrives in pieces: nothing until its end.
  pty.send("12,3");
  ASSERT_TRUE(waitFor([&] { return port.available() == 4; }));
  EXPECT_EQ(port.readLine(), "");
  pty.send("4\r\nsecond\nthi");
  std::vector<std::string> lines;
  ASSERT_TRUE(waitFor([&] {
    for (std::string l = port.readLine(); !l.empty(); l = port.readLine()) lines.push_back(l);
    return lines.size() == 2;
  }));
  EXPECT_EQ(lines, (std::vector<std::string>{"12,34", "second"}));
  EXPECT_EQ(port.readByte(), 't');

  const std::string out = "hello\n";
  EXPECT_EQ(port.writeBytes(reinterpret_cast<const unsigned char*>(out.data()), out.size()), 6);
  EXPECT_TRUE(port.writeByte('!'));
  port.drain();
  std::string got;
  ASSERT_TRUE(waitFor([&] {
    char c[16];
    const ssize_t n = ::read(pty.far, c, sizeof c);
    if (n > 0) got.append(c, static_cast<std::size_t>(n));
    return got.size() >= 7;
  }));
  EXPECT_EQ(got, "hello\n!");
}

TEST(Serial, AnOverlongLineIsDroppedWithOneWarning) {
  Pty pty;
  ofSerial port;
  ASSERT_TRUE(port.setup(pty.path, 9600));
  std::vector<std::string> lines;
  const std::string log = captureLog([&] {
    const std::string chunk(4096, 'x');
    for (int i = 0; i < 20; ++i) {
      const int before = port.available();
      pty.send(chunk);
      ASSERT_TRUE(waitFor([&] { return port.available() >= before + 4096; }));
      // Taken as it comes, as a sketch's frames would.
      port.readLine();
    }
    pty.send("\nshort\n");
    ASSERT_TRUE(waitFor([&] {
      for (std::string l = port.readLine(); !l.empty(); l = port.readLine()) lines.push_back(l);
      return !lines.empty();
    }));
  });
  EXPECT_EQ(lines, std::vector<std::string>{"short"});
  EXPECT_EQ(countLines(log, "OF_WARNING"), 1) << log;
}

TEST(Serial, TheFarEndClosingMidReadIsOneLineThenNotInitialized) {
  Pty pty;
  ofSerial port;
  ASSERT_TRUE(port.setup(pty.path, 57600));
  ::close(pty.near);  // only the port holds the near end now, as with a real device
  pty.near = -1;
  pty.send("partial line");
  ASSERT_TRUE(waitFor([&] { return port.available() > 0; }));
  pty.closeFar();
  std::string log = captureLog([&] {
    ASSERT_TRUE(waitFor([&] {
      port.readLine();
      return !port.isInitialized();
    }));
    // What arrived before the loss is still there to read, and then nothing.
    unsigned char buf[32];
    EXPECT_EQ(port.readBytes(buf, sizeof buf), 12);
    EXPECT_EQ(port.readByte(), OF_SERIAL_ERROR);
    EXPECT_EQ(port.available(), 0);
    EXPECT_EQ(port.writeByte('x'), false);
  });
  EXPECT_EQ(countLines(log, "was lost"), 1) << log;
  EXPECT_NE(log.find(pty.path), std::string::npos);
}

TEST(Serial, BadSetupsAreOneErrorEach) {
  Pty pty;
  char file[] = "/tmp/serial-test-XXXXXX";
  const int fd = mkstemp(file);
  ASSERT_GE(fd, 0);
  ::close(fd);
  const struct {
    const char* name;
    std::string device;
    int baud;
  } cases[] = {
      {"baud 0", pty.path, 0},
      {"baud 12,345,678", pty.path, 12345678},
      {"missing path", "/dev/no-such-serial-device", 9600},
      {"not a terminal (a device)", "/dev/null", 9600},
      {"not a terminal (a file)", file, 9600},
  };
  for (const auto& c : cases) {
    ofSerial port;
    bool ok = true;
    const std::string log = captureLog([&] { ok = port.setup(c.device, c.baud); });
    EXPECT_FALSE(ok) << c.name;
    EXPECT_FALSE(port.isInitialized()) << c.name;
    EXPECT_EQ(countLines(log, "OF_ERROR"), 1) << c.name << ": " << log;
  }
  std::remove(file);
  ofSerial port;
  const std::string log = captureLog([&] { EXPECT_FALSE(port.setup(100000, 9600)); });
  EXPECT_EQ(countLines(log, "OF_ERROR"), 1) << log;
  // Listing never shows pseudo-terminals.
  for (const std::string& d : port.listDevices()) EXPECT_EQ(d.find("/dev/pts/"), std::string::npos);
}

}  // namespace
