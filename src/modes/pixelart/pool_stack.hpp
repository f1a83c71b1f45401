#pragma once
#include "board/typed_pool.hpp"
#include "modes/pixelart/stack.hpp"

/// The blocks of the pixel-art bonus, made ten to a frame at start-up.
class PoolStack : public TypedPool<Stack> {
 public:
  static inline PoolStack* Instance = nullptr;

  PoolStack() { fillBatch = 10; }
  Stack* GetStackInPool() { return Take(); }
  /// Every block back under the pool, hidden.
  void HideAll() {
    for (Stack* s : listObject) {
      s->transform()->SetParent(parentTransform(), true);
      s->gameObject()->SetActive(false);
    }
  }

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};
