/*
 * Drives one serial device through a raw, non-blocking POSIX descriptor configured with termios;
 * libserialport is used only to list devices. Every read goes through pending_: fill drains the
 * descriptor into it, and readByte, readBytes and readLine take from its front. When a read or
 * write shows the device is gone, lost closes the descriptor but leaves pending_ alone, so bytes
 * received before the loss can still be read. close clears pending_, and so does a successful
 * setup.
 */
#include "ofSerial.h"

#include <fcntl.h>
#include <libserialport.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ofUtils.h"

namespace {

// readLine's cap on buffered bytes without a newline: 65536.
constexpr std::size_t maxLine = 64 * 1024;

// Maps a baud rate in bits per second to its termios constant; B0 marks an unsupported rate, which
// setup refuses.
speed_t speedFor(int baud) {
  switch (baud) {
    case 50:
      return B50;
    case 75:
      return B75;
    case 110:
      return B110;
    case 134:
      return B134;
    case 150:
      return B150;
    case 200:
      return B200;
    case 300:
      return B300;
    case 600:
      return B600;
    case 1200:
      return B1200;
    case 1800:
      return B1800;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    case 230400:
      return B230400;
    case 460800:
      return B460800;
    case 500000:
      return B500000;
    case 576000:
      return B576000;
    case 921600:
      return B921600;
    case 1000000:
      return B1000000;
    case 1152000:
      return B1152000;
    case 1500000:
      return B1500000;
    case 2000000:
      return B2000000;
    case 2500000:
      return B2500000;
    case 3000000:
      return B3000000;
    case 3500000:
      return B3500000;
    case 4000000:
      return B4000000;
    default:
      return B0;
  }
}

// The device is gone rather than merely quiet.
bool isLoss(int err) { return err == EIO || err == ENXIO || err == ENODEV || err == EBADF; }

}  // namespace

ofSerial::~ofSerial() { close(); }

// The port names are sorted so that an index given to setup(int, int) is stable while the same
// devices are present.
std::vector<std::string> ofSerial::listDevices() {
  std::vector<std::string> out;
  sp_port** ports = nullptr;
  if (sp_list_ports(&ports) != SP_OK) {
    ofLog(OF_LOG_ERROR, "ofSerial::listDevices: the system's serial devices cannot be listed");
    return out;
  }
  for (sp_port** p = ports; *p; ++p) out.emplace_back(sp_get_port_name(*p));
  sp_free_port_list(ports);
  std::sort(out.begin(), out.end());
  for (std::size_t i = 0; i < out.size(); ++i)
    ofLog(OF_LOG_NOTICE, "ofSerial: [%zu] %s", i, out[i].c_str());
  return out;
}

// The device list is fetched again at each call, so the index refers to the list as it is now.
bool ofSerial::setup(int index, int baud) {
  const std::vector<std::string> devices = listDevices();
  if (index < 0 || static_cast<std::size_t>(index) >= devices.size()) {
    ofLog(OF_LOG_ERROR, "ofSerial::setup: no device %d: the system has %zu; see listDevices()",
          index, devices.size());
    return false;
  }
  return setup(devices[static_cast<std::size_t>(index)], baud);
}

bool ofSerial::setup(const std::string& device, int baud) {
  // Any open device is closed first, so a failed setup leaves nothing open.
  close();
  const speed_t speed = speedFor(baud);
  if (speed == B0) {
    ofLog(OF_LOG_ERROR,
          "ofSerial::setup: %s: %d is not a standard baud rate: use one such as 9600 or 115200",
          device.c_str(), baud);
    return false;
  }
  // O_NONBLOCK makes reads and writes return at once; O_NOCTTY keeps the device from becoming the
  // controlling terminal.
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    ofLog(OF_LOG_ERROR, "ofSerial::setup: cannot open %s (%s): check the path and permissions",
          device.c_str(), std::strerror(errno));
    return false;
  }
  termios tio{};
  if (!isatty(fd) || tcgetattr(fd, &tio) != 0) {
    ::close(fd);
    ofLog(OF_LOG_ERROR, "ofSerial::setup: %s is not a serial device: give one listDevices() shows",
          device.c_str());
    return false;
  }
  // Raw mode gives 8-bit bytes with no line editing or translation. CLOCAL ignores the modem
  // control lines and CREAD enables the receiver. Clearing CSTOPB, PARENB and CRTSCTS gives one
  // stop bit, no parity and no hardware flow control.
  cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD;
  tio.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
  // With VMIN and VTIME at 0, a read returns whatever is waiting, including nothing.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  cfsetispeed(&tio, speed);
  cfsetospeed(&tio, speed);
  if (tcsetattr(fd, TCSANOW, &tio) != 0) {
    const int err = errno;
    ::close(fd);
    ofLog(OF_LOG_ERROR, "ofSerial::setup: %s does not take %d baud (%s)", device.c_str(), baud,
          std::strerror(err));
    return false;
  }
  // fd_ is set only after every step has succeeded.
  fd_ = fd;
  device_ = device;
  pending_.clear();
  lineTooLong_ = false;
  return true;
}

