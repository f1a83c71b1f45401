#pragma once
#include <memory>
#include <string>

#include "platform/assets/texture2d.hpp"
#include "platform/core/math.hpp"

/// A picture cut from a texture: used by sprite renderers and by UI images.
struct Sprite {
  std::shared_ptr<Texture2D> texture;
  /// The part of the texture in pixels: x, y from the bottom-left, then width and height.
  Vector4 rect{0.0f};
  /// Texture pixels per world unit (sprite renderers) or per canvas unit x 1 (UI images).
  float pixelsPerUnit = 100.0f;
  /// Nine-slice border in pixels (left, bottom, right, top) for sliced UI images.
  Vector4 border{0.0f};
  std::string name;

  /// A sprite covering the whole texture (nullptr texture gives nullptr).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100.0f,
                                        const Vector4& border = Vector4(0.0f));
  /// Size in world units.
  Vector2 size() const { return {rect.z / pixelsPerUnit, rect.w / pixelsPerUnit}; }
  /// Texture coordinates of the rect: (u0, v0, u1, v1).
  Vector4 uvRect() const;
};
