#pragma once
#include "platform/scene/behaviour.hpp"

class Text;

/// The line under "LEVEL FAILED": why the level was lost, read as the panel opens. A level is
/// lost when the user's cannon is broken, or when the time runs out with a rival holding more
/// of the board.
class FailNote : public Behaviour {
 public:
  static constexpr const char* kBroken = "Your cannon was broken";
  static constexpr const char* kTimeOut = "Time's up: a rival led";

  Text* text = nullptr;

  void OnEnable() override;
};
