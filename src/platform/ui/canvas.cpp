#include "platform/ui/canvas.hpp"

#include <cmath>

#include "platform/scene/camera.hpp"

float Canvas::scaleFactor() const {
  float w = static_cast<float>(Screen::width) / referenceResolution.x;
  float h = static_cast<float>(Screen::height) / referenceResolution.y;
  if (w <= 0.0f || h <= 0.0f) return 1.0f;
  float m = Mathf::Clamp01(matchWidthOrHeight);
  return std::exp(std::log(w) * (1.0f - m) + std::log(h) * m);
}

UIRect Canvas::rect() const {
  float s = scaleFactor();
  return {Vector2(0.0f), Vector2(static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s)};
}
