#pragma once
#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/scene.hpp"
#include "players/explosion.hpp"

class Shield;

/// Keeps the blasts and shields the shots and boosters leave behind, so a volley of rockets
/// copies nothing once the pool is warm. An entry is free while it is hidden; a take with no
/// free entry builds one from the template the caller holds.
class ExplosionPool : public Behaviour {
 public:
  static inline ExplosionPool* Instance = nullptr;

  /// The scene's pool; one is created on first use when the scene has none.
  static ExplosionPool* Get(Scene& scene);

  /// A hidden blast of the kind, built from blastTemplate when none is free (nullptr when the
  /// template is empty or builds no blast of that kind).
  Explosion* TakeExplosion(Explosion::Kind kind, const Prefab& blastTemplate);
  /// A hidden shield, built from shieldTemplate when none is free.
  Shield* TakeShield(const Prefab& shieldTemplate);

  /// Hides every blast and shield.
  void HideAll();
  int count() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<Explosion*> blasts_[3];
  std::vector<Shield*> shields_;
};
