#pragma once

/// @file
/// MIDI in and out through the system's sequencer (ALSA, on RtMidi), and an in-process
/// loopback port that connects an output to inputs anywhere in the program, with no MIDI
/// system at all.
///
/// Threads: the system delivers input on a MIDI thread; each ofMidiIn queues it and notifies
/// onMessage on the drawing thread after each frame's draw, unless setDeliverOnMidiThread
/// asks otherwise. Every other call runs on the thread that makes it.

#include <Poco/Delegate.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "ofEvents.h"
#include "ofParameter.h"

/// Status bytes without their channel, as ofMidiMessage::status holds them.
enum ofMidiStatus {
  OF_MIDI_NOTE_OFF = 0x80,         ///< pitch, velocity
  OF_MIDI_NOTE_ON = 0x90,          ///< pitch, velocity (never 0: that arrives as note off)
  OF_MIDI_POLY_AFTERTOUCH = 0xA0,  ///< pitch, value
  OF_MIDI_CONTROL_CHANGE = 0xB0,   ///< control, value
  OF_MIDI_PROGRAM_CHANGE = 0xC0,   ///< value
  OF_MIDI_AFTERTOUCH = 0xD0,       ///< value
  OF_MIDI_PITCH_BEND = 0xE0,       ///< value, 0-16383, 8192 at rest
  OF_MIDI_SYSEX = 0xF0,            ///< bytes, from 0xF0 to 0xF7
  OF_MIDI_SYSTEM = 0xF1            ///< other system messages (clock, song position...): bytes
};

/// One MIDI message as it arrived.
struct ofMidiMessage {
  int status = 0;   ///< The status byte without its channel (0x90 for a note on), see ofMidiStatus.
  int channel = 0;  ///< 1-16 for channel messages; 0 for system ones.
  int pitch = 0;    ///< Note number, 0-127 (notes and poly aftertouch).
  int velocity = 0;  ///< 0-127 (notes).
  int control = 0;   ///< Controller number, 0-127 (control change).
  int value = 0;     ///< Controller value 0-127, program, pressure, or pitch bend 0-16383.
  std::vector<unsigned char> bytes;  ///< The whole message as on the wire.
  double deltatime = 0;              ///< Seconds since the previous message on this input.
};

/// The name of the in-process loopback port: open it by name on an ofMidiOut and on any
/// number of ofMidiIn, and what the output sends reaches every input. listPorts() does not
/// show it. Works without a MIDI system.
std::string ofMidiLoopback();

/// A MIDI input. Without a MIDI system (no `/dev/snd/seq`), listPorts() is empty and opening
/// a system port is one error line; the loopback port still opens.
///
/// Messages are checked as they arrive: a wrong length, a data byte where a status should be
/// (running status is expanded by the system before it reaches us; a stray one is refused), a
/// SysEx over 1 MB: dropped, with one warning per input and one summary a second at most.
class ofMidiIn {
 public:
  ofMidiIn();
  /// Closes the port and stops its thread.
  ~ofMidiIn();
  ofMidiIn(const ofMidiIn&) = delete;
  ofMidiIn& operator=(const ofMidiIn&) = delete;

  /// The system's input ports by name, in the order openPort(index) takes them.
  static std::vector<std::string> listPorts();
  /// Opens system port @p index; false with one error line when there is none.
  bool openPort(unsigned index);
  /// Opens the port called @p name (ofMidiLoopback() or one listPorts() gives).
  bool openPort(const std::string& name);
  /// Makes a port of our own that other programs connect to (needs a MIDI system).
  bool openVirtualPort(const std::string& name);
  /// Closes the port; messages already queued are still delivered.
  void closePort();
  /// True while a port is open.
  bool isOpen() const;
  /// The open port's name; "" when none.
  std::string getName() const;

  /// With true, onMessage runs on the MIDI thread as each message arrives (for timing-critical
  /// code that locks what it shares); false (the default) runs it on the drawing thread.
  void setDeliverOnMidiThread(bool onMidiThread);

  /// Notified once per message, in order; see setDeliverOnMidiThread for the thread.
  ofEvent<ofMidiMessage> onMessage;
  /// Hands queued messages to onMessage and the bindings now (the frame does this by itself;
  /// for programs without a window). Returns how many.
  std::size_t deliver();

  struct Impl;  ///< The port, the queue and the thread's view of them.

 private:
  void onFrame(const void*, ofEventArgs&);
  std::shared_ptr<Impl> impl_;
};

/// A MIDI output. Channels are 1-16; data values 0-127; pitch bend 0-16383 (8192 at rest).
/// Out-of-range arguments are one error line each and nothing is sent.
class ofMidiOut {
 public:
  ofMidiOut();
  ~ofMidiOut();
  ofMidiOut(const ofMidiOut&) = delete;
  ofMidiOut& operator=(const ofMidiOut&) = delete;

  /// The system's output ports by name.
  static std::vector<std::string> listPorts();
  /// Opens system port @p index; false with one error line when there is none.
  bool openPort(unsigned index);
  /// Opens the port called @p name (ofMidiLoopback() or one listPorts() gives).
  bool openPort(const std::string& name);
  /// Makes a port of our own that other programs read from (needs a MIDI system).
  bool openVirtualPort(const std::string& name);
  /// Closes the port.
  void closePort();
  /// True while a port is open.
  bool isOpen() const;

  /// Note @p pitch on, with @p velocity 1-127 (0 is sent as a note off).
  bool sendNoteOn(int channel, int pitch, int velocity);
  /// Note @p pitch off.
  bool sendNoteOff(int channel, int pitch, int velocity = 0);
  /// Controller @p control set to @p value.
  bool sendControlChange(int channel, int control, int value);
  /// Program @p program (0-127).
  bool sendProgramChange(int channel, int program);
  /// Pitch bend, 0-16383 with 8192 at rest.
  bool sendPitchBend(int channel, int value);
  /// Any whole message: a status byte first, the length its status needs; SysEx from 0xF0 to
  /// 0xF7, at most 1 MB. Anything else is one error line and nothing is sent.
  bool sendMessage(const std::vector<unsigned char>& bytes);

  struct Impl;  ///< The port.

 private:
  std::unique_ptr<Impl> impl_;
};

/// Binds controller @p cc (0-127) on MIDI channel @p channel (1-16) to @p parameter, on every
/// open ofMidiIn: 0-127 maps onto a number's range (an int is rounded; a bool is true from 64),
/// set on the drawing thread. A parameter has one binding: a new one replaces it. Bindings
/// are saved and loaded with the settings file of a group holding the parameter.
void ofMidiBind(ofAbstractParameter& parameter, int channel, int cc);
/// Removes @p parameter's binding, if it has one.
void ofMidiUnbind(ofAbstractParameter& parameter);
/// Sets @p channel and @p cc to @p parameter's binding and returns true; false when unbound.
bool ofMidiGetBinding(const ofAbstractParameter& parameter, int& channel, int& cc);
/// Binds @p parameter to the next controller that moves on any open ofMidiIn (the panel's
/// learn button does this). Learning another parameter cancels the first.
void ofMidiLearn(ofAbstractParameter& parameter);
/// True while ofMidiLearn waits for a controller.
bool ofMidiIsLearning();
