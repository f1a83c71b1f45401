#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/texture2d.hpp"
#include "platform/core/math.hpp"

/// Surface look shared by every renderer that points at it: a change shows everywhere at once.
/// Properties by name: "_Color" (colour) and "_MainTex" (texture); other names are ignored.
class Material {
 public:
  enum class Shading : uint8_t {
    Lit,    ///< Soft sun, sky light, shadows and the spot light.
    Unlit,  ///< Flat colour times texture (markers, lines, effects).
  };

  Material() = default;
  explicit Material(const Color& c, std::string n = {}) : name(std::move(n)), color(c) {}

  std::string name;
  /// "_Color": multiplies the texture; alpha below 1 only blends on a transparent material.
  Color color = Color::white();
  /// "_MainTex": sampled with uv * mainTextureScale + mainTextureOffset; none means white.
  std::shared_ptr<Texture2D> mainTexture;
  Vector2 mainTextureScale{1.0f, 1.0f};
  Vector2 mainTextureOffset{0.0f, 0.0f};
  Shading shading = Shading::Lit;
  /// Blended and drawn after every opaque object, without writing depth.
  bool transparent = false;

  void SetColor(std::string_view property, const Color& c);
  /// The colour of a property; white for names the material does not have.
  Color GetColor(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture);
  std::shared_ptr<Texture2D> GetTexture(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  /// A separate copy with the same values (a per-renderer instance).
  std::shared_ptr<Material> Clone() const;
};

/// Per-renderer overrides on top of a shared material, so one material serves many looks
/// and the renderer still batches with the others.
class MaterialPropertyBlock {
 public:
  void SetColor(std::string_view property, const Color& c);
  /// The override colour, or fallback when "_Color" is not overridden.
  Color GetColor(std::string_view property, const Color& fallback = Color::white()) const;
  bool hasColor() const { return hasColor_; }
  /// Removes every override.
  void Clear() { hasColor_ = false; }
  bool isEmpty() const { return !hasColor_; }

 private:
  Color color_;
  bool hasColor_ = false;
};
