#pragma once
#include <array>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class GiftUI;
class OfflineEarningsUI;
class Player;
class RectTransform;
class ResultUI;
class SettingsUI;
class Text;
class UI;

/// Switches the six full-screen panels, draws the battle's share bar, shows the two control
/// hints, opens the shop, settings and ranking panels, computes the level earnings and pays the
/// level-bonus claim. Every panel it shows is traced as "screen" {name}.
class UIManager : public Behaviour {
 public:
  static inline UIManager* Instance = nullptr;
  /// Full width of the share bar, in canvas units, for a board that one player owns whole.
  static constexpr float kShareBarWidth = 776.0f;
  /// Height every share bar is given when there is nothing to share.
  static constexpr float kShareBarHeight = 200.0f;

  /// Level earnings: the coins the level just finished pays.
  int halfCoin = 0;
  GameObject* MainMenuUI = nullptr;
  GameObject* InGameUI = nullptr;
  /// The gift panel after a won level's reward screen.
  GiftUI* giftUI = nullptr;
  GameObject* CompleteUI = nullptr;
  GameObject* CompleteLevelBonusUI = nullptr;
  GameObject* FailUI = nullptr;
  GameObject* FailLevelBonusUI = nullptr;
  GameObject* Shop = nullptr;
  GameObject* Shop_Skin = nullptr;
  GameObject* Shop_Block = nullptr;
  GameObject* dragToAim = nullptr;
  GameObject* swipeLeftRightToShoot = nullptr;
  /// The two shops: 0 the turret skins ("skin"), 1 the block skins ("block").
  std::array<UI*, 2> skinblockUI{};
  SettingsUI* settingsUI = nullptr;
  ResultUI* resultUI = nullptr;
  /// Offered at start-up; records the quit time it measures from.
  OfflineEarningsUI* offlineEarningsUI = nullptr;
  GameObject* ButtonClaimLevelBonus = nullptr;
  /// The flying coins of the level-bonus claim.
  GameObject* GemClaimLevelBonus = nullptr;
  /// One bar per player ID; bar j spans the shares of players 0..j.
  std::array<RectTransform*, 4> barPlayers{};
  std::array<float, 4> _targetWidth{};
  /// The level earnings shown on the two complete screens.
  Text* completeEarningsText = nullptr;
  Text* bonusEarningsText = nullptr;
  /// The complete card's earnings row: its coin, the amount and the coins that fly off it. A
  /// challenge level has no pixel-art bonus to pay its earnings, so its card shows none.
  std::vector<GameObject*> completeEarningsRow;
  /// The card's caption, and where it stands with the earnings row and without it (lower, so the
  /// card has no gap where the row would be).
  RectTransform* completeCaption = nullptr;
  Vector2 completeCaptionWithEarnings{0.0f}, completeCaptionAlone{0.0f};
  /// The balance shown over the end screens.
  GameObject* endBalance = nullptr;
  /// The main menu's notice about the saved progress: a broken save file that was set aside
  /// (until the first level starts), and a store that is not saving (on every main menu from then on).
  GameObject* saveNotice = nullptr;
  Text* saveNoticeText = nullptr;

  void Show_MainMenuUI();
  void Disable_All_Menu();
  void Show_InGameUI();
  void ShowCompleteUI(bool _isLevelBonus);
  void UpdateHalfCoin();
  void Show_FailUI(bool _isLevelBonus);
  /// One step of the share bar from the battle's players and its number of cubes.
  void UpdateBarUI(const std::vector<Player*>& _listPlayer, int _maxCube);
  void HideDradToAim();
  /// With the swipe controls on, shows the swipe hint for 3 s.
  void ActiveSwipeLeftRightToShoot();
  void OnClick_OpenSettingsUI();
  void OnClick_OpenResultUI();
  void OnClick_Claim();
  void OnClick_ClaimLevelBonus();
  /// A watched video on the bonus card pays its multiplied reward instead of the plain one.
  void LevelBonusPaidByVideo() { levelBonusOwed_ = false; }
  void OnClick_OpenShop();
  void OnClick_OpenSkin();
  void OnClick_OpenBlock();
  void OnClick_CloseShop();
  /// Traces that a panel was shown.
  static void TraceScreen(const GameObject* panel);

  void Awake() override { Instance = this; }
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

 private:
  Routine C_Claim();
  Routine C_ClaimLevelBonus();
  Routine C_SwipeHint();
  void ComputeHalfCoin();
  void ShowOnly(GameObject* panel);
  void ShowSaveNotice();
  bool claimingLevelBonus_ = false;
  /// The bonus card is up and neither its claim nor its video has paid yet.
  bool levelBonusOwed_ = false;
  bool asideNoticeRead_ = false;
};
