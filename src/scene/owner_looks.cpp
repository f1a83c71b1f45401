/*
 * Keeps a list of things painted in an owner's colour and switches them between their first look
 * and the colour-blind one. The Add methods record the look at that moment, so they must run
 * before the thing is recoloured. Each fills one of picture, image, slot or material, and Apply
 * picks its branch by which is set. Something added after Apply keeps its look until Apply runs
 * again.
 */
#include "scene/owner_looks.hpp"

#include "board/owner_marks.hpp"
#include "meta/share_bar_marks.hpp"
#include "platform/assets/texture2d.hpp"
#include "platform/scene/material.hpp"
#include "platform/ui/image.hpp"

OwnerLooks::OwnerLooks() {
  for (int id = 0; id < OwnerMarks::kOwners; ++id) marks_[static_cast<size_t>(id)] = OwnerMarks::Picture(id);
}

const std::shared_ptr<Texture2D>& OwnerLooks::Mark(int owner) const {
  // Wraps any number into 0 to 3, negatives too: 5 gives 1, and -1 gives (-1 + 4) % 4 = 3.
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

void OwnerLooks::AddPicture(const std::shared_ptr<Texture2D>& picture, std::function<void(Texture2D&)> paint) {
  if (!picture) return;
  Entry e;
  e.picture = picture;
  e.paint = std::move(paint);
  e.original = picture->pixels();
  entries_.push_back(std::move(e));
}

void OwnerLooks::ApplyPicture(Entry& e, bool colourBlind) {
  // Painted once and kept, so later switches only copy pixels. Without a paint function the
  // original stays.
  if (colourBlind && e.safePixels.empty() && e.paint) {
    Texture2D copy = *e.picture;
    e.paint(copy);
    e.safePixels = copy.pixels();
  }
  const std::vector<uint8_t>& pixels = colourBlind && !e.safePixels.empty() ? e.safePixels : e.original;
  // Pixels that already match need no copy and no new Apply.
  if (e.picture->pixels() == pixels) return;
  e.picture->mutablePixels() = pixels;
  e.picture->Apply();
}

void OwnerLooks::AddColour(Color* slot, int owner, Tone tone) {
  if (!slot) return;
  Entry e;
  e.slot = slot;
  e.owner = owner;
  e.tone = std::move(tone);
  e.colour = *slot;
  entries_.push_back(std::move(e));
}

void OwnerLooks::Apply(bool colourBlind) {
  colourBlind_ = colourBlind;
  for (Entry& e : entries_) {
    if (e.picture) {
      ApplyPicture(e, colourBlind);
      continue;
    }
    const Color safe = OwnerMarks::SafeColour(e.owner);
    if (e.image) {
      // Keeps the image's own alpha; only the hue changes.
      e.image->color = colourBlind ? Color(safe.r, safe.g, safe.b, e.colour.a) : e.colour;
      continue;
    }
    if (e.slot) {
      *e.slot = colourBlind ? (e.tone ? e.tone(safe) : safe) : e.colour;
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
    // Unmarked materials keep their texture and change colour alone.
    if (e.marked) {
      m.mainTexture = Mark(e.owner);
      m.mainTextureScale = e.tiling;
    }
  }
  if (shareBarMarks) shareBarMarks->shown = colourBlind;
}
