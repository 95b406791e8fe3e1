// The sound stream: the sketch's own output and input, through the mixer's device.

#include "ofSoundStream.h"

#include <mutex>

#include "ofSoundDetail.h"
#include "ofUtils.h"

using namespace ofSoundDetail;

bool ofSoundStreamSetup(int nOutputChannels, int nInputChannels, ofBaseSoundHandler* app,
                        int sampleRate, int bufferSize, int nBuffers) {
  // Each side may be 0 to 32 channels, but not both 0: 2 out and 0 in passes, 0 and 0 is rejected.
  const bool channelsOk = nOutputChannels >= 0 && nOutputChannels <= 32 && nInputChannels >= 0 &&
                          nInputChannels <= 32 && nOutputChannels + nInputChannels > 0;
  if (!channelsOk || sampleRate < 8000 || sampleRate > 192000 || bufferSize < 16 ||
      bufferSize > 8192 || nBuffers < 1 || nBuffers > 16) {
    ofLog(OF_LOG_ERROR,
          "ofSoundStreamSetup: %d out, %d in, %d Hz, %d frames, %d buffers is out of range "
          "(0 to 32 channels each and not both 0, 8000 to 192000 Hz, 16 to 8192 frames, 1 to "
          "16 buffers); no stream",
          nOutputChannels, nInputChannels, sampleRate, bufferSize, nBuffers);
    return false;
  }
  Mixer& m = mixer();
  DeviceSettings s;
  s.outChannels = nOutputChannels;
  s.inChannels = nInputChannels;
  s.rate = sampleRate;
  s.bufferSize = bufferSize;
  s.nBuffers = nBuffers;
  m.app = app;
  m.streamRunning = true;
  m.streamSetUp = true;
  m.threwOnce = false;
  if (m.capturing) m.heard = true;
  // On failure the stream state set above is undone, so later calls see no stream and the app is
  // no longer called.
  if (!openDevice(m, s)) {
    ofLog(OF_LOG_ERROR, "ofSoundStreamSetup: no device takes these settings; no stream");
    m.streamSetUp = false;
    m.app = nullptr;
    m.streamRunning = false;
    return false;
  }
  return true;
}

// Takes effect only after a successful setup; before one, or after close, the stream stays
// stopped.
void ofSoundStreamStart() { mixer().streamRunning = mixer().streamSetUp; }
void ofSoundStreamStop() { mixer().streamRunning = false; }

void ofSoundStreamClose() {
  Mixer& m = mixer();
  if (!m.streamSetUp) return;
  m.streamRunning = false;
  m.app = nullptr;
  m.streamSetUp = false;
  bool players;
  {
    // The voice list is read under voiceLock, the lock that guards it.
    std::lock_guard<std::mutex> lock(m.voiceLock);
    players = !m.voices.empty();
  }
  // With voices left, the device reopens with default settings so players keep sounding; with
  // none, it is closed and released.
  if (players)
    openDevice(m, DeviceSettings());
  else if (m.device) {
    m.device->close();
    m.device.reset();
  }
}

void ofSoundStreamListDevices() { listSystemDevices(); }

void ofSoundStreamSetDevice(int deviceId) { mixer().chosenDevice = deviceId; }
// 0 whenever no stream is set up, even while players have a device open.
int ofSoundStreamGetSampleRate() { return mixer().streamSetUp ? mixer().settings.rate : 0; }
int ofSoundStreamGetBufferSize() { return mixer().streamSetUp ? mixer().settings.bufferSize : 0; }
