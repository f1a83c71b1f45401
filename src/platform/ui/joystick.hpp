#pragma once
#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class RectTransform;

/// An on-screen joystick that appears where the pointer goes down: dragging away from that point
/// gives a direction, each axis -1..1, full at `radius` canvas units. The arrow keys, W A S D and
/// a game controller's left stick steer it too. Its widgets (a base ring and a knob) show only while the pointer is held.
class Joystick : public Behaviour {
 public:
  /// Canvas units of drag that give a full deflection.
  float radius = 140.0f;
  RectTransform* background = nullptr;
  RectTransform* handle = nullptr;

  /// The direction of this frame: the drag's, or the keys' when no drag is held.
  Vector2 Direction() const { return direction_; }

  void Update() override;
  void OnDisable() override;

 private:
  void ShowWidgets(bool shown);
  bool dragging_ = false;
  Vector2 origin_{0.0f};
  Vector2 direction_{0.0f};
};
