#pragma once
#include <memory>

#include "platform/scene/material.hpp"
#include "platform/scene/renderer.hpp"
#include "platform/scene/sprite.hpp"

/// A flat picture in the world, in the Transform's x-y plane, seen from -z like a quad
/// (the landing marker, outlines under the cannons, the countries' overview pictures).
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() : Renderer(Kind::Sprite) {}
  explicit SpriteRenderer(std::shared_ptr<Sprite> s) : Renderer(Kind::Sprite), sprite(std::move(s)) {}

  /// None draws a plain square of one world unit.
  std::shared_ptr<Sprite> sprite;
  /// Tint times the sprite's pixels.
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  /// Optional material whose colour also multiplies (its texture is not used).
  std::shared_ptr<Material> sharedMaterial;
};
