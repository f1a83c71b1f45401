#include "platform/render/ui_atlas.hpp"

#include <algorithm>
#include <cstring>

namespace {
int RoundUp(int v, int step) { return (v + step - 1) / step * step; }
constexpr int kRowStep = 1 << UiAtlas::kMipLevels;
}  // namespace

UiAtlas::UiAtlas() : pixels_(static_cast<size_t>(kWidth) * kHeight * 4, 0) {}

bool UiAtlas::Reserve(int w, int h, int& x, int& y) {
  const int cw = RoundUp(w + 2 * kPad, kPad), ch = RoundUp(h + 2 * kPad, kRowStep);
  if (cw > kWidth || ch > kHeight) return false;
  if (shelfX_ + cw > kWidth) {
    shelfY_ += shelfH_;
    shelfX_ = 0;
    shelfH_ = 0;
  }
  if (shelfY_ + ch > kHeight) return false;
  x = shelfX_ + kPad;
  y = shelfY_ + kPad;
  shelfX_ += cw;
  shelfH_ = std::max(shelfH_, ch);
  return true;
}

template <typename PixelFn>
void UiAtlas::Fill(int x, int y, int w, int h, PixelFn&& pixel, Rect& out) {
  // The picture and its border: every border pixel repeats the nearest edge pixel.
  for (int py = -kPad; py < h + kPad; ++py) {
    const int sy = std::clamp(py, 0, h - 1);
    uint8_t* row = &pixels_[(static_cast<size_t>(y + py) * kWidth + static_cast<size_t>(x)) * 4];
    for (int px = -kPad; px < w + kPad; ++px) pixel(std::clamp(px, 0, w - 1), sy, row + px * 4);
  }
  // The shelf's rows from the border's first to the cell's last, on mip-level boundaries.
  dirtyBegin_ = std::min(dirtyBegin_, y - kPad);
  dirtyEnd_ = std::max(dirtyEnd_, std::min(kHeight, RoundUp(y + h + kPad, kRowStep)));
  out = {static_cast<float>(x) / kWidth, static_cast<float>(y) / kHeight, static_cast<float>(x + w) / kWidth,
         static_cast<float>(y + h) / kHeight};
}

bool UiAtlas::Add(int w, int h, const uint8_t* rgba, Rect& out) {
  if (w <= 0 || h <= 0 || !rgba) return false;
  int x = 0, y = 0;
  if (!Reserve(w, h, x, y)) return false;
  Fill(x, y, w, h, [&](int sx, int sy, uint8_t* dst) {
    std::memcpy(dst, &rgba[(static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)) * 4], 4);
  }, out);
  return true;
}

bool UiAtlas::AddCoverage(int w, int h, const uint8_t* coverage, Rect& out) {
  if (w <= 0 || h <= 0 || !coverage) return false;
  int x = 0, y = 0;
  if (!Reserve(w, h, x, y)) return false;
  Fill(x, y, w, h, [&](int sx, int sy, uint8_t* dst) {
    dst[0] = dst[1] = dst[2] = 255;
    dst[3] = coverage[static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)];
  }, out);
  return true;
}

void UiAtlas::KeepPlaced() {
  keptX_ = shelfX_;
  keptY_ = shelfY_;
  keptH_ = shelfH_;
}

bool UiAtlas::Find(const std::shared_ptr<Texture2D>& texture, Rect& out) {
  const Texture2D* t = texture.get();
  // Pixel art keeps its hard texels and a repeating texture its tiling on their own textures.
  if (!t || t->filterMode != Texture2D::Filter::Bilinear || t->wrapMode != Texture2D::Wrap::Clamp) return false;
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
      // A picture that changes after it was placed is drawn from its own texture from then on.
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
  const bool takes = w <= kMaxLongSide && h <= kMaxLongSide && static_cast<long>(w) * h <= static_cast<long>(kMaxSide) * kMaxSide;
  const bool fits = takes && t->pixels().size() >= static_cast<size_t>(w) * h * 4 && Add(w, h, t->pixels().data(), p.rect);
  p.refused = !fits;
  full_ = full_ || (!fits && takes);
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

void UiAtlas::ReclaimIfFull() {
  if (!full_) return;
  full_ = false;
  for (const auto& [key, p] : placed_)
    if (p.owner.expired()) {
      ResetGameTextures();
      return;
    }
}

void UiAtlas::Halve(const uint8_t* src, int w, int h, std::vector<uint8_t>& out) {
  const int hw = w / 2, hh = h / 2;
  out.resize(static_cast<size_t>(hw) * hh * 4);
  for (int y = 0; y < hh; ++y) {
    const uint8_t* r0 = src + static_cast<size_t>(2 * y) * w * 4;
    const uint8_t* r1 = r0 + static_cast<size_t>(w) * 4;
    uint8_t* o = &out[static_cast<size_t>(y) * hw * 4];
    for (int x = 0; x < hw; ++x)
      for (int c = 0; c < 4; ++c) {
        const int k = 8 * x + c;
        o[4 * x + c] = static_cast<uint8_t>((r0[k] + r0[k + 4] + r1[k] + r1[k + 4] + 2) / 4);
      }
  }
}
