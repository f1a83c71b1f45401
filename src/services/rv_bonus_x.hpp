#pragma once
#include <array>

#include "platform/core/animation_curve.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class RectTransform;
class Text;

/// The swinging multiplier above the level-reward buttons: a needle sweeps the bar and the zone
/// under it sets the multiplier of the level's earnings (x2 at the ends, x5 in the middle), the
/// number its screen shows; pressing the video button freezes the needle, so the reward is what
/// it showed at that moment.
class RV_BonusX : public Behaviour {
 public:
  static constexpr int kZones = 7;
  /// The needle's travel, in the bar's local units.
  static constexpr float kLeft = -435.0f, kRight = 435.0f;
  /// Curve units per second of game time: one sweep takes 1 / 0.3 seconds.
  static constexpr float kSpeed = 0.3f;

  int currentX = 0;
  int coinClaim = 0;
  RectTransform* arrow = nullptr;
  Text* coinClaimText = nullptr;
  std::array<Text*, kZones> xtextArray{};
  AnimationCurve animCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  Color colorDisabled{0.6f, 0.6f, 0.6f, 1.0f};
  Color colorEnabled{1.0f, 1.0f, 1.0f, 1.0f};
  /// The earnings to multiply, kept by the screen that shows them; none (or below 0) counts as 0.
  const int* earnings = nullptr;

  /// The zone of a needle position.
  static int ZoneOf(float x);
  /// The multiplier of a zone (5 for an index outside the bar).
  static int Multiplier(int zone);

  /// Freezes the needle; zone, reward and texts keep their last values.
  void StopAction();
  /// Selects a zone: its label lit, the reward computed from the earnings.
  void ActiveXText(int _index);

  void OnEnable() override;

 private:
  Routine C_Swing();
  int Earnings() const { return earnings && *earnings > 0 ? *earnings : 0; }
  int lastBase_ = -1;
};
