/*
 * Reuses blasts and shields by scanning for one whose object is inactive and instantiating a
 * template when there is none. Entries stay in their lists while in use, so visibility alone marks
 * them as taken: the caller must show an entry before the next take, or the same one is handed out
 * again.
 */
#include "players/explosion_pool.hpp"

#include "platform/scene/game_object.hpp"
#include "players/shield.hpp"

ExplosionPool* ExplosionPool::Get(Scene& scene) {
  if (Instance) return Instance;
  GameObject* go = scene.CreateGameObject("ExplosionPool");
  return go->AddComponent<ExplosionPool>();
}

void ExplosionPool::Awake() {
  Instance = this;
  for (auto& list : blasts_) list.reserve(64);
  shields_.reserve(8);
}

void ExplosionPool::OnDestroy() {
  // A second pool may have replaced Instance in its Awake; destroying the older one must not clear
  // that.
  if (Instance == this) Instance = nullptr;
}

Explosion* ExplosionPool::TakeExplosion(Explosion::Kind kind, const Prefab& blastTemplate) {
  std::vector<Explosion*>& list = blasts_[static_cast<int>(kind)];
  for (Explosion* e : list)
    if (!e->gameObject()->activeInHierarchy()) return e;
  if (!blastTemplate) return nullptr;
  GameObject* copy = gameObject()->scene()->Instantiate(blastTemplate, transform());
  Explosion* e = copy ? copy->GetComponent<Explosion>() : nullptr;
  // The kind is checked because the list is chosen by it, and later takes return entries without
  // testing them again.
  if (!e || e->kind() != kind) return nullptr;
  copy->SetActive(false);
  list.push_back(e);
  return e;
}

Shield* ExplosionPool::TakeShield(const Prefab& shieldTemplate) {
  for (Shield* s : shields_)
    if (!s->gameObject()->activeInHierarchy()) return s;
  if (!shieldTemplate) return nullptr;
  GameObject* copy = gameObject()->scene()->Instantiate(shieldTemplate, transform());
  Shield* s = copy ? copy->GetComponent<Shield>() : nullptr;
  if (!s) return nullptr;
  copy->SetActive(false);
  shields_.push_back(s);
  return s;
}

void ExplosionPool::HideAll() {
  for (auto& list : blasts_)
    for (Explosion* e : list) e->gameObject()->SetActive(false);
  for (Shield* s : shields_) s->gameObject()->SetActive(false);
}

int ExplosionPool::count() const {
  size_t n = shields_.size();
  for (const auto& list : blasts_) n += list.size();
  return static_cast<int>(n);
}
