#pragma once

/// @file
/// The OSC receiver's decoding of one packet; not installed. The fuzz target and the tests
/// reach it here.

#include <cstddef>
#include <vector>

#include "ofOsc.h"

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
