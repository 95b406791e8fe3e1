#pragma once

/// @file
/// Serial lines (an Arduino on /dev/ttyACM0, a USB adapter, a pseudo-terminal): raw 8N1 bytes
/// at a standard baud rate, read without blocking.

#include <cstddef>
#include <string>
#include <vector>

/// readByte's answer when no byte waits.
constexpr int OF_SERIAL_NO_DATA = -2;
/// readByte's and readBytes' answer when the device is not open or was lost.
constexpr int OF_SERIAL_ERROR = -1;

/// One serial device. Every call returns at once (writes wait up to a second for room); a
/// device that goes away (unplugged, or the other end of a pseudo-terminal closed) is one
/// error line naming it, after which isInitialized() is false. Not thread-safe: use it from
/// one thread.
class ofSerial {
 public:
  ofSerial() = default;
  /// Closes the device.
  ~ofSerial();
  ofSerial(const ofSerial&) = delete;
  ofSerial& operator=(const ofSerial&) = delete;

  /// The serial devices the system has (paths such as `/dev/ttyUSB0`), also printed as notice
  /// lines, numbered as setup(index, baud) takes them. Pseudo-terminals are not listed.
  std::vector<std::string> listDevices();
  /// Opens @p device at @p baud, 8 data bits, no parity, one stop bit, no flow control. A
  /// rate that is not a standard one (50 to 4,000,000: 9600, 115200, ...), a path that is
  /// missing or not a terminal, is one error line and false.
  bool setup(const std::string& device, int baud);
  /// Opens device @p index of listDevices().
  bool setup(int index, int baud);
  /// True while a device is open.
  bool isInitialized() const { return fd_ >= 0; }
  /// The path given to setup.
  const std::string& getDevice() const { return device_; }

  /// How many bytes can be read now; 0 when none, or when not open and all was read.
  int available();
  /// The next byte (0-255), OF_SERIAL_NO_DATA when none waits, OF_SERIAL_ERROR when not open
  /// or lost (bytes that arrived before a loss are still read first).
  int readByte();
  /// Reads up to @p n waiting bytes into @p buffer; the count (0 when none waits), or
  /// OF_SERIAL_ERROR.
  int readBytes(unsigned char* buffer, std::size_t n);
  /// A whole line of text without its `\n` (and without a `\r` before it), or "" until one
  /// has arrived. A line over 64 KB is dropped with one warning.
  std::string readLine();
  /// Writes one byte; false when it could not.
  bool writeByte(unsigned char byte);
  /// Writes @p n bytes; the count written (fewer when the device stops taking them for a
  /// second), or OF_SERIAL_ERROR.
  int writeBytes(const unsigned char* buffer, std::size_t n);
  /// Discards what was received and not read (@p in) and what was written and not yet sent
  /// (@p out).
  void flush(bool in = true, bool out = true);
  /// Waits until everything written has been sent.
  void drain();
  /// Closes the device; harmless when none is open.
  void close();

 private:
  bool fill(const char* call);
  void lost(const char* call, int err);
  int fd_ = -1;
  std::string device_;
  std::vector<unsigned char> pending_;  // read from the device, not yet taken
  bool lineTooLong_ = false;            // dropping the rest of an overlong line
};
