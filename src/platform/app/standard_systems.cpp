#include "platform/app/standard_systems.hpp"

#include "platform/app/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/tween/tween_manager.hpp"
#include "platform/ui/button_focus.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace {
// The end of a won level shrinks every cube of the board with its own tween; the largest boards
// hold about 1,400 cubes, so the pool starts big enough never to grow in play.
constexpr int kTweenCapacity = 2048;
}  // namespace

StandardSystems::StandardSystems(Engine& engine)
    : engine_(engine),
      physics_(std::make_unique<PhysicsWorld>()),
      tweens_(std::make_unique<TweenManager>(kTweenCapacity)), uiEvents_(std::make_unique<UIEventSystem>()),
      focus_(std::make_unique<ButtonFocus>()) {
  engine_.AddSystem(physics_.get());
  engine_.AddSystem(uiEvents_.get());
  engine_.AddSystem(focus_.get());
  engine_.AddSystem(tweens_.get());
}

StandardSystems::~StandardSystems() {
  engine_.RemoveSystem(tweens_.get());
  engine_.RemoveSystem(focus_.get());
  engine_.RemoveSystem(uiEvents_.get());
  engine_.RemoveSystem(physics_.get());
}
