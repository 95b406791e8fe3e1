#include "ofMath.h"

#include <cstdlib>

#include "ofPlatform.h"

void ofSeedRandom() { std::srand(ofPlatformTickCount()); }

void ofSeedRandom(int val) { std::srand(static_cast<unsigned>(val)); }
