#pragma once
#include <memory>
#include <vector>

#include "board/pool_free_set.hpp"
#include "platform/scene/scene.hpp"

/// The general pool: several lists of plain scene objects, chosen by name.
class PoolManager : public Behaviour {
 public:
  enum class NameObject { Cube = 0, Dice = 1, PlusObject = 2, CubeBreak = 3, PlusNumberText = 4, CubeChallengeBreak = 5 };

  struct ObjectPool {
    GameObject* parent = nullptr;
    int amount = 0;
    Prefab templatePrefab;
    NameObject nameObject = NameObject::Cube;
    std::vector<GameObject*> listObject;
    /// Which entries of listObject are free (kept by a PoolSlot on each entry).
    std::shared_ptr<PoolFreeSet> freeSet = std::make_shared<PoolFreeSet>();
  };

  static inline PoolManager* Instance = nullptr;
  std::vector<ObjectPool> ObjectPools;

  /// A hidden object from the last pool of that name (a new copy when all are in use), or
  /// nullptr when no pool has the name.
  GameObject* GetObject(NameObject name);
  /// Hides every child of every pool's parent.
  void RefreshAll();
  /// Hides every child of the parents of the pools with that name.
  void RefreshItem(NameObject name);

  /// Fills every record (the template values must be set first: templates build the pool).
  void Awake() override;
  void OnDestroy() override;

 private:
  GameObject* Make(ObjectPool& pool);
};
