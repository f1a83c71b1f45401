#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/assets/texture2d.hpp"

/// One RGBA page of what the unlit passes draw: the renderer's own white square, rounded corner,
/// soft dot and both fonts' letters, and the game's smooth (bilinear), edge-clamped textures up
/// to kMaxSide x kMaxSide pixels and kMaxLongSide a side (a strip of icons as wide as the page
/// fits), placed the first time they are drawn. Interface and billboards then switch
/// texture only for what the page does not take: point-filtered pixel art, repeating textures,
/// big pictures, pictures that keep changing, or anything once the page is full.
///
/// Each picture sits on a multiple of kPad with kPad pixels of its own edge around it, so
/// bilinear taps and the first kMipLevels mip levels read what clamping to its edge would.
/// Pure memory: the renderer uploads the rows marked dirty, with their mip levels (Halve).
class UiAtlas {
 public:
  static constexpr int kPad = 8;
  static constexpr int kMipLevels = 3;
  static constexpr int kMaxSide = 1024;
  static constexpr int kMaxLongSide = 2048;
  // Wide enough for a 2048-pixel font page and its border; tall enough for both fonts and more.
  static constexpr int kWidth = kMaxLongSide + 2 * kPad;
  static constexpr int kHeight = 4096;

  /// Where a picture's texture coordinates 0..1 land on the page.
  struct Rect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  };

  UiAtlas();

  /// Places a picture (RGBA rows bottom-up, as Texture2D keeps them); false when it does not fit.
  bool Add(int w, int h, const uint8_t* rgba, Rect& out);
  /// Places white with this coverage as alpha (a font's letters); false when it does not fit.
  bool AddCoverage(int w, int h, const uint8_t* coverage, Rect& out);
  /// Pictures placed so far stay through ResetGameTextures.
  void KeepPlaced();
  /// The place of a game texture, putting it on the page at its first use. False for a texture
  /// the page does not take; once a placed texture changes it is left to its own texture.
  bool Find(const std::shared_ptr<Texture2D>& texture, Rect& out);
  /// Empties the page of the game's textures (the renderer's own pictures stay).
  void ResetGameTextures();
  /// Between frames: once a texture found the page full while some placed ones are gone, the
  /// page is emptied of the game's textures, and the live ones are placed again as they are drawn.
  void ReclaimIfFull();

  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Rows [dirtyBegin, dirtyEnd) changed since MarkUploaded, both multiples of 2^kMipLevels;
  /// empty when begin >= end.
  int dirtyBegin() const { return dirtyBegin_; }
  int dirtyEnd() const { return dirtyEnd_; }
  void MarkUploaded() { dirtyBegin_ = kHeight, dirtyEnd_ = 0; }

  /// The next mip level of RGBA rows w x h (both even): each pixel the mean of four.
  static void Halve(const uint8_t* src, int w, int h, std::vector<uint8_t>& out);

 private:
  struct Placed {
    std::weak_ptr<Texture2D> owner;
    uint64_t version = 0;
    Rect rect;
    bool refused = false;
  };

  bool Reserve(int w, int h, int& x, int& y);
  // Copies rows of a picture into its place and border; pixel(sx, sy, dst) writes one pixel.
  template <typename PixelFn>
  void Fill(int x, int y, int w, int h, PixelFn&& pixel, Rect& out);

  std::vector<uint8_t> pixels_;
  std::unordered_map<const Texture2D*, Placed> placed_;
  // Shelf packing: rows of pictures, each shelf as tall as its tallest.
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  int keptX_ = 0, keptY_ = 0, keptH_ = 0;
  int dirtyBegin_ = 0, dirtyEnd_ = kHeight;
  bool full_ = false;  // a texture did not fit since the last ReclaimIfFull
};
