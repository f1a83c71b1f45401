#pragma once
#include <array>
#include <functional>

#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class Player;
class PlusObject;

/// The built-in pilot of --autoplay: plays the user's side through the pointer, as a person
/// would. It taps the start button when it shows, and in every dice phase presses next to the
/// user's cannon, drags toward the plus object it picked and lets go (in aim mode it taps when
/// the sweeping lines cross its pick).
class Autopilot : public Behaviour {
 public:
  /// Where the start button is on the screen (pixels from the bottom-left); when unset, the
  /// pilot looks for the scene object "StartButton" and takes its rectangle's centre.
  std::function<Vector2()> startButtonScreenPosition;
  /// Frames the finger takes to drag, and rests still before letting go.
  int dragFrames = 10;
  int holdFrames = 8;

  /// The pointer is fed at the start of a frame, before the interface and the game read it.
  void FixedUpdate() override;
  void Update() override;

  /// In the pixel-art bonus, walks the carrier with the joystick: to a storage to load, then
  /// over the nearest empty pixels until the back is empty. Returns whether the bonus is playing.
  bool PilotCarrier();

  /// The plus object the pilot aims at: the largest multiplier (any booster in a booster turn).
  static PlusObject* ChooseTarget();
  /// The drag, in world units on the floor, that throws the user's die onto point.
  static Vector3 DragToward(const Player& user, const Vector3& point);

 private:
  enum class Kind { Down, Move, Up, Wait };
  struct Step {
    Kind kind = Kind::Wait;
    Vector2 screen{0.0f};
  };

  void Plan();
  bool PlanStartTap();
  bool PlanThrow();
  bool PlanAimTap();
  /// Now and then in the shoot phase, a swipe left or right that steers the barrels, so the
  /// pilot's shots spread over the board as a person's would.
  bool PlanSwipe();
  void Push(Kind kind, const Vector2& screen = Vector2(0.0f));
  void Apply(const Step& step);
  Player* User() const;

  static constexpr int kMaxSteps = 64;
  std::array<Step, kMaxSteps> steps_{};
  int count_ = 0;
  int next_ = 0;
  long lastFrame_ = -1;
  bool appliedThisFrame_ = false;
  /// Frames until the next swipe may start.
  int swipeCooldown_ = 0;
  /// The carrier's joystick is held, from this screen point.
  bool carrierHeld_ = false;
  /// Bonuses played; on every second one the carrier first waits in the video storage.
  int bonusesPlayed_ = 0;
  bool tryVideoStorage_ = false;
  bool pausedForAdvert_ = false;
  Vector2 carrierAnchor_{0.0f};
  /// A pixel the carrier stands on without it filling (it stepped on it empty-handed) is left
  /// alone for a while, so the feet leave it and can step on it again.
  const void* stuckPixel_ = nullptr;
  float stuckFor_ = 0.0f;
  const void* bannedPixel_ = nullptr;
  float bannedFor_ = 0.0f;
};
