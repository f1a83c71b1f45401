#include "meta/gem.hpp"

#include "platform/core/random.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/transform.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/rect_transform.hpp"

namespace {
// A widget on a hidden screen keeps the layout of the last time it was shown; brought up to date
// from the canvas down, it stands where it will be drawn.
void LayOut(Transform* t) {
  if (!t) return;
  LayOut(t->parent());
  if (RectTransform* rect = t->gameObject()->GetComponent<RectTransform>()) rect->Sync();
}

Vector3 ToWorld(const Transform* parent, const Vector3& p) { return parent ? parent->TransformPoint(p) : p; }
Vector3 FromWorld(const Transform* parent, const Vector3& p) { return parent ? parent->InverseTransformPoint(p) : p; }
}  // namespace

void Gem::Start() {
  if (isRandom) return;
  isRandom = true;
  Transform* t = transform();
  const Vector3 bend(static_cast<float>(Random::RangeExclusive(kBendXMin, kBendXEnd)) / kBendUnit,
                     Random::Range(kBendYMin, kBendYMax) / kBendUnit, 0.0f);
  currentPosition = t->localPosition();
  // The bend is measured in the canvas units of the coin's layer, so it looks the same at any
  // window size.
  paths[0] = currentPosition + bend * kPathScale;
  paths[1] = LandingPoint();
}

Vector3 Gem::LandingPoint() {
  if (!targets) return currentPosition;
  LayOut(targets);
  return FromWorld(transform()->parent(), targets->position());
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
  t->SetLocalPosition(currentPosition);
  paths[1] = LandingPoint();
  timeAnim = static_cast<float>(Random::RangeInclusive(kTimeMin, kTimeMax)) / 100.0f;
  const Vector3 world[2] = {ToWorld(t->parent(), paths[0]), ToWorld(t->parent(), paths[1])};
  Tween::Path(t, world, timeAnim).SetEase(Ease::OutSine);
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
