#pragma once
#include "platform/core/math.hpp"

/// The keys and the game controller standing in for the user's finger. A direction held moves
/// a finger over the floor the way it would move on the screen (up is away from the camera), in
/// the axes the touch points come in, so the throw and the barrels follow it just as they
/// follow a drag.
class HeldControls {
 public:
  /// Floor units a finger pushed all the way moves in a second, while aiming and while steering.
  /// The aim is slow enough that a held key places the landing ring (a full-strength throw takes
  /// about three seconds of holding); at twice this a one-second hold threw off the board.
  static constexpr float kAimSpeed = 7.0f;
  static constexpr float kSteerSpeed = 10.0f;

  /// The direction held now (arrows, W A S D unless they are developer keys, the stick).
  static Vector2 Direction();
  /// The finger's movement on the floor for a held direction at a speed, per second; x and z
  /// exchanged on a 90-degree board as the touch points are.
  static Vector3 FingerVelocity(const Vector2& direction, float speed, bool map90);
};
