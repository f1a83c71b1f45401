#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/assets/texture2d.hpp"

/// One RGBA page of the small pictures the unlit passes draw: the renderer's own white square,
/// rounded corner and soft dot, and the game's smooth (bilinear) textures up to kMaxSide a side,
/// placed the first time they are drawn. Interface and billboards then switch texture only for
/// what the page cannot hold: point-filtered pixel art, big pictures, pictures that keep
/// changing, or anything once the page is full.
///
/// Each picture sits on a multiple of kPad with kPad pixels of its own edge around it, so
/// bilinear taps and the first kMipLevels mip levels read what clamping to its edge would.
/// Pure memory: the renderer uploads the rows marked dirty.
class UiAtlas {
 public:
  static constexpr int kSize = 2048;
  static constexpr int kPad = 8;
  static constexpr int kMipLevels = 3;
  static constexpr int kMaxSide = 1024;

  /// Where a picture's texture coordinates 0..1 land on the page.
  struct Rect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  };

  UiAtlas();

  /// Places a picture (RGBA rows bottom-up, as Texture2D keeps them); false when it does not fit.
  /// Pictures placed before KeepPlaced stay through ResetGameTextures.
  bool Add(int w, int h, const uint8_t* rgba, Rect& out);
  void KeepPlaced();
  /// The place of a game texture, putting it on the page at its first use. False for a texture
  /// the page does not take; once a placed texture changes it is left to its own texture.
  bool Find(const std::shared_ptr<Texture2D>& texture, Rect& out);

  /// Empties the page of the game's textures (the renderer's own pictures stay).
  void ResetGameTextures();

  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Rows [dirtyBegin, dirtyEnd) changed since MarkUploaded; empty when begin >= end.
  int dirtyBegin() const { return dirtyBegin_; }
  int dirtyEnd() const { return dirtyEnd_; }
  void MarkUploaded() { dirtyBegin_ = kSize, dirtyEnd_ = 0; }

 private:
  struct Placed {
    std::weak_ptr<Texture2D> owner;
    uint64_t version = 0;
    Rect rect;
    bool refused = false;
  };

  bool Reserve(int w, int h, int& x, int& y);

  std::vector<uint8_t> pixels_;
  std::unordered_map<const Texture2D*, Placed> placed_;
  // Shelf packing: rows of pictures, each shelf as tall as its tallest.
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  int keptX_ = 0, keptY_ = 0, keptH_ = 0;
  int dirtyBegin_ = 0, dirtyEnd_ = kSize;
};
