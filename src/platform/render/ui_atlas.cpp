#include "platform/render/ui_atlas.hpp"

#include <algorithm>
#include <cstring>

namespace {
int RoundUp(int v, int step) { return (v + step - 1) / step * step; }
}  // namespace

UiAtlas::UiAtlas() : pixels_(static_cast<size_t>(kSize) * kSize * 4, 0) {}

bool UiAtlas::Reserve(int w, int h, int& x, int& y) {
  const int cw = RoundUp(w + 2 * kPad, kPad), ch = RoundUp(h + 2 * kPad, kPad);
  if (cw > kSize || ch > kSize) return false;
  if (shelfX_ + cw > kSize) {
    shelfY_ += shelfH_;
    shelfX_ = 0;
    shelfH_ = 0;
  }
  if (shelfY_ + ch > kSize) return false;
  x = shelfX_ + kPad;
  y = shelfY_ + kPad;
  shelfX_ += cw;
  shelfH_ = std::max(shelfH_, ch);
  return true;
}

bool UiAtlas::Add(int w, int h, const uint8_t* rgba, Rect& out) {
  if (w <= 0 || h <= 0 || !rgba) return false;
  int x = 0, y = 0;
  if (!Reserve(w, h, x, y)) return false;
  // The picture and its border: every border pixel repeats the nearest edge pixel.
  for (int py = -kPad; py < h + kPad; ++py) {
    const int sy = std::clamp(py, 0, h - 1);
    uint8_t* row = &pixels_[(static_cast<size_t>(y + py) * kSize + static_cast<size_t>(x)) * 4];
    const uint8_t* src = &rgba[static_cast<size_t>(sy) * static_cast<size_t>(w) * 4];
    for (int px = -kPad; px < 0; ++px) std::memcpy(row + px * 4, src, 4);
    std::memcpy(row, src, static_cast<size_t>(w) * 4);
    for (int px = w; px < w + kPad; ++px) std::memcpy(row + px * 4, src + (w - 1) * 4, 4);
  }
  dirtyBegin_ = std::min(dirtyBegin_, y - kPad);
  dirtyEnd_ = std::max(dirtyEnd_, y + h + kPad);
  const float s = 1.0f / kSize;
  out = {x * s, y * s, (x + w) * s, (y + h) * s};
  return true;
}

void UiAtlas::KeepPlaced() {
  keptX_ = shelfX_;
  keptY_ = shelfY_;
  keptH_ = shelfH_;
}

bool UiAtlas::Find(const std::shared_ptr<Texture2D>& texture, Rect& out) {
  const Texture2D* t = texture.get();
  if (!t || t->filterMode != Texture2D::Filter::Bilinear) return false;
  auto it = placed_.find(t);
  if (it != placed_.end() && it->second.owner.expired()) {
    // Another texture now lives at the address of one that is gone; its place is not reused.
    placed_.erase(it);
    it = placed_.end();
  }
  if (it != placed_.end()) {
    Placed& p = it->second;
    if (p.refused) return false;
    if (p.version != t->version()) {
      // A picture that changes after it was placed is redrawn in place by its own texture.
      p.refused = true;
      return false;
    }
    out = p.rect;
    return true;
  }
  Placed p;
  p.owner = texture;
  p.version = t->version();
  const int w = t->width(), h = t->height();
  const bool fits = w <= kMaxSide && h <= kMaxSide && t->pixels().size() >= static_cast<size_t>(w) * h * 4 &&
                    Add(w, h, t->pixels().data(), p.rect);
  p.refused = !fits;
  placed_.emplace(t, p);
  out = p.rect;
  return fits;
}

void UiAtlas::ResetGameTextures() {
  placed_.clear();
  // The game's pictures are not wiped: nothing reads them until a new one is drawn over them.
  shelfX_ = keptX_;
  shelfY_ = keptY_;
  shelfH_ = keptH_;
}
