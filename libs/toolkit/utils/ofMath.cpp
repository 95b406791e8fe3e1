#include "ofMath.h"

#include <cmath>
#include <cstdlib>

#include "ofPlatform.h"

void ofSeedRandom() { std::srand(ofPlatformTickCount()); }

void ofSeedRandom(int val) { std::srand(static_cast<unsigned>(val)); }

float ofRandom(float max) { return ofRandom(0.0f, max); }

float ofRandom(float min, float max) {
  // In double, so that every one of rand's values gets a distinct fraction below 1.
  const double unit = static_cast<double>(std::rand()) / (static_cast<double>(RAND_MAX) + 1.0);
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

float ofMap(float value, float inputMin, float inputMax, float outputMin, float outputMax,
            bool clamp) {
  if (inputMin == inputMax) return outputMin;
  float out = (value - inputMin) / (inputMax - inputMin) * (outputMax - outputMin) + outputMin;
  if (clamp) {
    if (outputMin < outputMax) {
      out = ofClamp(out, outputMin, outputMax);
    } else {
      out = ofClamp(out, outputMax, outputMin);
    }
  }
  return out;
}

float ofClamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float ofLerp(float start, float stop, float amt) { return start + (stop - start) * amt; }

float ofDist(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }
