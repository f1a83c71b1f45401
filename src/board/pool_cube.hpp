#pragma once
#include "board/cube.hpp"
#include "board/typed_pool.hpp"

/// The board cubes, one made per frame at start-up.
class PoolCube : public TypedPool<Cube> {
 public:
  static inline PoolCube* Instance = nullptr;

  Cube* GetCubeInPool() { return Take(); }

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};
