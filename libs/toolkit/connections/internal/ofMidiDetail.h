#pragma once

/// @file
/// The MIDI layer's insides, for its tests and the bindings; not installed.

#include <cstddef>

#include "ofMidi.h"

/// Checks one whole message and reads it into @p out; null when it is good, else why not in a
/// few words (and @p out untouched).
const char* ofMidiParse(const unsigned char* data, std::size_t size, ofMidiMessage& out);

namespace ofMidiDetail {
/// Sets the parameters bound to what @p message controls, or binds the one being learnt. On
/// the drawing thread.
void applyBindings(const ofMidiMessage& message);
}  // namespace ofMidiDetail
