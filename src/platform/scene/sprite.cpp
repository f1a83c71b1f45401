/*
 * Builds sprites that cover a whole texture and turns a sprite's pixel rect into texture
 * coordinates.
 */
#include "platform/scene/sprite.hpp"

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit, const Vector4& border) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->rect = {0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  // size() divides by this, so zero or less becomes 100.
  s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  s->border = border;
  s->name = texture->name;
  s->texture = std::move(texture);
  return s;
}

Vector4 Sprite::uvRect() const {
  if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // On a 256-pixel-wide texture, x 64 and width 128 give u from 0.25 to 0.75.
  return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
}
