#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/scene/behaviour.hpp"
#include "services/reward_video_ad_manager.hpp"

class Animator;
class Text;

/// Coins and the three upgrades (dice, earnings, offline), kept in the settings store, and the
/// main menu's upgrade panel. Every coin change in the game goes through SetCoin or AddCoin, so
/// both balance labels always show the stored balance.
///
/// Stored values out of range (negative, huge, or text where a number belongs) never overflow:
/// a negative balance or level reads as 0, and prices, labels and sums are computed in 64 bits
/// and held at the largest int.
class DataManager : public Behaviour {
 public:
  static inline DataManager* Instance = nullptr;

  /// The upgrade rows, in panel order.
  enum Row { Dice = 0, Earnings = 1, Offline = 2, RowCount = 3 };

  // Per row: the locked look (its parent carries the row button's animator), the active look,
  // the video badge (whether it is shown is also what the buttons test) and the price badge.
  std::array<GameObject*, RowCount> lockImage{};
  std::array<GameObject*, RowCount> popupImage{};
  std::array<GameObject*, RowCount> adsText{};
  std::array<GameObject*, RowCount> coinsText{};
  Text* descriptionPowerUpText = nullptr;
  Text* descriptionPowerUpText_2 = nullptr;
  Text* coinPowerUpText = nullptr;
  Animator* powerHand = nullptr;
  int coinPowerUp = 0;
  Text* descriptionSpeedUpText = nullptr;
  Text* descriptionSpeedUpText_2 = nullptr;
  Text* coinSpeedUpText = nullptr;
  Animator* speedHand = nullptr;
  int coinSpeedUp = 0;
  Text* descriptionOfflineText = nullptr;
  Text* descriptionOfflineText_2 = nullptr;
  Text* coinOfflineText = nullptr;
  Animator* offlineHand = nullptr;
  int coinOffline = 0;
  Text* coinText = nullptr;
  Text* coinText2 = nullptr;

  /// The coin balance (stored "Coin"; a negative stored value reads 0).
  static int Coin();
  /// Stores the balance (held to 0 .. the largest int), refreshes both balance labels and traces
  /// the change as "coins" {delta, balance, reason}.
  static void SetCoin(int64_t value, const std::string& reason);
  static void AddCoin(int64_t delta, const std::string& reason) { SetCoin(int64_t{Coin()} + delta, reason); }

  /// Upgrade levels (a negative stored level reads 0). The setters store the level and refresh
  /// the row's labels and price.
  static int LevelPowerUp();
  void SetLevelPowerUp(int value);
  static int LevelSpeedUp();
  void SetLevelSpeedUp(int value);
  static int LevelOffline();
  void SetLevelOffline(int value);
  static int LevelBoss();
  static void SetLevelBoss(int value);
  static int BossModel();
  static void SetBossModel(int value);

  /// Prices by level: dice 100 x P + 200, earnings 200 x S + 200, offline 50 x O + 200.
  static int PowerUpPrice(int level);
  static int SpeedUpPrice(int level);
  static int OfflinePrice(int level);
  /// Coins a won level pays: trunc((earnings price + dice price) / 2) + 20 x earnings level.
  static int LevelEarnings(int powerUpLevel, int speedUpLevel);

  /// Short coin text for prices: 999, 1K, 1.1K, 25.9K.
  static std::string CoinFixedText(int number);
  /// Balance text: 999, 1K, 1.05K, 12.34K.
  static std::string CoinFixedText2(int number);

  /// Refreshes the three rows' looks from the balance and the video availability.
  void LockUpdate();
  void OnClick_UpgradePowerUp();
  void ClaimReward_UpgradePowerUp();
  /// Pushes the dice level into the players of the running battle.
  void UpgradeNumberOnDicePlayer();
  void OnClick_UpgradeSpeedUp();
  void ClaimReward_UpgradeEarnings();
  void OnClick_UpgradeOffline();

  void Awake() override { Instance = this; }
  void Start() override;
  void Update() override { LockUpdate(); }
  void LateUpdate() override;
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

 private:
  void RefreshCoinLabels(int balance);
  void ShowRowLook(Row row, bool locked, bool videoBadge);
  void PlayUpgradeFeedback(Row row, Animator* hand);
  /// A row press: a video when the row offers one, else the price paid and the level granted.
  void BuyOrWatch(Row row, int price, RewardVideoAdManager::PlacementNameType placement, const char* reason,
                  void (DataManager::*claim)());
};
