#include "platform/ui/animator.hpp"

#include "platform/scene/game_object.hpp"

void Animator::SetTrigger(const std::string& name) {
  triggers.push_back(name);
  if (triggers.size() > 64) triggers.erase(triggers.begin());
  auto it = clips_.find(name);
  if (it != clips_.end() && gameObject()->activeInHierarchy()) it->second(*this);
}

const std::string& Animator::lastTrigger() const {
  static const std::string none;
  return triggers.empty() ? none : triggers.back();
}
