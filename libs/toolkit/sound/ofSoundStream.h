#pragma once

/// @file
/// The sound stream: the application's own output (synthesis) and input (microphone).

#include "ofSoundHandler.h"

/// Opens the sound device with @p nOutputChannels and @p nInputChannels and starts calling
/// @p app's audioRequested and audioReceived (the sketch's ofBaseApp, or any
/// ofBaseSoundHandler) (then the core events of the same names) with
/// buffers of @p bufferSize frames. Returns false, with one OF_ERROR line, when the settings
/// are out of range (channels 0 to 32 and not both 0, 8000 to 192000 Hz, 16 to 8192 frames,
/// 1 to 16 buffers) or no device takes them; the sketch goes on silent.
///
/// The device is chosen at start-up: `TOOLKIT_AUDIO=null` plays in real time and discards,
/// `TOOLKIT_AUDIO=wav:PATH` writes what would be played to a 32-bit float WAV file, and by
/// default the system's device is used, or the null one (after one OF_WARNING) when there is
/// none. `TOOLKIT_AUDIO_IN=PATH` feeds a sound file, looped, as the input.
///
/// The handlers run on the audio thread, not the drawing thread: they may compute and copy
/// into the sketch's own buffers, but must not draw, block, or take long (a late buffer is
/// heard as a click). Samples are interleaved floats in [-1, 1]; the device clamps anything
/// beyond, and NaN becomes silence. Sound players are mixed on top of audioRequested's output.
/// A stream set up while players are playing reopens the device with these settings.
bool ofSoundStreamSetup(int nOutputChannels, int nInputChannels, ofBaseSoundHandler* app,
                        int sampleRate = 44100, int bufferSize = 256, int nBuffers = 4);
/// Starts calling the app again after ofSoundStreamStop (setup starts it already).
void ofSoundStreamStart();
/// Stops calling the app's handlers; players go on playing.
void ofSoundStreamStop();
/// Stops the stream and forgets the app; players go on playing on a device of their own.
void ofSoundStreamClose();
/// Logs the system's sound devices, one OF_NOTICE line each, with the id to pass to
/// ofSoundStreamSetDevice.
void ofSoundStreamListDevices();
/// Chooses the system device for the next ofSoundStreamSetup (before it; -1 is the default).
void ofSoundStreamSetDevice(int deviceId);
/// The sample rate the device granted; 0 before a stream is set up.
int ofSoundStreamGetSampleRate();
/// The buffer size, in frames, the device granted; 0 before a stream is set up.
int ofSoundStreamGetBufferSize();
