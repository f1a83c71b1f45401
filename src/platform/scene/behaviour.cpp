/*
 * Links a behaviour to its scene, which holds the run state and the routines, and pairs OnEnable
 * with OnDisable. The pairing rests on enabledCalled_, which GameObject's hierarchy walk also
 * reads and sets. Without a scene, starting a routine yields an empty handle and stopping one does
 * nothing.
 */
#include "platform/scene/behaviour.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"

Behaviour::~Behaviour() = default;

void Behaviour::Update() {
  if (scene_) scene_->MarkHollow(this, Scene::kNoUpdate);
}
void Behaviour::LateUpdate() {
  if (scene_) scene_->MarkHollow(this, Scene::kNoLateUpdate);
}
void Behaviour::FixedUpdate() {
  if (scene_) scene_->MarkHollow(this, Scene::kNoFixedUpdate);
}

bool Behaviour::isActiveAndEnabled() const { return EnabledAndActive(*this, enabled_); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (scene_) scene_->RefreshRunState(this);
  if (!awoken_) return;
  if (enabled && gameObject()->activeInHierarchy() && !enabledCalled_) {
    // Set before the callback, so if OnEnable calls SetEnabled(false), the nested call sees true
    // and still runs the matching OnDisable.
    enabledCalled_ = true;
    OnEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  if (!scene_ || !gameObject()->activeInHierarchy() || !routine.valid()) return {};
  return scene_->Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
  if (scene_ && handle) scene_->Stop(this, handle);
}

void Behaviour::StopAllCoroutines() {
  if (scene_) scene_->StopAll(this);
}

bool Behaviour::IsRunning(RoutineHandle handle) const { return scene_ && handle && scene_->IsRunning(this, handle); }
