/*
 * Converts ofColor between RGB channels and hue, saturation and brightness on a 0-256 hue wheel,
 * unpacks 0xRRGGBB integers, and blends colours. fromHsb and getHue use the same six sectors, so
 * they invert each other; lerp builds on getLerped.
 */
#include <algorithm>
#include <cmath>

#include "ofTypes.h"

// Hue runs 0-256 around the wheel in six sectors of 256/6: red, yellow, green, cyan, blue,
// magenta.
static constexpr float kHueRange = 256.0f;

ofColor ofColor::fromHsb(float hue, float saturation, float brightness, float alpha) {
  // A non-finite hue becomes red (0); fmod keeps the sign, so -10 wraps to 246.
  float h = std::isfinite(hue) ? std::fmod(hue, kHueRange) : 0.0f;
  if (h < 0.0f) h += kHueRange;
  const float s = clampChannel(saturation) / 255.0f;
  const float v = clampChannel(brightness);
  if (s == 0.0f) return ofColor(v, v, v, alpha);

  const float sector = h * 6.0f / kHueRange;
  // Caps the sector at 5 in case float rounding of a hue just under 256 gives 6.
  const int i = std::min(5, static_cast<int>(sector));
  const float f = sector - static_cast<float>(i);
  const float p = v * (1.0f - s);
  // Hue 64, full saturation and brightness: sector 1.5, i 1, f 0.5, q 127.5, p 0, giving (127.5,
  // 255, 0).
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (i) {
    case 0:
      return ofColor(v, t, p, alpha);
    case 1:
      return ofColor(q, v, p, alpha);
    case 2:
      return ofColor(p, v, t, alpha);
    case 3:
      return ofColor(p, q, v, alpha);
    case 4:
      return ofColor(t, p, v, alpha);
    default:
      return ofColor(v, p, q, alpha);
  }
}

ofColor ofColor::fromHex(int hexColor, float alpha) {
  // Only the low 24 bits are read; anything above is masked off.
  return ofColor(static_cast<float>((hexColor >> 16) & 0xFF),
                 static_cast<float>((hexColor >> 8) & 0xFF), static_cast<float>(hexColor & 0xFF),
                 alpha);
}

float ofColor::getHue() const {
  const float mx = std::max({r, g, b});
  const float delta = mx - std::min({r, g, b});
  // Greys have no hue and report 0.
  if (delta <= 0.0f) return 0.0f;
  float sector;
  if (mx == r) {
    sector = (g - b) / delta;
  } else if (mx == g) {
    sector = 2.0f + (b - r) / delta;
  } else {
    sector = 4.0f + (r - g) / delta;
  }
  // Red-dominant colours with more blue than green give a negative sector; adding 6 puts them at
  // the magenta end.
  if (sector < 0.0f) sector += 6.0f;
  const float hue = sector * kHueRange / 6.0f;
  // Just below red's 256 rounds up in float; it is red again.
  return hue >= kHueRange ? 0.0f : hue;
}

float ofColor::getSaturation() const {
  const float mx = std::max({r, g, b});
  // Black reports 0, which also avoids dividing by zero.
  if (mx <= 0.0f) return 0.0f;
  return (mx - std::min({r, g, b})) / mx * 255.0f;
}

float ofColor::getBrightness() const { return std::max({r, g, b}); }

ofColor ofColor::getLerped(const ofColor& target, float amount) const {
  // Clamps amount to [0, 1]; a NaN amount fails the first test and leaves the colour unchanged.
  const float t = amount > 0.0f ? (amount < 1.0f ? amount : 1.0f) : 0.0f;
  return ofColor(r + (target.r - r) * t, g + (target.g - g) * t, b + (target.b - b) * t,
                 a + (target.a - a) * t);
}

ofColor& ofColor::lerp(const ofColor& target, float amount) {
  *this = getLerped(target, amount);
  return *this;
}
