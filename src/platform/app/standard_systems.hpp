#pragma once
#include <memory>

class Engine;
class TweenManager;
class UIEventSystem;

/// The engine systems every run needs, headless or windowed: tweens and the interface's pointer
/// events (physics joins them once it exists). Adds itself to the engine and removes itself when
/// destroyed.
class StandardSystems {
 public:
  explicit StandardSystems(Engine& engine);
  ~StandardSystems();
  StandardSystems(const StandardSystems&) = delete;
  StandardSystems& operator=(const StandardSystems&) = delete;

  TweenManager& tweens() { return *tweens_; }

 private:
  Engine& engine_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<UIEventSystem> uiEvents_;
};
