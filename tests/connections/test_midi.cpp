// MIDI through the in-process loopback port (any machine), the system's sequencer where there
// is one, the checks on what is sent, and controllers bound to parameters.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "connections_fixture.h"
#include "ofMain.h"
#include "ofMidi.h"

namespace {

// Records each delivered message together with the thread it arrived on, so tests can check both
// the content and where delivery happened.
struct Seen {
  std::vector<ofMidiMessage> messages;
  std::vector<std::thread::id> threads;
  void on(const void*, ofMidiMessage& m) {
    messages.push_back(m);
    threads.push_back(std::this_thread::get_id());
  }
};

// The frame's part: what the window does after each draw.
void frame() {
  // Queued input messages reach listeners only when this draw event fires; the first test shows
  // nothing arrives before it.
  ofEventArgs args;
  ofNotifyEvent(ofEvents.draw, args);
}

TEST(Midi, TheLoopbackCarriesEveryKindToEveryInputOnTheDrawingThread) {
  ofMidiOut out;
  ofMidiIn a, b;
  // All three ports open the same loopback, so the one output fans out to both inputs.
  ASSERT_TRUE(out.openPort(ofMidiLoopback()));
  ASSERT_TRUE(a.openPort(ofMidiLoopback()));
  ASSERT_TRUE(b.openPort(ofMidiLoopback()));
  Seen seenA, seenB;
  a.onMessage += Poco::delegate(&seenA, &Seen::on);
  b.onMessage += Poco::delegate(&seenB, &Seen::on);

  // A 1 MB SysEx framed by the 0xF0 start byte and the 0xF7 end byte. The bad-message test shows
  // that one byte more is refused, so this is the largest size accepted.
  std::vector<unsigned char> sysex(1024 * 1024, 0x55);
  sysex.front() = 0xF0;
  sysex.back() = 0xF7;
  // Channels are numbered 1 to 16 here: channel 16 goes out as 0x9F, which is 0x90 plus 15, as
  // checked below.
  EXPECT_TRUE(out.sendNoteOn(16, 60, 100));
  // A note on with velocity 0 arrives classed as a note off, while its raw bytes keep 0x90.
  EXPECT_TRUE(out.sendNoteOn(1, 61, 0));
  EXPECT_TRUE(out.sendControlChange(3, 74, 127));
  EXPECT_TRUE(out.sendProgramChange(4, 5));
  // The 14-bit bend range from 0 to 16383, with its lowest, centre and highest values.
  for (int bend : {0, 8192, 16383}) EXPECT_TRUE(out.sendPitchBend(5, bend));
  EXPECT_TRUE(out.sendMessage(sysex));
  EXPECT_TRUE(seenA.messages.empty());  // nothing before the frame
  frame();

  for (const Seen* seen : {&seenA, &seenB}) {
    const auto& m = seen->messages;
    // There are 8 messages: two note ons, one control change, one program change, three bends and
    // the SysEx.
    ASSERT_EQ(m.size(), 8u);
    EXPECT_EQ(m[0].status, OF_MIDI_NOTE_ON);
    EXPECT_EQ(m[0].channel, 16);
    EXPECT_EQ(m[0].pitch, 60);
    EXPECT_EQ(m[0].velocity, 100);
    EXPECT_EQ(m[0].bytes, (std::vector<unsigned char>{0x9F, 60, 100}));
    EXPECT_EQ(m[1].status, OF_MIDI_NOTE_OFF);  // velocity 0
    EXPECT_EQ(m[1].channel, 1);
    EXPECT_EQ(m[1].bytes[0], 0x90);  // as on the wire
    EXPECT_EQ(m[2].status, OF_MIDI_CONTROL_CHANGE);
    EXPECT_EQ(m[2].control, 74);
    EXPECT_EQ(m[2].value, 127);
    EXPECT_EQ(m[3].status, OF_MIDI_PROGRAM_CHANGE);
    EXPECT_EQ(m[3].value, 5);
    EXPECT_EQ(m[4].value, 0);
    EXPECT_EQ(m[5].value, 8192);
    EXPECT_EQ(m[6].value, 16383);
    EXPECT_EQ(m[6].status, OF_MIDI_PITCH_BEND);
    EXPECT_EQ(m[7].status, OF_MIDI_SYSEX);
    EXPECT_EQ(m[7].bytes, sysex);
    for (const auto& msg : m) EXPECT_GE(msg.deltatime, 0.0);
    // Every listener call happens on this thread, the one that ran the frame.
    for (const auto& id : seen->threads) EXPECT_EQ(id, std::this_thread::get_id());
  }
  // These are removed here because seenA and seenB are destroyed before a and b.
  a.onMessage -= Poco::delegate(&seenA, &Seen::on);
  b.onMessage -= Poco::delegate(&seenB, &Seen::on);
}

TEST(Midi, OnTheMidiThreadAMessageArrivesAsItIsSent) {
  ofMidiOut out;
  ofMidiIn in;
  ASSERT_TRUE(out.openPort(ofMidiLoopback()));
  ASSERT_TRUE(in.openPort(ofMidiLoopback()));
  // With this set, the listener runs on the sending thread inside the send call, so the message is
  // already recorded when join returns.
  in.setDeliverOnMidiThread(true);
  Seen seen;
  in.onMessage += Poco::delegate(&seen, &Seen::on);
  std::thread sender([&] { out.sendNoteOn(2, 64, 1); });
  // This is read before join, because a joined thread reports a default id.
  const std::thread::id senderId = sender.get_id();
  sender.join();
  ASSERT_EQ(seen.messages.size(), 1u);
  EXPECT_EQ(seen.threads[0], senderId);
  frame();  // and not a second time at the frame
  EXPECT_EQ(seen.messages.size(), 1u);
  in.onMessage -= Poco::delegate(&seen, &Seen::on);
}

TEST(Midi, BadMessagesAreOneErrorEachAndNothingArrives) {
  ofMidiOut out;
  ofMidiIn in;
  ASSERT_TRUE(out.openPort(ofMidiLoopback()));
  ASSERT_TRUE(in.openPort(ofMidiLoopback()));
  Seen seen;
  in.onMessage += Poco::delegate(&seen, &Seen::on);
  // One byte over the 1 MB that the first test sends successfully.
  std::vector<unsigned char> hugeSysex(1024 * 1024 + 1, 0x01);
  hugeSysex.front() = 0xF0;
  hugeSysex.back() = 0xF7;
  const struct {
    const char* name;
    std::function<bool()> send;
  } cases[] = {
      {"empty", [&] { return out.sendMessage({}); }},
      {"running status",
       [&] {
         // There is no status byte first; the message leans on running status, which send refuses.
         return out.sendMessage({60, 100});
       }},
      {"note on too short",
       [&] {
         // A note on needs two data bytes.
         return out.sendMessage({0x90, 60});
       }},
      {"program change too long",
       [&] {
         // A program change takes one data byte only.
         return out.sendMessage({0xC0, 1, 2});
       }},
      {"status inside data",
       [&] {
         // A byte with its high bit set stands where data is expected.
         return out.sendMessage({0x90, 0x90, 1});
       }},
      {"unterminated SysEx",
       [&] {
         // It opens with 0xF0 but never reaches 0xF7.
         return out.sendMessage({0xF0, 1, 2});
       }},
      {"SysEx over 1 MB", [&] { return out.sendMessage(hugeSysex); }},
      {"channel 0", [&] { return out.sendNoteOn(0, 60, 1); }},
      {"channel 17", [&] { return out.sendControlChange(17, 1, 1); }},
      {"pitch 128", [&] { return out.sendNoteOff(1, 128); }},
      {"bend 16384", [&] { return out.sendPitchBend(1, 16384); }},
      {"bend -1", [&] { return out.sendPitchBend(1, -1); }},
  };
  for (const auto& c : cases) {
    bool ok = true;
    const std::string log = captureLog([&] { ok = c.send(); });
    EXPECT_FALSE(ok) << c.name;
    // Exactly one error line is expected, which catches both a silent refusal and a doubled
    // report.
    EXPECT_EQ(countLines(log, "OF_ERROR"), 1) << c.name << ": " << log;
  }
  // Even after a frame, none of the refused messages reaches the input.
  frame();
  EXPECT_TRUE(seen.messages.empty());
  in.onMessage -= Poco::delegate(&seen, &Seen::on);

  // An output that was never opened still answers a send with one error line.
  ofMidiOut closed;
  EXPECT_EQ(countLines(captureLog([&] { closed.sendNoteOn(1, 1, 1); }), "OF_ERROR"), 1);
}

TEST(Midi, TheSystemPorts) {
  // Without access to the ALSA sequencer device there are no system ports to list or open.
  if (access("/dev/snd/seq", R_OK | W_OK) != 0) {
    // No sequencer: nothing listed, and opening says why in one line, with nothing from RtMidi.
    EXPECT_TRUE(ofMidiIn::listPorts().empty());
    EXPECT_TRUE(ofMidiOut::listPorts().empty());
    ofMidiIn in;
    ofMidiOut out;
    const struct {
      const char* name;
      std::function<bool()> open;
    } cases[] = {
        {"in by index", [&] { return in.openPort(0u); }},
        {"in virtual", [&] { return in.openVirtualPort("test"); }},
        {"out by name", [&] { return out.openPort("Midi Through Port-0"); }},
        {"out virtual", [&] { return out.openVirtualPort("test"); }},
    };
    for (const auto& c : cases) {
      bool ok = true;
      // Stderr is captured apart from the stdout log, so anything printed straight to stderr fails
      // the check.
      testing::internal::CaptureStderr();
      const std::string log = captureLog([&] { ok = c.open(); });
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
      EXPECT_FALSE(ok) << c.name;
      EXPECT_EQ(countLines(log, "OF_ERROR"), 1) << c.name << ": " << log;
    }
    EXPECT_FALSE(in.isOpen());
    GTEST_SKIP() << "no /dev/snd/seq: the system's MIDI ports are not tried here";
  }
  // With a sequencer: a virtual output is a port an input opens, and a note goes through.
  ofMidiOut out;
  ASSERT_TRUE(out.openVirtualPort("toolkit test"));
  // A port's index is its position in this list, so the match's offset is what openPort takes
  // below.
  std::vector<std::string> ports = ofMidiIn::listPorts();
  auto it = std::find_if(ports.begin(), ports.end(), [](const std::string& p) {
    return p.find("toolkit test") != std::string::npos;
  });
  ASSERT_NE(it, ports.end());
  ofMidiIn in;
  ASSERT_TRUE(in.openPort(static_cast<unsigned>(it - ports.begin())));
  Seen seen;
  in.onMessage += Poco::delegate(&seen, &Seen::on);
  // Each poll sends another note and runs a frame, so a note sent before the connection carries is
  // followed by more. waitFor gives up after its default 20 seconds.
  ASSERT_TRUE(waitFor([&] {
    out.sendNoteOn(1, 60, 90);
    frame();
    return !seen.messages.empty();
  }));
  EXPECT_EQ(seen.messages[0].pitch, 60);
  in.onMessage -= Poco::delegate(&seen, &Seen::on);
}

TEST(Midi, ControllersSetBoundParametersAcrossTheirRange) {
  ofMidiOut out;
  ofMidiIn in;
  ASSERT_TRUE(out.openPort(ofMidiLoopback()));
  ASSERT_TRUE(in.openPort(ofMidiLoopback()));
  // Ranges run from 20 to 2000 and from -10 to 10, which the controller extremes below hit
  // exactly.
  ofParameter<float> cutoff{"cutoff", 100, 20, 2000};
  ofParameter<int> steps{"steps", 0, -10, 10};
  ofParameter<bool> on{"on", false};
  // The arguments are the parameter, the channel from 1 to 16 and the controller number.
  ofMidiBind(cutoff, 2, 74);
  ofMidiBind(steps, 2, 75);
  ofMidiBind(on, 16, 0);
  // A value of 127 maps to the top of the range and 0 to the bottom. For the bool, 64 gives true
  // and 63 gives false.
  out.sendControlChange(2, 74, 127);
  out.sendControlChange(2, 75, 0);
  out.sendControlChange(16, 0, 64);
  // Had this reached cutoff, the value 0 would have pulled it down to 20.
  out.sendControlChange(3, 74, 0);  // another channel: not bound
  frame();
  EXPECT_FLOAT_EQ(cutoff, 2000);
  EXPECT_EQ(steps, -10);
  EXPECT_TRUE(on);
  out.sendControlChange(2, 74, 0);
  // Here -10 + 20 × 64/127 ≈ 0.08, which rounds to 0.
  out.sendControlChange(2, 75, 64);
  out.sendControlChange(16, 0, 63);
  frame();
  EXPECT_FLOAT_EQ(cutoff, 20);
  EXPECT_EQ(steps, 0);  // 64/127 of -10..10, rounded
  EXPECT_FALSE(on);

  // Learning binds the next controller that moves, and sets the parameter from it.
  ofMidiLearn(cutoff);
  EXPECT_TRUE(ofMidiIsLearning());
  out.sendNoteOn(1, 60, 1);  // not a controller: still learning
  frame();
  EXPECT_TRUE(ofMidiIsLearning());
  // Channel 9, controller 10, at full value.
  out.sendControlChange(9, 10, 127);
  frame();
  EXPECT_FALSE(ofMidiIsLearning());
  int channel = 0, cc = 0;
  ASSERT_TRUE(ofMidiGetBinding(cutoff, channel, cc));
  EXPECT_EQ(channel, 9);
  EXPECT_EQ(cc, 10);
  // The learned controller's value of 127 is applied at once, taking cutoff to its maximum.
  EXPECT_FLOAT_EQ(cutoff, 2000);

  ofParameterGroup group{"g"};
  group.add(cutoff);
  // Three refusals: a group instead of a single parameter, channel 0, and controller 128, which
  // lies past 127.
  const std::string log = captureLog([&] {
    ofMidiBind(group, 1, 1);
    ofMidiBind(cutoff, 0, 1);
    ofMidiBind(cutoff, 1, 128);
  });
  EXPECT_EQ(countLines(log, "OF_ERROR"), 3) << log;
  ASSERT_TRUE(ofMidiGetBinding(cutoff, channel, cc));
  EXPECT_EQ(channel, 9);  // unchanged by the refusals
  // All three are unbound so that no binding carries over to the next test.
  for (auto* p : std::initializer_list<ofAbstractParameter*>{&cutoff, &steps, &on})
    ofMidiUnbind(*p);
}

TEST(Midi, BindingsAreSavedAndLoadedWithTheGroupsSettingsFile) {
  ofParameter<float> speed{"speed", 1, 0, 10};
  ofParameter<int> count{"count", 3, 0, 100};
  ofParameterGroup inner{"inner"};
  inner.add(count);
  ofParameterGroup group{"sketch"};
  group.add(speed, inner);
  // The inner parameter is bound too, so the saved file must carry bindings from a nested group.
  ofMidiBind(speed, 1, 7);
  ofMidiBind(count, 4, 20);
  // mkdtemp replaces the Xs in place, so dir then holds the name of the directory it created.
  char dir[] = "/tmp/midi-bind-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/settings.json";
  ASSERT_TRUE(group.save(path));
  ofMidiUnbind(speed);
  ofMidiUnbind(count);

  int channel = 0, cc = 0;
  EXPECT_FALSE(ofMidiGetBinding(count, channel, cc));
  // Loading a file that save wrote logs nothing at all.
  std::string log = captureLog([&] { EXPECT_TRUE(group.load(path)); });
  EXPECT_EQ(log, "");
  ASSERT_TRUE(ofMidiGetBinding(speed, channel, cc));
  // Channel times 1000 plus controller puts both values in one comparison: channel 1 and
  // controller 7 give 1007.
  EXPECT_EQ(channel * 1000 + cc, 1007);
  ASSERT_TRUE(ofMidiGetBinding(count, channel, cc));
  EXPECT_EQ(channel * 1000 + cc, 4020);

  // A binding naming no parameter is skipped with one warning; the rest still load.
  ofMidiUnbind(speed);
  ofMidiUnbind(count);
  {
    // The file is written by hand: an empty value object for the group and a bindings array whose
    // first entry names no parameter. The scope closes the stream before load reads the file.
    std::ofstream f(path);
    f << R"({"sketch": {}, "midi bindings": [{"parameter": "gone", "channel": 1, "cc": 1},)"
      << R"( {"parameter": "speed", "channel": 2, "cc": 3}]})";
  }
  log = captureLog([&] { EXPECT_TRUE(group.load(path)); });
  EXPECT_EQ(countLines(log, "OF_WARNING"), 1) << log;
  ASSERT_TRUE(ofMidiGetBinding(speed, channel, cc));
  EXPECT_EQ(channel * 1000 + cc, 2003);
  ofMidiUnbind(speed);
  // The file goes first, since rmdir removes only an empty directory.
  std::remove(path.c_str());
  rmdir(dir);
}

}  // namespace
