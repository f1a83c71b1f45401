#pragma once
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class Animator;
class Joystick;
class Pixel;
class PixelArt;
class Rigidbody;
class Stack;
class Storage;

/// The carrier of the pixel-art bonus: walks where the joystick points, loads blocks onto its
/// back in a storage's pick-up volume and drops the top one on every empty pixel it steps on.
class Human : public Behaviour {
 public:
  enum class StateAnimation { Idle = 0, Run = 1 };

  float moveSpeed = 6.0f;
  Animator* anim = nullptr;
  /// A kinematic body: the carrier moves itself and its volumes report what they touch.
  Rigidbody* rigid = nullptr;
  Joystick* joystick = nullptr;
  Transform* offsetCamera = nullptr;
  Transform* stackParent = nullptr;
  Vector3 rotateDirection{0.0f};
  Vector3 limitPosition{0.0f};
  std::vector<Stack*> listStack;
  StateAnimation stateAnimation = StateAnimation::Idle;
  RoutineHandle C2_GetStack;
  /// The bonus the carrier works for.
  PixelArt* pixelArt = nullptr;
  /// Walking velocity of the last physics step.
  Vector3 velocity{0.0f};
  /// The walking hint: shown as each bonus starts, gone once the carrier has walked a little.
  GameObject* walkHint = nullptr;
  static constexpr float kHintWalkSeconds = 1.5f;

  void Active(const Vector3& _pos, const Vector3& _limitPosition);
  void GetStack();
  /// The top block taken off the back, or nullptr when nothing is carried.
  Stack* GetStackFromMy();
  void FillStackToPixel(Pixel* _pixel);
  void HitStackAdsTrigger(bool _isExit, Storage* _Storage);
  void UpdateMovement();

  void Awake() override;
  void FixedUpdate() override { UpdateMovement(); }
  void LateUpdate() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

 private:
  Routine C_GetStack(Storage* _storage);
  float walkedSeconds_ = 0.0f;
  void StartGetStack(Storage* _storage);
  void StopGetStack();
};
