#pragma once

/// @file
/// Random numbers and the small arithmetic a sketch reaches for.

/// Seeds the standard generator (`std::srand`) with the system's millisecond tick count.
/// ofRunApp calls it once before setup, so every run draws a different sequence.
void ofSeedRandom();
/// Seeds the standard generator with @p val: the same seed gives the same sequence of
/// ofRandom and ofRandomGaussian values, for a run that can be replayed.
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

/// A normally distributed random value, mean 0 and standard deviation 1 (Box-Muller from two
/// draws of `std::rand`, so ofSeedRandom replays it along with ofRandom).
float ofRandomGaussian();

/// @p degrees in radians.
float ofDegToRad(float degrees);
/// @p radians in degrees.
float ofRadToDeg(float radians);

/// @name Noise
/// Smooth gradient noise (Perlin's improved noise, with a hashed lattice in place of the
/// 256-entry table, so it does not repeat within 2^32 units). Nearby inputs give nearby values;
/// one unit of input is about one hill. The same input gives the same value on every run and
/// machine; it is not affected by ofSeedRandom. A NaN or infinite input gives the middle value.
/// @{

/// Noise in [0, 1] along a line.
float ofNoise(float x);
/// Noise in [0, 1] over the plane.
float ofNoise(float x, float y);
/// Noise in [0, 1] in space (or over the plane in time, with @p z the time).
float ofNoise(float x, float y, float z);
/// Noise in [-1, 1] along a line; ofNoise(x) is (ofSignedNoise(x) + 1) / 2.
float ofSignedNoise(float x);
/// Noise in [-1, 1] over the plane.
float ofSignedNoise(float x, float y);
/// Noise in [-1, 1] in space.
float ofSignedNoise(float x, float y, float z);
/// @}
