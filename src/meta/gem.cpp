#include "meta/gem.hpp"

#include "platform/core/random.hpp"
#include "platform/scene/transform.hpp"
#include "platform/tween/tween.hpp"

void Gem::Start() {
  if (isRandom) return;
  isRandom = true;
  Transform* t = transform();
  const Vector3 bend(static_cast<float>(Random::RangeExclusive(kBendXMin, kBendXEnd)) / kBendUnit,
                     Random::Range(kBendYMin, kBendYMax) / kBendUnit, 0.0f);
  // The bend is measured in the canvas units of the coin's layer, so it looks the same at any
  // window size.
  const Vector3 offset = bend * kPathScale;
  Transform* parent = t->parent();
  paths[0] = parent ? parent->TransformPoint(t->localPosition() + offset) : t->position() + offset;
  paths[1] = targets ? targets->position() : t->position();
  currentPosition = t->position();
}

void Gem::OnEnable() { StartCoroutine(C_TakeOff()); }

void Gem::OnDisable() {
  // A hidden coin stops where it is; the next showing starts its flight afresh.
  Tween::Kill(transform());
}

Routine Gem::C_TakeOff() {
  co_await Seconds(kTakeOffDelay);
  Move();
}

void Gem::Move() {
  Transform* t = transform();
  // A coin shown again mid-flight starts over rather than running two flights at once.
  Tween::Kill(t);
  t->SetPosition(currentPosition);
  timeAnim = static_cast<float>(Random::RangeInclusive(kTimeMin, kTimeMax)) / 100.0f;
  Tween::Path(t, paths, timeAnim).SetEase(Ease::OutSine);
  maxScale = Vector3(1.0f) * (static_cast<float>(Random::RangeInclusive(kScaleMin, kScaleMax)) / 80.0f);
  t->SetLocalScale(Vector3(kSmallScale));
  Tween::Scale(t, maxScale, timeAnim / 2.0f).SetEase(Ease::OutSine).OnComplete([this] { C_(); });
}

void Gem::C_() {
  Tween::Scale(transform(), kSmallScale, timeAnim / 2.0f).SetEase(Ease::OutSine).OnComplete([this] {
    CompleteAnimation();
  });
}

void Gem::CompleteAnimation() { transform()->SetLocalScale(Vector3(0.0f)); }
