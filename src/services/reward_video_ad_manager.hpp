#pragma once
#include <functional>
#include <string>

#include "platform/scene/behaviour.hpp"

class RV_ButtonBase;
class Text;

/// The one gateway to the ad-mediation service's rewarded videos: a caller asks for a video for
/// a named placement, and when the service says the user earned the reward, the payout goes back
/// to the button that asked last (or, with no button, to the upgrade rows and the pixel-art
/// storage). Only the most recent request counts: a request that finds no video ready still
/// replaces the remembered button.
class RewardVideoAdManager : public Behaviour {
 public:
  /// Placement names; the text sent to the service is the name exactly as spelled here.
  enum class PlacementNameType {
    End_Level_Winning = 0,
    Skip_Level = 1,
    Revive_RV = 2,
    Gift_Progression = 3,
    Gift_Claim = 4,
    Skin_Progression = 5,
    Skin_Claim = 6,
    Upgrade_Dice = 7,
    Upgrade_Ernings = 8,
    Skin_Store = 9,
    Store_Gems = 10,
    Mulitply_Stack = 11,
    Offline_Earning = 12,
    Turret_Cash = 13,
    Block_Cash = 14,
    Bonus_Level_Winning = 15,
  };
  static constexpr int kPlacementCount = 16;

  static inline RewardVideoAdManager* Instance = nullptr;

  /// Shows the last paid placement ("RV:" and its name).
  Text* placementText = nullptr;
  /// The button of the last request, or none.
  RV_ButtonBase* rvButton = nullptr;
  /// Placement of the last request that found a video ready.
  PlacementNameType placementNameType = PlacementNameType::End_Level_Winning;

  /// The pixel-art bonus switches its ad storage on here (a paid Mulitply_Stack with no button).
  std::function<void()> activeStorageAds;

  /// The placement's name as the service knows it ("" for a value outside the table).
  static std::string PlacementName(PlacementNameType placement);

  /// A rewarded video is ready now.
  bool IsRewardedVideoAds_Available() const;
  /// A video asked for has been shown and has not yet closed or failed: from the request on, so
  /// also before the service reports it open.
  bool IsVideoOnScreen() const { return videoOnScreen_; }
  /// Remembers the button (also none, also when nothing is ready); with a video ready, shows it
  /// for the placement and sets isSucces, else clears isSucces and shows nothing.
  void ShowRewardedVideoAds(RV_ButtonBase* _rvButton, bool& isSucces, PlacementNameType _placementName);

  // The service's rewarded-video events.
  void OnRewardedVideoAdOpenedEvent();
  void OnRewardedVideoAdClosedEvent();
  /// The payout router.
  void OnRewardedVideoAdRewardedEvent(const std::string& placement);
  void OnRewardedVideoAdShowFailedEvent();

  /// Registers the event handlers with the service in use (once per service).
  void RegisterHandlers();

  void Awake() override { Instance = this; }
  void Start() override { RegisterHandlers(); }
  void OnDestroy() override;

 private:
  void NotPaid();
  const class AdMediation* registeredWith_ = nullptr;
  /// A video shown for the last request has not paid yet: each video pays once at most.
  bool awaitingPayout_ = false;
  bool videoOnScreen_ = false;
};
