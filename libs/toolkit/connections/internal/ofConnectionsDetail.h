#pragma once

/// @file
/// The connections layer's insides: the OSC receiver's decoding and the MIDI parser, which
/// the fuzz target, the tests and the bindings reach; not installed.

#include <cstddef>
#include <vector>

class ofOscMessage;
struct ofMidiMessage;

/// Bundles nested deeper than this are refused whole.
constexpr int ofOscMaxBundleDepth = 32;

/// Checks one packet (a message or a bundle) from end to end, then decodes every message in
/// it, in order, into @p out. A malformed packet adds nothing and returns why, in a few
/// words; a good one returns null.
const char* ofOscDecodePacket(const unsigned char* data, std::size_t size,
                              std::vector<ofOscMessage>& out);

/// The packet liblo would send for @p message (for checks that decoding gives back what was
/// sent).
std::vector<unsigned char> ofOscEncodeMessage(const ofOscMessage& message);

/// Checks one whole message and reads it into @p out; null when it is good, else why not in a
/// few words (and @p out untouched).
const char* ofMidiParse(const unsigned char* data, std::size_t size, ofMidiMessage& out);

namespace ofConnectionsDetail {
/// Sets the parameters bound to what @p message controls, or binds the one being learnt. On
/// the drawing thread.
void applyBindings(const ofMidiMessage& message);
}  // namespace ofConnectionsDetail
