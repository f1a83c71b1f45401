#pragma once
#include "board/typed_pool.hpp"
#include "modes/challenge/cube_challenge.hpp"

/// The challenge cubes, made ahead one a frame and reused picture after picture.
class PoolCubeChallenge : public TypedPool<CubeChallenge> {
 public:
  static inline PoolCubeChallenge* Instance = nullptr;

  CubeChallenge* GetCubeInPool() { return Take(); }

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};
