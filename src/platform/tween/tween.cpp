/*
 * Starts tweens and shapes them by writing into records the TweenManager holds. A factory has the
 * manager create a record of one kind, fills in what that kind needs and returns a handle. Setters
 * look the record up again through Record() on each call, so a handle whose tween is gone changes
 * nothing. Kill and the queries go to the current manager and answer 0 or false when there is
 * none.
 */
#include "platform/tween/tween.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/tween/tween_manager.hpp"

namespace {
// The manager to start tweens in; says once why nothing moves when there is none.
TweenManager* Manager() {
  TweenManager* m = TweenManager::Instance;
  static bool warned = false;
  if (!m && !warned) {
    warned = true;
    Log::Error("A tween was started with no TweenManager: add one to the Engine; tweens do nothing until then.");
  }
  return m;
}

Tween StartTransform(TweenKind kind, Transform* transform, float duration, TweenRecord*& record) {
  // Callers pass an uninitialised pointer and test it afterwards, so it must be null before the
  // early returns.
  record = nullptr;
  TweenManager* m = Manager();
  if (!m) return {};
  if (!transform) {
    Log::Error("A transform tween was started on no transform; it was ignored.");
    return {};
  }
  Tween handle = m->Create(kind, transform, duration);
  record = m->RecordOf(handle);
  return handle;
}
}  // namespace

TweenRecord* Tween::Record() const {
  // A default handle has generation 0 and resolves to nothing without asking the manager.
  if (generation_ == 0 || !TweenManager::Instance) return nullptr;
  return TweenManager::Instance->Find(manager_, index_, generation_);
}

Tween Tween::Move(Transform* transform, const Vector3& target, float duration) {
  TweenRecord* r;
  Tween h = StartTransform(TweenKind::Position, transform, duration, r);
  if (r) r->to = Vector4(target, 0.0f);
  return h;
}

Tween Tween::LocalMove(Transform* transform, const Vector3& target, float duration) {
  TweenRecord* r;
  Tween h = StartTransform(TweenKind::LocalPosition, transform, duration, r);
  if (r) r->to = Vector4(target, 0.0f);
  return h;
}

Tween Tween::Rotate(Transform* transform, const Vector3& eulerTarget, float duration, RotateMode mode) {
  TweenRecord* r;
  Tween h = StartTransform(TweenKind::EulerRotation, transform, duration, r);
  if (r) {
    // Kept as angles because a quaternion cannot tell a turn of 450 degrees from one of 90, which
    // FastBeyond360 needs.
    r->to = Vector4(eulerTarget, 0.0f);
    r->rotateMode = mode;
  }
  return h;
}

Tween Tween::Rotate(Transform* transform, const Quaternion& target, float duration) {
  TweenRecord* r;
  Tween h = StartTransform(TweenKind::Rotation, transform, duration, r);
  // Only a unit quaternion is a plain rotation, so callers may pass a target that is not
  // normalized.
  if (r) r->toRotation = Quat::Normalize(target);
  return h;
}

Tween Tween::LocalRotate(Transform* transform, const Vector3& eulerTarget, float duration, RotateMode mode) {
  TweenRecord* r;
  Tween h = StartTransform(TweenKind::LocalEulerRotation, transform, duration, r);
  if (r) {
    r->to = Vector4(eulerTarget, 0.0f);
    r->rotateMode = mode;
  }
  return h;
}

Tween Tween::LocalRotate(Transform* transform, const Quaternion& target, float duration) {
  TweenRecord* r;
  Tween h = StartTransform(TweenKind::LocalRotation, transform, duration, r);
  if (r) r->toRotation = Quat::Normalize(target);
  return h;
}

Tween Tween::Scale(Transform* transform, const Vector3& target, float duration) {
  TweenRecord* r;
  Tween h = StartTransform(TweenKind::Scale, transform, duration, r);
  if (r) r->to = Vector4(target, 0.0f);
  return h;
}

Tween Tween::Scale(Transform* transform, float uniformTarget, float duration) {
  return Scale(transform, Vector3(uniformTarget), duration);
}

Tween Tween::Jump(Transform* transform, const Vector3& target, float jumpPower, int numJumps, float duration) {
  TweenRecord* r;
  Tween h = StartTransform(TweenKind::Jump, transform, duration, r);
  if (r) {
    r->to = Vector4(target, 0.0f);
    r->jumpPower = jumpPower;
    // Zero or a negative count becomes one hop, so the jump always has at least one to divide its
    // time into.
    r->numJumps = std::max(1, numJumps);
  }
  return h;
}

Tween Tween::ShakeScale(Transform* transform, float duration, float strength, int vibrato, float randomness,
                        bool fadeOut) {
  TweenRecord* r;
  Tween h = StartTransform(TweenKind::ShakeScale, transform, duration, r);
  if (r) {
    // No end value is set, since a shake comes back to the scale it started from.
    r->shakeStrength = strength;
    r->shakeVibrato = vibrato;
    r->shakeRandomness = randomness;
    r->shakeFadeOut = fadeOut;
  }
  return h;
}

