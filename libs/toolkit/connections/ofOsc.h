#pragma once

/// @file
/// Open Sound Control over UDP (or TCP): messages, bundles, a sender and a receiver.
///
/// Threads: an ofOscReceiver reads its socket on a thread of its own and queues what arrives;
/// every public call here, and the onMessage event, runs on the thread that calls it (the
/// drawing thread in a sketch), so a handler may touch drawing state and parameters without
/// locks.

#include <Poco/Delegate.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ofEvents.h"

/// The transport of a sender or receiver.
enum ofOscProtocol {
  OF_OSC_UDP,  ///< Datagrams: the default, what most OSC tools speak.
  OF_OSC_TCP   ///< A stream, each packet framed by its length (OSC 1.0 over TCP).
};

/// One OSC message: an address starting with `/` and typed arguments. Integers and floats are
/// 32-bit, strings UTF-8. Getters that get an index past the end, or a type they cannot
/// convert, log once per address and getter and return 0 (or an empty value).
class ofOscMessage {
 public:
  /// An empty message with no address yet.
  ofOscMessage() = default;
  /// A message to @p address (see setAddress).
  explicit ofOscMessage(const std::string& address);

  /// Sets the address. One that does not start with `/` is refused with one error line and
  /// the old address kept.
  void setAddress(const std::string& address);
  /// The address, such as `/synth/cutoff`.
  const std::string& getAddress() const { return address_; }

  /// Appends a 32-bit integer (tag `i`).
  void addIntArg(int32_t value);
  /// Appends a 32-bit float (tag `f`).
  void addFloatArg(float value);
  /// Appends a UTF-8 string (tag `s`).
  void addStringArg(const std::string& value);
  /// Appends a blob of bytes (tag `b`). An empty one is refused with one error line (liblo
  /// cannot send it); a received empty blob is sent on as nil (`N`).
  void addBlobArg(const std::vector<unsigned char>& value);
  /// Appends true or false (tags `T` and `F`, which carry no bytes).
  void addBoolArg(bool value);
  /// Removes every argument; the address stays.
  void clear();

  /// Number of arguments.
  std::size_t getNumArgs() const { return args_.size(); }
  /// The OSC type tag of argument @p i: `'i'`, `'f'`, `'s'`, `'b'`, `'T'`, `'F'`, or what
  /// another program sent (`'h'` 64-bit integer, `'d'` double, `'N'` nil, ...); 0 past the
  /// end.
  char getArgType(std::size_t i) const;
  /// Argument @p i as an integer: floats are truncated, booleans are 0 or 1.
  int32_t getArgAsInt(std::size_t i) const;
  /// Argument @p i as a float: integers convert; a string logs once and gives 0.
  float getArgAsFloat(std::size_t i) const;
  /// Argument @p i as a string; numbers are not converted (they log once and give "").
  std::string getArgAsString(std::size_t i) const;
  /// Argument @p i as bytes; other types log once and give an empty blob.
  std::vector<unsigned char> getArgAsBlob(std::size_t i) const;
  /// Argument @p i as a boolean: `T` or `F`; numbers are true when not 0.
  bool getArgAsBool(std::size_t i) const;

  /// The sender's host as a number (such as `127.0.0.1`) on a received message; "" on one
  /// made here.
  const std::string& getRemoteHost() const { return remoteHost_; }
  /// The sender's port on a received message; 0 on one made here.
  int getRemotePort() const { return remotePort_; }
  /// Sets what getRemoteHost and getRemotePort return (the receiver does this).
  void setRemote(const std::string& host, int port);

  /// One argument as it is held.
  struct Arg {
    char type = 0;                    ///< OSC type tag.
    int64_t i = 0;                    ///< `i`, `h`, `c`, and `T`/`F` as 1/0.
    double f = 0;                     ///< `f` and `d`.
    std::string s;                    ///< `s` and `S`.
    std::vector<unsigned char> blob;  ///< `b`.
  };
  /// The arguments in order, for code that walks them.
  const std::vector<Arg>& getArgs() const { return args_; }
  /// Appends an argument as it is held (the receiver's decoding uses this).
  void addArg(Arg arg) { args_.push_back(std::move(arg)); }

 private:
  const Arg* arg(std::size_t i, const char* getter) const;
  void warnOnce(const char* getter, const char* what) const;
  std::string address_;
  std::vector<Arg> args_;
  std::string remoteHost_;
  int remotePort_ = 0;
};

