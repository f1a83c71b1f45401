#pragma once
#include "platform/scene/behaviour.hpp"

class Human;

/// The carrier's feet: an empty pixel they step on gets the carrier's top block.
class HumanTrigger : public Behaviour {
 public:
  Human* human = nullptr;
  void OnTriggerEnter(Collider* other) override;
};