// Closes the descriptor but keeps pending_, so isInitialized turns false while received bytes
// remain readable. An err of 0 stands for a hang-up.
void ofSerial::lost(const char* call, int err) {
  ofLog(OF_LOG_ERROR, "ofSerial::%s: %s was lost (%s): call setup again once it is back", call,
        device_.c_str(), err ? std::strerror(err) : "it hung up");
  ::close(fd_);
  fd_ = -1;
}

// Moves whatever the device holds into pending_; false when the device was lost.
bool ofSerial::fill(const char* call) {
  unsigned char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n > 0) {
      pending_.insert(pending_.end(), buf, buf + n);
      // A short read means the device held no more; a full 4096-byte buffer reads again.
      if (static_cast<std::size_t>(n) < sizeof buf) return true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    // Other errors leave the device open and count as no data.
    if (n < 0 && !isLoss(errno)) return true;
    // A hang-up reads as 0 bytes although data was announced, or as EIO.
    if (n == 0) {
      pollfd p{fd_, POLLIN, 0};
      // A zero-byte read counts as a loss only when poll reports a hang-up or error; otherwise the
      // device is treated as quiet.
      if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLHUP | POLLERR))) return true;
    }
    lost(call, n < 0 ? errno : 0);
    return false;
  }
}

int ofSerial::available() {
  if (fd_ >= 0) fill("available");
  return static_cast<int>(pending_.size());
}

int ofSerial::readByte() {
  unsigned char b = 0;
  const int n = readBytes(&b, 1);
  if (n < 0) return OF_SERIAL_ERROR;
  return n == 0 ? OF_SERIAL_NO_DATA : b;
}

int ofSerial::readBytes(unsigned char* buffer, std::size_t n) {
  // Not open with nothing buffered is an error; not open with bytes left still returns them.
  if (fd_ < 0 && pending_.empty()) return OF_SERIAL_ERROR;
  if (!buffer) {
    ofLog(OF_LOG_ERROR, "ofSerial::readBytes: no buffer given");
    return OF_SERIAL_ERROR;
  }
  // The device is read only when the buffer holds fewer than n bytes.
  if (fd_ >= 0 && pending_.size() < n) fill("readBytes");
  const std::size_t take = std::min(n, pending_.size());
  std::copy_n(pending_.begin(), take, buffer);
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(take));
  // If this very fill found a loss and nothing is buffered, the result is an error rather than 0.
  if (take == 0 && fd_ < 0) return OF_SERIAL_ERROR;
  return static_cast<int>(take);
}

std::string ofSerial::readLine() {
  if (fd_ >= 0) fill("readLine");
  for (;;) {
    const auto nl = std::find(pending_.begin(), pending_.end(), '\n');
    if (nl == pending_.end()) {
      // Without a newline, more than 65536 buffered bytes are discarded and lineTooLong_ is set,
      // so the rest of that line, up to its newline, is dropped as well.
      if (pending_.size() > maxLine) {
        if (!lineTooLong_)
          ofLog(OF_LOG_WARNING, "ofSerial::readLine: %s: a line over 64 KB: dropped",
                device_.c_str());
        lineTooLong_ = true;
        pending_.clear();
      }
      return std::string();
    }
    std::string line(pending_.begin(), nl);
    pending_.erase(pending_.begin(), nl + 1);
    if (lineTooLong_) {
      // The end of the overlong line: the next one is whole.
      lineTooLong_ = false;
      continue;
    }
    // Strips a CR before the LF, so both "ok\r\n" and "ok\n" give "ok".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
}

bool ofSerial::writeByte(unsigned char byte) { return writeBytes(&byte, 1) == 1; }

int ofSerial::writeBytes(const unsigned char* buffer, std::size_t n) {
  if (fd_ < 0) {
    ofLog(OF_LOG_ERROR, "ofSerial::writeBytes: no device open: call setup first");
    return OF_SERIAL_ERROR;
  }
  std::size_t done = 0;
  while (done < n) {
    const ssize_t w = ::write(fd_, buffer + done, n - done);
    if (w > 0) {
      done += static_cast<std::size_t>(w);
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    // When the device's buffer is full, waits up to a second for room. A timeout or hang-up stops
    // with the count written so far, which may be 0.
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, 1000) > 0 && !(p.revents & (POLLHUP | POLLERR))) continue;
      break;
    }
    lost("writeBytes", w < 0 ? errno : 0);
    // Bytes already written are reported even though the device is now closed.
    return done ? static_cast<int>(done) : OF_SERIAL_ERROR;
  }
  return static_cast<int>(done);
}

void ofSerial::flush(bool in, bool out) {
  // The local buffer is discarded even when no device is open.
  if (in) pending_.clear();
  if (fd_ < 0 || (!in && !out)) return;
  tcflush(fd_, in && out ? TCIOFLUSH : (in ? TCIFLUSH : TCOFLUSH));
}

void ofSerial::drain() {
  if (fd_ >= 0) tcdrain(fd_);
}

void ofSerial::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pending_.clear();
}