/// A bundle: messages and bundles sent as one packet, to be handled together. Sent with the
/// time tag "immediately"; received bundles are delivered on arrival, whatever their tag.
class ofOscBundle {
 public:
  /// Appends a message.
  void addMessage(const ofOscMessage& message) { messages_.push_back(message); }
  /// Appends a bundle inside this one.
  void addBundle(const ofOscBundle& bundle) { bundles_.push_back(bundle); }
  /// Number of messages directly in this bundle.
  std::size_t getMessageCount() const { return messages_.size(); }
  /// Number of bundles directly in this bundle.
  std::size_t getBundleCount() const { return bundles_.size(); }
  /// Message @p i; an empty message past the end.
  const ofOscMessage& getMessageAt(std::size_t i) const;
  /// Bundle @p i; an empty bundle past the end.
  const ofOscBundle& getBundleAt(std::size_t i) const;
  /// Removes everything.
  void clear();

 private:
  std::vector<ofOscMessage> messages_;
  std::vector<ofOscBundle> bundles_;
};

/// Sends messages and bundles to one host and port.
class ofOscSender {
 public:
  ofOscSender();
  ~ofOscSender();
  ofOscSender(const ofOscSender&) = delete;
  ofOscSender& operator=(const ofOscSender&) = delete;

  /// Sends to @p host (a name or a number) at @p port from now on. The host is looked up
  /// here: one that cannot be resolved, or a port outside 1-65535, is one error line and
  /// false, and sends do nothing until a setup succeeds. With TCP the connection is made at
  /// the first send.
  bool setup(const std::string& host, int port, ofOscProtocol protocol = OF_OSC_UDP);
  /// True after a setup that succeeded.
  bool isReady() const;
  /// Sends one message; false (one error line per run of failures) when it could not go.
  bool sendMessage(const ofOscMessage& message);
  /// Sends a bundle as one packet; false as for sendMessage.
  bool sendBundle(const ofOscBundle& bundle);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// Receives messages on a port: a thread reads the socket and queues them; the sketch takes
/// them on its own thread, by polling or through onMessage.
///
/// Messages arrive in order and none is dropped while the sketch keeps up; when more than the
/// queue's bound (10,000 by default) wait, the oldest are dropped with one warning. Malformed
/// packets are dropped: the first gives one warning, a flood of them one summary line a
/// second at most; the good packets among them all arrive. Warnings are printed on the
/// thread that takes messages.
class ofOscReceiver {
 public:
  ofOscReceiver();
  /// Stops the thread and closes the socket.
  ~ofOscReceiver();
  ofOscReceiver(const ofOscReceiver&) = delete;
  ofOscReceiver& operator=(const ofOscReceiver&) = delete;

  /// Listens on @p port (0: a free port the system picks, see getPort). A port in use is one
  /// error line and false. Calling it again closes the old socket first.
  bool setup(int port, ofOscProtocol protocol = OF_OSC_UDP);
  /// Stops listening; waiting messages are kept.
  void close();
  /// The port listened on (the one picked for 0); 0 when not listening.
  int getPort() const;
  /// True while listening.
  bool isListening() const;

  /// True when a message waits.
  bool hasWaitingMessages();
  /// Takes the oldest waiting message into @p message; false when none waits.
  bool getNextMessage(ofOscMessage& message);
  /// Sets how many messages may wait before the oldest are dropped (at least 1).
  void setQueueBound(std::size_t bound);
  /// How many messages may wait.
  std::size_t getQueueBound() const;
  /// How many messages the bound has dropped since setup.
  std::size_t getDroppedCount() const;

  /// Notified once per message, in order, on the drawing thread after each frame's draw (so
  /// before the next update), while it has listeners; the messages it takes are not also
  /// left for getNextMessage. A message sent during frame n reaches it before frame n + 2's
  /// update.
  ofEvent<ofOscMessage> onMessage;
  /// Hands waiting messages to onMessage now (the frame does this by itself; for programs
  /// without a window). Returns how many it handed on.
  std::size_t deliver();

  struct Impl;  ///< The socket, its thread and the queue.

 private:
  void onFrame(const void*, ofEventArgs&);
  std::shared_ptr<Impl> impl_;
  bool onFrameAdded_ = false;
};
