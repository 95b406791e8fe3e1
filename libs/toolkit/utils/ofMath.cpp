#include "ofMath.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "ofConstants.h"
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

float ofRandomGaussian() {
  // Box-Muller without keeping the second value, so a seed replays the sequence exactly.
  // u1 is in (0, 1], so its logarithm is finite.
  const double u1 =
      (static_cast<double>(std::rand()) + 1.0) / (static_cast<double>(RAND_MAX) + 1.0);
  const double u2 = static_cast<double>(std::rand()) / (static_cast<double>(RAND_MAX) + 1.0);
  return static_cast<float>(std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * PI * u2));
}

float ofDegToRad(float degrees) { return static_cast<float>(degrees * DEG_TO_RAD); }
float ofRadToDeg(float radians) { return static_cast<float>(radians * RAD_TO_DEG); }

// ---- noise -----------------------------------------------------------------
// Perlin's improved noise (2002): gradients at the integer lattice, blended with the quintic
// fade 6t^5 - 15t^4 + 10t^3. The lattice hash is an integer mix of the coordinates (the
// "lowbias32" finaliser) instead of Perlin's 256-entry permutation, which repeats every 256
// units. All arithmetic is in double and the hash in fixed-width integers, so every machine
// gives the same values.

namespace {

uint32_t mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

uint32_t latticeHash(int64_t ix, int64_t iy, int64_t iz) {
  uint32_t h = mix(static_cast<uint32_t>(ix) ^ 0x9e3779b9U);
  h = mix(h ^ static_cast<uint32_t>(iy) ^ 0x85ebca6bU);
  return mix(h ^ static_cast<uint32_t>(iz) ^ 0xc2b2ae35U);
}

double fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }
double lerpd(double a, double b, double t) { return a + (b - a) * t; }

// Gradients of Perlin's 3-D set: the twelve edges of a cube (16 cases, four repeated).
double grad3(uint32_t h, double x, double y, double z) {
  switch (h & 15) {
    case 0:
    case 12:
      return x + y;
    case 1:
    case 13:
      return -x + y;
    case 2:
      return x - y;
    case 3:
      return -x - y;
    case 4:
      return x + z;
    case 5:
      return -x + z;
    case 6:
      return x - z;
    case 7:
      return -x - z;
    case 8:
      return y + z;
    case 9:
    case 14:
      return -y + z;
    case 10:
      return y - z;
    default:
      return -y - z;
  }
}

// Eight unit directions in the plane, 45 degrees apart.
double grad2(uint32_t h, double x, double y) {
  constexpr double d = 0.70710678118654752440;
  switch (h & 7) {
    case 0:
      return x;
    case 1:
      return -x;
    case 2:
      return y;
    case 3:
      return -y;
    case 4:
      return d * (x + y);
    case 5:
      return d * (-x + y);
    case 6:
      return d * (x - y);
    default:
      return d * (-x - y);
  }
}

// Slopes spread over [-1, 1] along a line.
double grad1(uint32_t h, double x) { return (static_cast<double>(h & 15) / 7.5 - 1.0) * x; }

bool finite(double v) { return std::isfinite(v); }

// The hash reads 32 bits of each lattice coordinate; fmod keeps them (exactly) and keeps the
// conversion defined for coordinates beyond 64 bits.
int64_t lattice(double floored) { return static_cast<int64_t>(std::fmod(floored, 4294967296.0)); }

double clampSigned(double v) { return v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v); }

double noise1(double x) {
  if (!finite(x)) return 0.0;
  const double fx = std::floor(x);
  const int64_t ix = lattice(fx);
  const double t = x - fx;
  const double v =
      lerpd(grad1(latticeHash(ix, 0, 0), t), grad1(latticeHash(ix + 1, 0, 0), t - 1.0), fade(t));
  // The largest value along a line is 1/2 (both slopes steepest, half way between).
  return clampSigned(v * 2.0);
}

double noise2(double x, double y) {
  if (!finite(x) || !finite(y)) return 0.0;
  const double fx = std::floor(x), fy = std::floor(y);
  const int64_t ix = lattice(fx);
  const int64_t iy = lattice(fy);
  const double tx = x - fx, ty = y - fy;
  const double u = fade(tx), v = fade(ty);
  const double n00 = grad2(latticeHash(ix, iy, 0), tx, ty);
  const double n10 = grad2(latticeHash(ix + 1, iy, 0), tx - 1.0, ty);
  const double n01 = grad2(latticeHash(ix, iy + 1, 0), tx, ty - 1.0);
  const double n11 = grad2(latticeHash(ix + 1, iy + 1, 0), tx - 1.0, ty - 1.0);
  // With unit gradients the largest value in the plane is sqrt(1/2).
  return clampSigned(lerpd(lerpd(n00, n10, u), lerpd(n01, n11, u), v) * 1.41421356237309504880);
}

double noise3(double x, double y, double z) {
  if (!finite(x) || !finite(y) || !finite(z)) return 0.0;
  const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  const int64_t ix = lattice(fx);
  const int64_t iy = lattice(fy);
  const int64_t iz = lattice(fz);
  const double tx = x - fx, ty = y - fy, tz = z - fz;
  const double u = fade(tx), v = fade(ty), w = fade(tz);
  auto corner = [&](int dx, int dy, int dz) {
    return grad3(latticeHash(ix + dx, iy + dy, iz + dz), tx - dx, ty - dy, tz - dz);
  };
  const double x00 = lerpd(corner(0, 0, 0), corner(1, 0, 0), u);
  const double x10 = lerpd(corner(0, 1, 0), corner(1, 1, 0), u);
  const double x01 = lerpd(corner(0, 0, 1), corner(1, 0, 1), u);
  const double x11 = lerpd(corner(0, 1, 1), corner(1, 1, 1), u);
  return clampSigned(lerpd(lerpd(x00, x10, v), lerpd(x01, x11, v), w));
}

}  // namespace

float ofSignedNoise(float x) { return static_cast<float>(noise1(x)); }
float ofSignedNoise(float x, float y) { return static_cast<float>(noise2(x, y)); }
float ofSignedNoise(float x, float y, float z) { return static_cast<float>(noise3(x, y, z)); }
float ofNoise(float x) { return static_cast<float>((noise1(x) + 1.0) * 0.5); }
float ofNoise(float x, float y) { return static_cast<float>((noise2(x, y) + 1.0) * 0.5); }
float ofNoise(float x, float y, float z) {
  return static_cast<float>((noise3(x, y, z) + 1.0) * 0.5);
}
