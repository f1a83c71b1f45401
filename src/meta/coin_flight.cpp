/*
 * Bursts a reused set of coins out of one widget and flies them one after another into another.
 * Play does all the placing and starts the tweens, and each coin's later steps hang on the
 * completion of its previous one. OnDisable ends the flight early by killing the coins' tweens and
 * hiding them.
 */
#include "meta/coin_flight.hpp"

#include <cmath>

#include "platform/scene/game_object.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/rect_transform.hpp"

namespace {
Vector3 CentreIn(const Transform* space, const RectTransform* rect) {
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  return space->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
}
}  // namespace

void CoinFlight::Play() {
  if (!from || !to || coins.empty()) return;
  const Vector3 start = CentreIn(transform(), from), end = CentreIn(transform(), to);
  const int n = static_cast<int>(coins.size());
  // With a duration of 0.9 and 9 coins the step is 0.04 s: the last coin waits 0.32 s after its
  // burst and flies 0.54 s.
  const float step = duration * 0.4f / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    Transform* coin = coins[static_cast<size_t>(i)]->transform();
    // A fixed burst pattern: a ring whose radius grows with the coin's number.
    const float angle = static_cast<float>(i) * 2.4f;
    const Vector3 burst = start + Vector3(std::cos(angle), std::sin(angle), 0.0f) * (40.0f + 12.0f * i);
    coin->SetLocalPosition(start);
    coin->SetLocalScale(Vector3(1.0f));
    coin->gameObject()->SetActive(true);
    Tween::LocalMove(coin, burst, 0.2f).SetEase(Ease::OutSine).OnComplete([coin, end, i, step, this] {
      Tween::LocalMove(coin, end, duration * 0.6f).SetDelay(step * i).SetEase(Ease::InSine).OnComplete([coin, this] {
        coin->gameObject()->SetActive(false);
        Transform* target = to->transform();
        // Coins can land closer together than one bump lasts, so each bump starts again from full
        // size.
        target->SetLocalScale(Vector3(1.0f));
        Tween::Scale(target, 1.12f, 0.06f).SetLoops(2, LoopType::Yoyo);
      });
    });
  }
}

void CoinFlight::OnDisable() {
  for (RectTransform* c : coins) {
    Tween::Kill(c->transform());
    c->gameObject()->SetActive(false);
  }
  if (to) to->transform()->SetLocalScale(Vector3(1.0f));
}
