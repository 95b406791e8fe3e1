#pragma once

// What the window and the recording layer call in the sound layer; not installed.

// After the frame's update (and its event): the level and spectrum move on
// to this frame's samples. While capturing, the frame's samples are rendered
// here, on the drawing thread, driven by the stepped clock.
void ofSoundFrameUpdated();

// Recording: from now on the mixer is driven per frame at `fps` instead of
// by the device, from the first sample of the stream. False when no sound
// is playing or set up (nothing to capture).
bool ofSoundCaptureBegin(int fps);
// The samples of the last frame rendered by ofSoundFrameUpdated: `frames`
// a channel, interleaved; null when not capturing.
const float* ofSoundCapturedFrame(int& frames, int& channels, int& rate);
// Back to the device's clock.
void ofSoundCaptureEnd();
// Whether anything made sound (a stream, a played voice) since capture began:
// a recording of a silent sketch gets no sound track.
bool ofSoundCaptureHeard();
