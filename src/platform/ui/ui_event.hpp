#pragma once
#include <functional>
#include <vector>

/// A list of handlers called in the order added (a button's onClick).
class UIEvent {
 public:
  void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  /// Replaces every handler with this one.
  UIEvent& operator=(std::function<void()> fn) {
    listeners_.clear();
    if (fn) listeners_.push_back(std::move(fn));
    return *this;
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  /// Calls every handler present when the call began; a handler may add or remove handlers.
  void Invoke() {
    auto snapshot = listeners_;
    for (auto& fn : snapshot)
      if (fn) fn();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};
