#pragma once
#include <string>

#include "platform/scene/behaviour.hpp"

class Text;

/// A control hint that names the controls in use: the pointer's words until the player plays
/// with the keys or a controller, then the keys' words, and back with the next press.
class DeviceHint : public Behaviour {
 public:
  Text* label = nullptr;
  std::string pointerText;
  std::string keysText;

  void OnEnable() override { ShowWords(); }
  void Update() override { ShowWords(); }

 private:
  void ShowWords();
};
