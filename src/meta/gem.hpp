#pragma once
#include <array>

#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class Transform;

/// One flying coin: each time it is shown it flies from where it stood to `targets` along a
/// curve through a point drawn once for it, growing for the first half of the flight and
/// shrinking for the second, and is gone when it lands.
class Gem : public Behaviour {
 public:
  /// The drawn bend of the path is in units of 1/800 over these ranges; it is stretched by
  /// kPathScale canvas units per unit, so a coin swings a few hundred units out on a 1080-wide
  /// canvas before it turns for the balance.
  static constexpr int kBendXMin = -10000, kBendXEnd = 10000;  // end excluded
  static constexpr float kBendYMin = -7000.0f, kBendYMax = 3000.0f;
  static constexpr float kBendUnit = 800.0f;
  static constexpr float kPathScale = 32.0f;
  /// Flight time in hundredths of a second, both ends included.
  static constexpr int kTimeMin = 120, kTimeMax = 159;
  /// The largest size in eightieths, both ends included.
  static constexpr int kScaleMin = 80, kScaleMax = 109;
  /// The size a coin starts and lands at.
  static constexpr float kSmallScale = 0.3f;
  /// The pause between showing and taking off.
  static constexpr float kTakeOffDelay = 0.01f;

  Transform* targets = nullptr;
  /// Where every flight starts. This and the path are kept in the coin's parent (for a coin on
  /// a screen, in canvas units), so a window resized between flights moves them with the screen.
  Vector3 currentPosition{0.0f};
  /// The bend point and the landing point; the landing point is read from `targets` again at
  /// each take-off, as the balance it marks moves when the window changes shape.
  std::array<Vector3, 2> paths{};
  /// The path has been drawn.
  bool isRandom = false;
  Vector3 maxScale{1.0f};
  /// Seconds of the current flight.
  float timeAnim = 0.0f;

  /// Takes off: back to the start, a new flight time and size, then along the path.
  void Move();
  /// The second half: shrinks back to the small size.
  void C_();
  /// Landed: the coin vanishes.
  void CompleteAnimation();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  /// Where `targets` stands, in the coin's parent.
  Vector3 LandingPoint();
  Routine C_TakeOff();
};
