#pragma once
#include "platform/scene/behaviour.hpp"
#include "services/reward_video_ad_manager.hpp"

/// A reward button: the video button that asks for a rewarded video, its lock look (shown while
/// no video is ready) and the decline button beside it, which comes a second after the button
/// shows. Subclasses say what a press asks for and what the payout does.
class RV_ButtonBase : public Behaviour {
 public:
  using PlacementNameType = RewardVideoAdManager::PlacementNameType;

  GameObject* rv_button = nullptr;
  GameObject* rv_lockButton = nullptr;
  GameObject* noThanks_button = nullptr;

  /// The router's payout for this button's placement.
  virtual void Claim_Reward() = 0;
  /// The video this button asked for ended without a payout (closed early, or it failed to
  /// play): the button offers itself again, so the screen can always be left.
  virtual void OnVideoNotPaid();

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 protected:
  /// Asks for a video for the placement with this button; true when one is being shown.
  bool Request(PlacementNameType placement);
  /// The usual press: with a video shown, the button's looks are hidden until the payout.
  void RequestAndWait(PlacementNameType placement);

 private:
  Routine C_Entrance();
};