Tween Tween::Path(Transform* transform, std::span<const Vector3> points, float duration) {
  TweenRecord* r;
  Tween h = StartTransform(TweenKind::Path, transform, duration, r);
  if (r) {
    r->points.push_back(Vec3::zero);  // the start, read on the first advance
    // The points are copied, so the caller's array may go once this returns. The record's list
    // must be empty before the start slot is pushed, or the start would not come first.
    r->points.insert(r->points.end(), points.begin(), points.end());
  }
  return h;
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
  TweenManager* m = Manager();
  if (!m) return {};
  Tween h = m->Create(TweenKind::Float, nullptr, duration);
  TweenRecord* r = m->RecordOf(h);
  // Marks the start as given, because this form has no getter to read it from.
  r->hasFrom = true;
  r->from.x = from;
  r->to.x = to;
  r->setFloat = std::move(onUpdate);
  return h;
}

// Whatever the two functions capture by pointer or reference must outlive the tween, or the tween
// must be stopped first. There is no transform behind it, so killing by target finds it only after
// SetTarget.
Tween Tween::Float(std::function<float()> getter, std::function<void(float)> setter, float target, float duration) {
  TweenManager* m = Manager();
  if (!m) return {};
  Tween h = m->Create(TweenKind::Float, nullptr, duration);
  TweenRecord* r = m->RecordOf(h);
  r->to.x = target;
  r->getFloat = std::move(getter);
  r->setFloat = std::move(setter);
  return h;
}

Tween Tween::AnchorPos(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter,
                       const Vector2& target, float duration) {
  TweenManager* m = Manager();
  if (!m) return {};
  Tween h = m->Create(TweenKind::Vector2Value, nullptr, duration);
  TweenRecord* r = m->RecordOf(h);
  r->to = Vector4(target.x, target.y, 0.0f, 0.0f);
  r->getVector2 = std::move(getter);
  r->setVector2 = std::move(setter);
  return h;
}

// Unlike starting a tween, killing without a manager logs nothing: no tween can be running, so the
// count is 0.
int Tween::Kill(const TweenId& id, bool complete) {
  return TweenManager::Instance ? TweenManager::Instance->KillById(id, complete) : 0;
}

int Tween::Kill(const Transform* transform, bool complete) { return KillTarget(transform, complete); }

int Tween::KillTarget(const void* target, bool complete) {
  return TweenManager::Instance ? TweenManager::Instance->KillByTarget(target, complete) : 0;
}

int Tween::KillAll(bool complete) { return TweenManager::Instance ? TweenManager::Instance->KillAll(complete) : 0; }

bool Tween::IsTweening(const TweenId& id) {
  return TweenManager::Instance && TweenManager::Instance->IsTweening(id);
}

bool Tween::IsTweeningTarget(const void* target) {
  return TweenManager::Instance && TweenManager::Instance->IsTweeningTarget(target);
}

// Overshoot and period stay as they were. Plain Ease::Flash on a new tween therefore uses the
// default overshoot of 1.70158, whose whole part gives one flash.
Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* r = Record()) {
    r->ease = ease;
    // A curve set earlier stays in the record but is switched off, so the last SetEase call wins.
    r->useCurve = false;
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
  if (TweenRecord* r = Record()) {
    r->ease = ease;
    r->overshoot = overshoot;
    r->period = period;
    r->useCurve = false;
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (TweenRecord* r = Record()) {
    // Copied, so later changes to the caller's curve do not reach the tween.
    r->curve = curve;
    r->useCurve = true;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenRecord* r = Record()) {
    // Any negative count means endless and is stored as -1; 0 becomes 1, so -5 gives -1 and 3
    // stays 3.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetId(const TweenId& id) {
  if (TweenRecord* r = Record()) r->id = id;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (TweenRecord* r = Record()) r->target = target;
  return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
  if (TweenRecord* r = Record()) r->realTime = realTime;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenRecord* r = Record();
  // Ignored once the tween has started, as the wait is already over. Negative seconds and NaN both
  // fail the comparison and give no delay.
  if (r && !r->started) r->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  // Replaces the callback set before; callbacks do not add up. The same holds for OnUpdate and
  // OnStepComplete.
  if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenRecord* r = Record()) r->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (TweenRecord* r = Record()) r->onStepComplete = std::move(callback);
  return *this;
}

void Tween::Stop(bool complete) {
  // Record() returns null without a manager, so Instance needs no check of its own here.
  if (TweenRecord* r = Record()) TweenManager::Instance->End(*r, complete);
}

bool Tween::IsActive() const { return Record() != nullptr; }

int Tween::CompletedLoops() const {
  TweenRecord* r = Record();
  // Reads 0 again once the tween has ended, so the final count cannot be fetched from the handle
  // afterwards.
  return r ? r->completedLoops : 0;
}
