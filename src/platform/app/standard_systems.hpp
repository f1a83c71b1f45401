#pragma once
#include <memory>

class Engine;
class PhysicsWorld;
class TweenManager;
class UIEventSystem;
class ButtonFocus;

/// The engine systems every run needs, headless or windowed: physics, the interface's pointer
/// events, the keyboard and controller focus over the buttons, and tweens. Adds them to the engine and removes them when destroyed.
class StandardSystems {
 public:
  explicit StandardSystems(Engine& engine);
  ~StandardSystems();
  StandardSystems(const StandardSystems&) = delete;
  StandardSystems& operator=(const StandardSystems&) = delete;

  TweenManager& tweens() { return *tweens_; }
  PhysicsWorld& physics() { return *physics_; }

 private:
  Engine& engine_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<UIEventSystem> uiEvents_;
  std::unique_ptr<ButtonFocus> focus_;
};
