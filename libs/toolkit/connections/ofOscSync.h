#pragma once

/// @file
/// A group of parameters kept in step with another program over OSC.

#include <memory>
#include <string>

#include "ofParameter.h"

/// Makes every parameter of a group readable and settable as `/group/sub/name`, so two
/// sketches, or a sketch and a tool such as TouchOSC, stay in step. Needs no per-frame call.
///
/// Values set in the sketch (by code, the panel or MIDI) are sent to the remote host after the
/// frame's draw, the latest of each, together in one bundle (a lone change as a message). A
/// message received sets the parameter on the drawing thread, after the frame's draw: clamped into
/// its range (and the clamped value sent back once, so the other side holds it too), never echoed
/// back otherwise. A message with no arguments asks for the value, which is sent back to the asker.
/// Numbers take `f`, `i`, `d` or `h`; bools `T`, `F` or a number; strings `s`; colours 3 or 4
/// numbers 0-255; points 3 numbers. An unknown address or a wrong type is one warning per address.
/// Nothing is sent until a value changes or is asked for, and nothing is ever sent on a timer.
class ofOscSync {
 public:
  /// Not synchronising yet; see setup.
  ofOscSync();
  /// As setup.
  ofOscSync(ofParameterGroup& group, int receivePort, const std::string& remoteHost,
            int remotePort);
  /// Stops listening; the parameters keep their values.
  ~ofOscSync();
  ofOscSync(const ofOscSync&) = delete;
  ofOscSync& operator=(const ofOscSync&) = delete;

  /// Listens on @p receivePort (0: a free one, see getPort) and sends changes to @p remoteHost
  /// at @p remotePort. False, with one error line, when either side cannot be set up; the
  /// other side still works.
  bool setup(ofParameterGroup& group, int receivePort, const std::string& remoteHost,
             int remotePort);
  /// Sends changes to @p host at @p port from now on (for two programs that each pick a free
  /// port and learn the other's later). False, with one error line, when it cannot.
  bool setRemote(const std::string& host, int port);
  /// The port listened on; 0 when not listening.
  int getPort() const;
  /// Sends the changes made since the last frame and takes what has arrived, now (the frame
  /// does this by itself; for programs without a window).
  void update();

  struct Impl;  ///< The receiver, the sender and the parameters' listeners.

 private:
  std::unique_ptr<Impl> impl_;
};
