#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.hpp"

class Image;
class Material;
class ShareBarMarks;
class Texture2D;

/// Everything painted in an owner's colour, repainted when the colour-blind setting changes:
/// on, each takes its tone of the owner's colour-blind colour, and the marked ones (cubes,
/// shots, cannon rings) carry the owner's mark; off, each gets back the look it was made with.
class OwnerLooks {
 public:
  /// Turns an owner's base colour into the colour of one material (a shade, an alpha).
  using Tone = std::function<Color(const Color&)>;

  OwnerLooks();
  /// A material of the owner's; marked ones carry the owner's mark, repeated tiling times.
  void AddMaterial(const std::shared_ptr<Material>& material, int owner, Tone tone, bool marked = false,
                   const Vector2& tiling = Vector2(1.0f));
  /// A share-bar segment of the owner's.
  void AddImage(Image* image, int owner);
  /// A picture painted in an owner's colour (a face-skin tile); paint draws its colour-blind
  /// version over a copy, the first time it is needed.
  void AddPicture(const std::shared_ptr<Texture2D>& picture, std::function<void(Texture2D&)> paint);
  /// An entry of a colour table (the battle's colours per player); read when a cannon is set
  /// up, so a change shows from the next level on. The table must not grow afterwards.
  void AddColour(Color* slot, int owner, Tone tone);
  ShareBarMarks* shareBarMarks = nullptr;

  void Apply(bool colourBlind);
  bool colourBlind() const { return colourBlind_; }
  /// The owner's mark picture (shared by every marked material of theirs).
  const std::shared_ptr<Texture2D>& Mark(int owner) const;

 private:
  struct Entry {
    std::shared_ptr<Material> material;
    Image* image = nullptr;
    Color* slot = nullptr;
    std::shared_ptr<Texture2D> picture;
    std::function<void(Texture2D&)> paint;
    std::vector<uint8_t> original, safePixels;
    int owner = 0;
    Tone tone;
    bool marked = false;
    Vector2 tiling{1.0f};
    // The look it was made with.
    Color colour;
    std::shared_ptr<Texture2D> texture;
    Vector2 scale{1.0f};
  };
  void ApplyPicture(Entry& e, bool colourBlind);
  std::vector<Entry> entries_;
  std::array<std::shared_ptr<Texture2D>, 4> marks_;
  bool colourBlind_ = false;
};
