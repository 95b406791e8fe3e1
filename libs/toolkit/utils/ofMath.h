#pragma once

/// @file
/// Random numbers and the small arithmetic a sketch reaches for.

/// Seeds the standard generator (`std::srand`) with the system's millisecond tick count.
/// ofRunApp calls it once before setup, so every run draws a different sequence.
void ofSeedRandom();
/// Seeds the standard generator with @p val: the same seed gives the same sequence of
/// ofRandom values, for a run that can be replayed.
void ofSeedRandom(int val);

/// A random value between 0 and @p max, uniformly distributed, drawn from `std::rand`
/// (the generator ofSeedRandom seeds). A negative @p max gives values between @p max and 0.
float ofRandom(float max);
/// A random value between @p min and @p max, uniformly distributed, drawn from `std::rand`.
/// The order of the bounds does not matter; equal bounds return that value.
float ofRandom(float min, float max);

/// Maps @p value from the range [@p inputMin, @p inputMax] linearly onto
/// [@p outputMin, @p outputMax]; values outside the input range map outside the output
/// range unless @p clamp is true. Either range may run downwards. An empty input range
/// (@p inputMin == @p inputMax) has no slope: the result is @p outputMin.
float ofMap(float value, float inputMin, float inputMax, float outputMin, float outputMax,
            bool clamp = false);

/// @p value limited to [@p min, @p max]. With @p min above @p max the result is @p min for
/// values below @p min and @p max otherwise.
float ofClamp(float value, float min, float max);

/// The point at fraction @p amt of the way from @p start to @p stop: @p start at 0,
/// @p stop at 1, and beyond them for @p amt outside [0, 1].
float ofLerp(float start, float stop, float amt);

/// Distance between the points (@p x1, @p y1) and (@p x2, @p y2), without overflow for large
/// coordinates.
float ofDist(float x1, float y1, float x2, float y2);
