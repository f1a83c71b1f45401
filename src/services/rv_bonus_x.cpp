/*
 * Moves a needle along a bar and keeps the reward shown in step with it. Each frame C_Swing turns
 * the curve value into a position and that into a zone, and calls ActiveXText when the zone or the
 * earnings differ from those last shown. StopAction ends the coroutine, so coinClaim keeps its
 * last value for the payout.
 */
#include "services/rv_bonus_x.hpp"

#include <climits>
#include <cmath>

#include "platform/core/time.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

int RV_BonusX::ZoneOf(float x) {
  static constexpr float kEdges[kZones - 1] = {-310.0f, -195.0f, -80.0f, 80.0f, 195.0f, 310.0f};
  // An edge belongs to the zone on its right: -310 gives zone 1, and 0 passes three edges and
  // gives zone 3, the x5 one.
  int zone = 0;
  while (zone < kZones - 1 && x >= kEdges[zone]) ++zone;
  return zone;
}

int RV_BonusX::Multiplier(int zone) {
  static constexpr int kMultipliers[kZones] = {2, 3, 4, 5, 4, 3, 2};
  return zone >= 0 && zone < kZones ? kMultipliers[zone] : 5;
}

void RV_BonusX::OnEnable() {
  StopAllCoroutines();
  // Earnings() is never negative, so -1 makes the first step refresh the texts even when the zone
  // is unchanged.
  lastBase_ = -1;
  StartCoroutine(C_Swing());
}

Routine RV_BonusX::C_Swing() {
  float t = 0.0f;
  for (;;) {
    t += Time::deltaTime * kSpeed;
    const float a = Mathf::Clamp01(animCurve.Evaluate(t));
    const float x = Mathf::Lerp(kLeft, kRight, a);
    if (arrow) {
      Vector2 p = arrow->anchoredPosition();
      p.x = x;
      arrow->SetAnchoredPosition(p);
    }
    const int zone = ZoneOf(x);
    // The texts only change with the zone or the earnings: no new strings every frame.
    if (zone != currentX || Earnings() != lastBase_) ActiveXText(zone);
    if (t >= 1.0f) t = 0.0f;
    co_await NextFrame{};
  }
}

void RV_BonusX::StopAction() { StopAllCoroutines(); }

void RV_BonusX::ActiveXText(int _index) {
  currentX = _index;
  for (size_t i = 0; i < xtextArray.size(); ++i)
    if (xtextArray[i]) xtextArray[i]->color = static_cast<int>(i) == _index ? colorEnabled : colorDisabled;
  const int base = Earnings();
  lastBase_ = base;
  // Multiplied as double because int could overflow: 5 times 1,000,000,000 is capped at INT_MAX
  // below.
  const double reward = std::trunc(static_cast<double>(Multiplier(_index)) * base);
  coinClaim = static_cast<int>(std::min<double>(reward, INT_MAX));
  if (coinClaimText) coinClaimText->text = "+" + std::to_string(coinClaim);
}
