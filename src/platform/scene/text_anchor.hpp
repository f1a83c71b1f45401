#pragma once
#include <cstdint>

/// Where text sits in its box (UI labels) or around its origin (world labels).
enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

/// Horizontal position of an anchor: 0 left, 0.5 centre, 1 right.
inline float AnchorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
/// Vertical position of an anchor: 0 bottom, 0.5 middle, 1 top.
inline float AnchorY(TextAnchor a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }
