#pragma once
#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class Text;

/// The floor marker that counts up a player's share of the board at the end of a level.
class PercentOnFloor : public Behaviour {
 public:
  int percentIndex = 0;
  Text* percentText[2] = {nullptr, nullptr};
  GameObject* crown = nullptr;
  GameObject* nocrown = nullptr;

  void SetActive(float _percent, Vector3 _pos, bool _isCrown);
  void Hide();
};
