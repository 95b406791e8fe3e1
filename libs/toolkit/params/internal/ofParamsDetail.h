#pragma once

// What layers above call in the parameters' insides; not installed.
//
// ofParameter.cpp keeps every ofParameterGroup made, for the live host: it saves the groups
// an app declared before its code is swapped and gives the values to the new app's groups of
// the same name.

#include <cstdint>
#include <vector>

class ofParameterGroup;  // ofParameter.h, which callers include

// A count of the groups made so far: groups made later have a higher mark.
uint64_t ofParameterGroupMark();
// The groups made since @p mark whose lists are still alive, oldest first (copies share
// their lists with the originals).
std::vector<ofParameterGroup> ofParameterGroupsSince(uint64_t mark);
