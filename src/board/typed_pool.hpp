#pragma once
#include <cassert>
#include <vector>

#include "board/pool_free_set.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"

/// A pool of one kind of game object. An entry is free while its GameObject is not active in
/// the hierarchy; taking gives the first free entry, or a new copy of the template when none is
/// free, so a take never fails and the pool only grows. Entries are made ahead of time by a
/// paced fill that starts before the pool's first frame. A bit set follows which entries are
/// free, so a take costs the same however large the pool has grown.
template <typename T>
class TypedPool : public Behaviour {
 public:
  /// Entries are created under this object (the pool's own object when unset).
  GameObject* parent = nullptr;
  /// Entries made by the start-up fill.
  int amount = 0;
  /// Builds one entry; the returned object must carry a T.
  Prefab templatePrefab;
  /// Every entry, in creation order.
  std::vector<T*> listObject;

  /// The first free entry, or a new one. It is returned hidden, under its current parent.
  T* Take() {
    const int i = free_.FirstFree();
    if (i < 0) return Make();
    T* entry = listObject[static_cast<size_t>(i)];
    assert(!entry->gameObject()->activeInHierarchy());
    return entry;
  }

  void Start() override { StartCoroutine(C_Fill()); }

  /// Where entries are created and where they return when given back.
  Transform* parentTransform() { return (parent ? parent : gameObject())->transform(); }

 protected:
  /// After making entry i, the fill waits a frame when i is a multiple of this (1 = one a frame;
  /// 0 = everything at once, then one frame).
  int fillBatch = 1;

  T* Make() {
    GameObject* copy = gameObject()->scene()->Instantiate(templatePrefab, parentTransform());
    T* entry = copy ? copy->GetComponent<T>() : nullptr;
    if (!entry) return nullptr;
    copy->AddComponent<PoolSlot>(&free_, static_cast<int>(listObject.size()));
    copy->SetActive(false);
    listObject.push_back(entry);
    return entry;
  }

 private:
  PoolFreeSet free_;

  Routine C_Fill() {
    listObject.reserve(static_cast<size_t>(amount > 0 ? amount : 0) + 16);
    free_.Reserve(listObject.capacity());
    if (fillBatch <= 0) {
      while (static_cast<int>(listObject.size()) < amount) Make();
      co_await NextFrame{};
      co_return;
    }
    for (int i = 0; static_cast<int>(listObject.size()) < amount; ++i) {
      Make();
      if (i % fillBatch == 0) co_await NextFrame{};
    }
  }
};
