/*
 * Simulates colour-vision deficiencies and measures how far apart two colours look. Both paths
 * first undo the sRGB transfer curve: Simulate applies a 3x3 matrix and encodes the result again,
 * while Difference goes on to L*a*b* and takes the straight-line distance.
 */
#include "platform/core/colour_vision.hpp"

#include <algorithm>
#include <cmath>

namespace {
float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToSrgb(float c) {
  // The matrices can leave the 0..1 range: full green gives a protanopia red of 1.052583, which
  // becomes 1.
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

using Matrix = float[3][3];
// Rows give the output red, green and blue. Each row of the three matrices sums to 1 within
// rounding, so greys stay grey.
const Matrix kDeuteranopia = {{0.367322f, 0.860646f, -0.227968f},
                              {0.280085f, 0.672501f, 0.047413f},
                              {-0.011820f, 0.042940f, 0.968881f}};
const Matrix kProtanopia = {{0.152286f, 1.052583f, -0.204868f},
                            {0.114503f, 0.786281f, 0.099216f},
                            {-0.003882f, -0.048116f, 1.051998f}};
const Matrix kTritanopia = {{1.255528f, -0.076749f, -0.178779f},
                            {-0.078411f, 0.930809f, 0.147602f},
                            {0.004733f, 0.691367f, 0.303900f}};

Vector3 Lab(const Color& c) {
  const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
  // sRGB primaries to XYZ, relative to the D65 white.
  const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  // The straight piece near zero replaces the cube root's infinite slope there. Black gives
  // 16/116, which makes its lightness 0; white gives 1, so 100.
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  const float fx = f(x), fy = f(y), fz = f(z);
  return Vector3(116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz));
}
}  // namespace

const char* ColourVision::Name(Kind kind) {
  switch (kind) {
    case Kind::Deuteranopia: return "deuteranopia";
    case Kind::Protanopia: return "protanopia";
    case Kind::Tritanopia: return "tritanopia";
    default: return "normal";
  }
}

Color ColourVision::Simulate(const Color& c, Kind kind) {
  const Matrix* m = nullptr;
  switch (kind) {
    case Kind::Deuteranopia: m = &kDeuteranopia; break;
    case Kind::Protanopia: m = &kProtanopia; break;
    case Kind::Tritanopia: m = &kTritanopia; break;
    // Normal returns the input untouched, without the clamping and rounding of the round trip.
    default: return c;
  }
  const float in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
  float out[3];
  for (int i = 0; i < 3; ++i) out[i] = (*m)[i][0] * in[0] + (*m)[i][1] * in[1] + (*m)[i][2] * in[2];
  return Color(ToSrgb(out[0]), ToSrgb(out[1]), ToSrgb(out[2]), c.a);
}

float ColourVision::Difference(const Color& a, const Color& b) {
  const Vector3 d = Lab(a) - Lab(b);
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
