#pragma once
#include <cstdint>
#include <functional>
#include <span>

#include "platform/core/animation_curve.hpp"
#include "platform/core/math.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween_id.hpp"

class Transform;
class TweenManager;
struct TweenRecord;

/// How a tween with several loops plays them: each from the start, or back and forth.
enum class LoopType { Restart, Yoyo };

/// How an Euler rotation tween turns: the short way on each axis (never beyond 360 degrees),
/// or through the exact difference of the angles given.
enum class RotateMode { Fast, FastBeyond360 };

/// A handle to a running tween, with the fluent setters that shape it:
///   Tween::Move(t, target, 2).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo).SetId("shake");
/// Tweens are started by the factories below and advanced by the TweenManager after the frame's
/// routines. A tween reads its start value on its first advance, so settings made right after
/// the factory apply from the start. A tween of duration 0 settles at its end on its next
/// advance, whatever its loops and even with time frozen. Handles are cheap to copy and stay harmless after the tween
/// ends or is killed: every setter then does nothing and IsActive() is false.
class Tween {
 public:
  /// An empty handle (refers to no tween).
  Tween() = default;

  // Transform tweens. They hold the Transform pointer; a hidden object keeps tweening.
  /// Moves the world position to target over duration seconds.
  static Tween Move(Transform* transform, const Vector3& target, float duration);
  static Tween LocalMove(Transform* transform, const Vector3& target, float duration);
  /// Turns the world rotation to Euler angles in degrees.
  static Tween Rotate(Transform* transform, const Vector3& eulerTarget, float duration, RotateMode mode = RotateMode::Fast);
  /// Turns the world rotation to target along the shorter arc.
  static Tween Rotate(Transform* transform, const Quaternion& target, float duration);
  static Tween LocalRotate(Transform* transform, const Vector3& eulerTarget, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform* transform, const Quaternion& target, float duration);
  /// Scales the local scale to target.
  static Tween Scale(Transform* transform, const Vector3& target, float duration);
  static Tween Scale(Transform* transform, float uniformTarget, float duration);
  /// Moves the world position to target in numJumps hops of height jumpPower: the ground track
  /// is linear, each hop rises and falls with OutQuad, and the height shifts smoothly from the
  /// start's to the target's. The tween's own ease reshapes the whole jump's time.
  static Tween Jump(Transform* transform, const Vector3& target, float jumpPower, int numJumps, float duration);
  /// Shakes the local scale around its start value and returns it there. vibrato is shakes per
  /// second (at least two in all), randomness in degrees (how far each shake's direction wanders
  /// from the opposite of the last), fadeOut shrinks them to nothing. Draws from Random.
  static Tween ShakeScale(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);
  /// Moves the world position at constant speed along a smooth curve from where it stands
  /// through every point in order.
  static Tween Path(Transform* transform, std::span<const Vector3> points, float duration);

  // Value tweens over a getter and setter (a UI anchored position, a fill amount, a colour...).
  /// Calls onUpdate with a value running from from to to.
  static Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
  /// Runs the value read by getter (on the first advance) to target through setter.
  static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float target, float duration);
  /// Runs a UI anchored position (any Vector2 behind a getter and setter) to target.
  static Tween AnchorPos(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter,
                         const Vector2& target, float duration);
  /// The same over an object with anchoredPosition() and SetAnchoredPosition(Vector2), such as a
  /// UI rect transform; the object is the tween's target for Kill(target).
  template <typename Rect>
  static Tween AnchorPos(Rect* rect, const Vector2& target, float duration) {
    return AnchorPos([rect] { return Vector2(rect->anchoredPosition()); },
                     [rect](const Vector2& v) { rect->SetAnchoredPosition(v); }, target, duration)
        .SetTarget(rect);
  }

  // Control of running tweens. Killing leaves values where they are and fires no callback;
  // with complete, each tween first jumps to its end and fires OnComplete.
  /// Kills every tween tagged id; returns how many.
  static int Kill(const TweenId& id, bool complete = false);
  static int Kill(int id, bool complete = false) { return Kill(TweenId(id), complete); }
  /// Kills every tween that moves this transform.
  static int Kill(const Transform* transform, bool complete = false);
  /// Kills every tween whose target (the transform, or what SetTarget gave) is target.
  static int KillTarget(const void* target, bool complete = false);
  static int KillAll(bool complete = false);
  /// True while a tween tagged id is running (or waiting out its delay).
  static bool IsTweening(const TweenId& id);
  static bool IsTweening(int id) { return IsTweening(TweenId(id)); }
  static bool IsTweeningTarget(const void* target);

  // Settings; each returns the handle for chaining.
  /// Replaces the default ease (OutQuad). overshoot's whole part is Flash's flash count.
  Tween& SetEase(Ease ease);
  Tween& SetEase(Ease ease, float overshoot, float period = 0.0f);
  /// Eases by a curve: its keys' time span is stretched over the tween's duration (the copy is
  /// kept in the pool, reusing its buffer).
  Tween& SetEase(const AnimationCurve& curve);
  /// Plays loops times in all (-1: forever); Yoyo plays every second loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetId(const TweenId& id);
  /// What Kill(target) and IsTweeningTarget match (a transform tween's transform by default).
  Tween& SetTarget(const void* target);
  /// Real-time tweens advance by real seconds and run on under time scale 0; game-time ones freeze.
  Tween& SetUpdate(bool realTime);
  /// Seconds to wait (in the tween's own clock) before it reads its start value and begins.
  Tween& SetDelay(float seconds);
  /// Called once when the last loop ends (or on Complete); it may start or kill tweens.
  Tween& OnComplete(std::function<void()> callback);
  /// Called after every advance that applied a value.
  Tween& OnUpdate(std::function<void()> callback);
  /// Called each time a loop ends.
  Tween& OnStepComplete(std::function<void()> callback);

  /// Kills this tween (see Kill above); nothing when it already ended.
  void Stop(bool complete = false);
  /// Jumps to the end of the last loop (the end of the current one for endless loops), fires
  /// OnComplete and ends.
  void Complete() { Stop(true); }
  /// True while the tween runs or waits out its delay.
  bool IsActive() const;
  /// Loops finished so far.
  int CompletedLoops() const;

 private:
  friend class TweenManager;
  Tween(uint32_t manager, uint32_t index, uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}
  TweenRecord* Record() const;

  uint32_t manager_ = 0;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0: empty handle
};
