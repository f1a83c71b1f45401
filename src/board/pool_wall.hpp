#pragma once
#include "board/typed_pool.hpp"
#include "board/wall.hpp"

/// The board walls, one made per frame at start-up.
class PoolWall : public TypedPool<Wall> {
 public:
  static inline PoolWall* Instance = nullptr;

  Wall* GetCubeInPool() { return Take(); }

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};
