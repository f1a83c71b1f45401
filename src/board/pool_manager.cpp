/*
 * Serves hidden scene objects from several named lists and copies a template when a list has none
 * free. Make hangs a PoolSlot on the copy, and that slot marks the entry's bit as the object is
 * hidden or shown, so GetObject needs just an index from the free set. Getting an object does not
 * claim it: until the caller activates it, the next GetObject of that name can return the same
 * one.
 */
#include "board/pool_manager.hpp"

void PoolManager::Awake() {
  if (!Instance) Instance = this;
  for (ObjectPool& pool : ObjectPools) {
    pool.listObject.reserve(static_cast<size_t>(pool.amount > 0 ? pool.amount : 0) + 8);
    for (int i = 0; i < pool.amount; ++i) Make(pool);
  }
}

void PoolManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

GameObject* PoolManager::Make(ObjectPool& pool) {
  if (!pool.templatePrefab) return nullptr;
  Transform* under = (pool.parent ? pool.parent : gameObject())->transform();
  GameObject* copy = gameObject()->scene()->Instantiate(pool.templatePrefab, under);
  if (!copy) return nullptr;
  // The list size before push_back is the index this copy will get. The slot goes on before
  // SetActive(false), so it sees that change and marks the entry free.
  copy->AddComponent<PoolSlot>(pool.freeSet.get(), static_cast<int>(pool.listObject.size()));
  copy->SetActive(false);
  pool.listObject.push_back(copy);
  return copy;
}

GameObject* PoolManager::GetObject(NameObject name) {
  ObjectPool* chosen = nullptr;
  for (ObjectPool& pool : ObjectPools)
    if (pool.nameObject == name) chosen = &pool;
  if (!chosen) return nullptr;
  const int i = chosen->freeSet->FirstFree();
  return i >= 0 ? chosen->listObject[static_cast<size_t>(i)] : Make(*chosen);
}

static void HideChildren(GameObject* parent) {
  if (!parent) return;
  const auto& kids = parent->transform()->children();
  for (size_t i = 0; i < kids.size(); ++i) kids[i]->gameObject()->SetActive(false);
}

void PoolManager::RefreshAll() {
  for (ObjectPool& pool : ObjectPools) HideChildren(pool.parent ? pool.parent : gameObject());
}

void PoolManager::RefreshItem(NameObject name) {
  for (ObjectPool& pool : ObjectPools)
    if (pool.nameObject == name) HideChildren(pool.parent ? pool.parent : gameObject());
}
