#include "platform/app/standard_systems.hpp"

#include "platform/app/engine.hpp"
#include "platform/tween/tween_manager.hpp"
#include "platform/ui/ui_event_system.hpp"

StandardSystems::StandardSystems(Engine& engine)
    : engine_(engine), tweens_(std::make_unique<TweenManager>()), uiEvents_(std::make_unique<UIEventSystem>()) {
  engine_.AddSystem(uiEvents_.get());
  engine_.AddSystem(tweens_.get());
}

StandardSystems::~StandardSystems() {
  engine_.RemoveSystem(uiEvents_.get());
  engine_.RemoveSystem(tweens_.get());
}
