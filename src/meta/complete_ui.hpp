#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/behaviour.hpp"

class Image;
class Text;
struct Sprite;

/// The level complete screen's turret unlock progress: every completed level adds 10 points to
/// the bar, a watched fill video adds 10 more, and every tenth step offers the turret for a
/// claim video. Runs its progress routine each time the screen is shown.
class CompleteUI : public Behaviour {
 public:
  /// Per turret to unlock: its outline and its icon (same length).
  std::vector<std::shared_ptr<Sprite>> strokeArray;
  std::vector<std::shared_ptr<Sprite>> iconArray;
  Text* percentText = nullptr;
  Image* strokeImg = nullptr;
  Image* iconImg = nullptr;
  GameObject* nextButton = nullptr;
  GameObject* rv_ButtonFill = nullptr;
  GameObject* rv_ButtonClaim = nullptr;
  /// Marks a turret skin owned and selects it (the turret shop); unset until the shop exists.
  std::function<void(int skin)> grantTurretSkin;

  static int CurrentUnlockTurret();
  static void SetCurrentUnlockTurret(int value);
  static int PercentUnlockTurret();
  static void SetPercentUnlockTurret(int value);

  /// A watched fill video: the bar runs 10 points further and the screen moves on.
  void Reward_Fill();
  /// A watched claim video: grants the turret the bar just unlocked, then leaves.
  void Reward_Claim();
  /// Leaves the screen for the next level.
  void NoThanks();

  /// The turret skin the n-th unlock grants (0 when n grants none).
  static int TurretSkinForUnlock(int unlocked);
  /// The percent label for a fill of f (0..1): one decimal at most, ties to even ("35.5%").
  static std::string PercentText(float f);

  void OnEnable() override;
  /// A turret still on offer is kept for the next showing: the bar moves on to the next turret as
  /// soon as it is full, so closing the game at the offer lost the turret for good.
  void OnApplicationQuit() override;

 private:
  Routine C_Progress(bool reward);
  /// The unlock count before the turret on offer, while it has been neither claimed nor declined.
  int turretOnOffer_ = -1;
};
