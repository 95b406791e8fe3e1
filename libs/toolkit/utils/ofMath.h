#pragma once

// Seeds the standard generator (srand) with the system's millisecond tick count.
void ofSeedRandom();
void ofSeedRandom(int val);
