/*
 * Maps the two known property names onto material fields and onto a per-renderer colour override.
 * Unknown names are dropped on writing and give a default on reading, so callers need no check
 * first.
 */
#include "platform/scene/material.hpp"

namespace {
bool IsColor(std::string_view p) { return p == "_Color"; }
bool IsMainTex(std::string_view p) { return p == "_MainTex"; }
}  // namespace

void Material::SetColor(std::string_view property, const Color& c) {
  if (IsColor(property)) color = c;
}

Color Material::GetColor(std::string_view property) const { return IsColor(property) ? color : Color::white(); }

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture) {
  if (IsMainTex(property)) mainTexture = std::move(texture);
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view property) const {
  return IsMainTex(property) ? mainTexture : nullptr;
}

bool Material::HasProperty(std::string_view property) const { return IsColor(property) || IsMainTex(property); }

std::shared_ptr<Material> Material::Clone() const {
  // The copy has its own colour and settings but points at the same texture object, so editing the
  // texture's contents shows in both.
  auto m = std::make_shared<Material>(*this);
  m->name = name + " (Instance)";
  return m;
}

void MaterialPropertyBlock::SetColor(std::string_view property, const Color& c) {
  if (!IsColor(property)) return;
  color_ = c;
  hasColor_ = true;
}

Color MaterialPropertyBlock::GetColor(std::string_view property, const Color& fallback) const {
  // The flag decides, not the colour: Clear leaves the old value in color_, and it must not be
  // returned after that.
  return IsColor(property) && hasColor_ ? color_ : fallback;
}
