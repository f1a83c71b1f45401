#pragma once
#include "board/typed_pool.hpp"
#include "modes/pixelart/pixel.hpp"

/// The cells of the pixel-art pictures, made ten to a frame at start-up.
class PoolPixel : public TypedPool<Pixel> {
 public:
  static inline PoolPixel* Instance = nullptr;

  PoolPixel() { fillBatch = 10; }
  Pixel* GetPixelInPool() { return Take(); }
  /// Every cell back under the pool, hidden.
  void HideAll() {
    for (Pixel* p : listObject) {
      p->transform()->SetParent(parentTransform(), true);
      p->Hide();
    }
  }

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};
