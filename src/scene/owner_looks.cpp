#include "scene/owner_looks.hpp"

#include "board/owner_marks.hpp"
#include "meta/share_bar_marks.hpp"
#include "platform/scene/material.hpp"
#include "platform/ui/image.hpp"

OwnerLooks::OwnerLooks() {
  for (int id = 0; id < OwnerMarks::kOwners; ++id) marks_[static_cast<size_t>(id)] = OwnerMarks::Picture(id);
}

const std::shared_ptr<Texture2D>& OwnerLooks::Mark(int owner) const {
  return marks_[static_cast<size_t>((owner % 4 + 4) % 4)];
}

void OwnerLooks::AddMaterial(const std::shared_ptr<Material>& material, int owner, Tone tone, bool marked,
                             const Vector2& tiling) {
  if (!material) return;
  Entry e;
  e.material = material;
  e.owner = owner;
  e.tone = std::move(tone);
  e.marked = marked;
  e.tiling = tiling;
  e.colour = material->color;
  e.texture = material->mainTexture;
  e.scale = material->mainTextureScale;
  entries_.push_back(std::move(e));
}

void OwnerLooks::AddImage(Image* image, int owner) {
  if (!image) return;
  Entry e;
  e.image = image;
  e.owner = owner;
  e.colour = image->color;
  entries_.push_back(std::move(e));
}

void OwnerLooks::Apply(bool colourBlind) {
  colourBlind_ = colourBlind;
  for (const Entry& e : entries_) {
    const Color safe = OwnerMarks::SafeColour(e.owner);
    if (e.image) {
      e.image->color = colourBlind ? Color(safe.r, safe.g, safe.b, e.colour.a) : e.colour;
      continue;
    }
    Material& m = *e.material;
    if (!colourBlind) {
      m.color = e.colour;
      m.mainTexture = e.texture;
      m.mainTextureScale = e.scale;
      continue;
    }
    m.color = e.tone ? e.tone(safe) : safe;
    if (e.marked) {
      m.mainTexture = Mark(e.owner);
      m.mainTextureScale = e.tiling;
    }
  }
  if (shareBarMarks) shareBarMarks->shown = colourBlind;
}
