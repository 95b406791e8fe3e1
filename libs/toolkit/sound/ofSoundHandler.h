#pragma once

/// @file
/// What the sound stream calls back; ofBaseApp is one, so a sketch overrides the same
/// handlers it always has.

/// Receives the sound stream's buffers (see ofSoundStreamSetup). Both handlers run on the
/// audio thread, not the drawing thread, and do nothing unless overridden.
class ofBaseSoundHandler {
 public:
  virtual ~ofBaseSoundHandler() {}
  /// Sound input, @p bufferSize frames of @p nChannels interleaved floats.
  virtual void audioReceived(float* /*input*/, int /*bufferSize*/, int /*nChannels*/) {}
  /// Sound output: fill @p output, @p bufferSize frames of @p nChannels interleaved floats in
  /// [-1, 1] (it arrives silent).
  virtual void audioRequested(float* /*output*/, int /*bufferSize*/, int /*nChannels*/) {}
};
