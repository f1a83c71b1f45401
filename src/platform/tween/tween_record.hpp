#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/animation_curve.hpp"
#include "platform/core/math.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_id.hpp"

/// What a tween drives.
enum class TweenKind : uint8_t {
  Position,
  LocalPosition,
  EulerRotation,
  LocalEulerRotation,
  Rotation,
  LocalRotation,
  Scale,
  Jump,
  ShakeScale,
  Path,
  Float,
  Vector2Value,
};

/// One pooled tween. The manager re-initialises every field it hands out; the buffers keep
/// their capacity between uses so a warm pool starts tweens without allocating.
struct TweenRecord {
  uint32_t index = 0;  // place in the pool, fixed
  uint32_t generation = 1;
  bool alive = false;
  bool started = false;
  bool ending = false;  // inside End: its final value and callbacks are being applied
  TweenKind kind = TweenKind::Float;
  Transform* transform = nullptr;
  const void* target = nullptr;
  TweenId id;

  float duration = 0.0f;
  float elapsed = 0.0f;  // seconds into the current loop
  float delay = 0.0f;
  int loops = 1;  // -1: forever
  int completedLoops = 0;
  LoopType loopType = LoopType::Restart;
  bool realTime = false;

  Ease ease = Ease::OutQuad;
  float overshoot = Easing::kDefaultOvershoot;
  float period = 0.0f;
  bool useCurve = false;
  AnimationCurve curve;

  RotateMode rotateMode = RotateMode::Fast;
  bool hasFrom = false;  // from was given, not read at start
  Vector4 from{0.0f};
  Vector4 to{0.0f};
  Vector3 change{0.0f};  // Euler rotations: the angles to turn through
  Quaternion fromRotation{1, 0, 0, 0};
  Quaternion toRotation{1, 0, 0, 0};
  float jumpPower = 0.0f;
  int numJumps = 1;
  float shakeStrength = 0.0f;
  int shakeVibrato = 10;
  float shakeRandomness = 90.0f;
  bool shakeFadeOut = true;

  // Path: the start then the waypoints, with the distance table. Shake: the offsets to pass
  // through, with the cumulative end time of each.
  std::vector<Vector3> points;
  std::vector<float> lengths;

  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<Vector2()> getVector2;
  std::function<void(const Vector2&)> setVector2;
};
