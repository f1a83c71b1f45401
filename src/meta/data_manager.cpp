/*
 * Keeps the coin balance and the upgrade levels in the settings store and drives the menu's three
 * upgrade rows. The setters of the three levels store the value, read it back and derive the row's
 * labels and price; LockUpdate compares those cached prices with the balance to pick each row's
 * look. A press on the dice or earnings row goes through BuyOrWatch, which either asks for a video
 * or takes the price and runs the row's claim, while the offline row is paid in coins alone. Start
 * has to run first, since the prices are 0 until the setters have run.
 */
#include "meta/data_manager.hpp"

#include <algorithm>
#include <climits>

#include "battle/canon_dice_game.hpp"
#include "game/developer_keys.hpp"
#include "game/game_manager.hpp"
#include "game/null_safe.hpp"
#include "meta/stored_keys.hpp"
#include "platform/app/trace.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/text.hpp"
#include "players/player.hpp"
#include "services/reward_video_ad_manager.hpp"

namespace {
// Holds a 64-bit result to 0..INT_MAX, so callers must do their sums in int64_t before passing
// them in.
int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, INT_MAX)); }
int NonNegative(int v) { return std::max(0, v); }
// "Lv" and the level counted from 1; a level at the largest int still reads one more.
std::string LevelLabel(int level) { return "Lv" + std::to_string(int64_t{level} + 1); }
}  // namespace

int DataManager::Coin() { return Keys::Coin.Get(); }  // the key reads at least 0

// The old balance is read before the write because the trace and the sound depend on the
// difference: an unchanged balance gives neither, and a spend is traced without the coin sound.
// The labels are refreshed even when nothing changed, which Start relies on.
void DataManager::SetCoin(int64_t value, const std::string& reason) {
  const int before = Coin();
  const int balance = ClampToInt(value);
  Keys::Coin.Set(balance);
  if (Instance) Instance->RefreshCoinLabels(balance);
  if (balance != before)
    Trace::Event("coins", {{"delta", int64_t{balance} - before}, {"balance", balance}, {"reason", reason}});
  if (balance > before) AudioService::Play(SoundEffect::Coins);
}

void DataManager::RefreshCoinLabels(int balance) {
  const std::string text = CoinFixedText2(balance);
  SetText(coinText, text);
  SetText(coinText2, text);
}

int DataManager::LevelPowerUp() { return NonNegative(Keys::LevelPowerUp.Get()); }
int DataManager::LevelSpeedUp() { return NonNegative(Keys::LevelSpeedUp.Get()); }
int DataManager::LevelOffline() { return Keys::LevelOffline.Get(); }  // the key reads at least 0
int DataManager::LevelBoss() { return Keys::LevelBoss.Get(); }
void DataManager::SetLevelBoss(int value) { Keys::LevelBoss.Set(value); }
int DataManager::BossModel() { return Keys::BossModel.Get(); }
void DataManager::SetBossModel(int value) { Keys::BossModel.Set(value); }

int DataManager::PowerUpPrice(int level) { return ClampToInt(100 * int64_t{NonNegative(level)} + 200); }
int DataManager::SpeedUpPrice(int level) { return ClampToInt(200 * int64_t{NonNegative(level)} + 200); }
int DataManager::OfflinePrice(int level) { return ClampToInt(50 * int64_t{NonNegative(level)} + 200); }

// Dice level 2 and earnings level 3 are priced at 400 and 800, so a win pays 1200 / 2 + 60 = 660.
int DataManager::LevelEarnings(int powerUpLevel, int speedUpLevel) {
  const int64_t prices = int64_t{SpeedUpPrice(speedUpLevel)} + PowerUpPrice(powerUpLevel);
  return ClampToInt(prices / 2 + 20 * int64_t{NonNegative(speedUpLevel)});
}

void DataManager::SetLevelPowerUp(int value) {
  Keys::LevelPowerUp.Set(value);
  // Reads the level back so that a negative value is shown and priced as level 0.
  const int level = LevelPowerUp();
  SetText(descriptionPowerUpText, LevelLabel(level));
  SetText(descriptionPowerUpText_2, LevelLabel(level));
  coinPowerUp = PowerUpPrice(level);
  SetText(coinPowerUpText, CoinFixedText(coinPowerUp));
}

void DataManager::SetLevelSpeedUp(int value) {
  Keys::LevelSpeedUp.Set(value);
  const int level = LevelSpeedUp();
  SetText(descriptionSpeedUpText, LevelLabel(level));
  // The label reads "+20" at level 0 and gains 20 per level, the same 20 that LevelEarnings adds
  // for each level.
  SetText(descriptionSpeedUpText_2, "+" + std::to_string(20 * int64_t{level} + 20));
  coinSpeedUp = SpeedUpPrice(level);
  SetText(coinSpeedUpText, CoinFixedText(coinSpeedUp));
}

void DataManager::SetLevelOffline(int value) {
  Keys::LevelOffline.Set(value);
  const int level = LevelOffline();
  SetText(descriptionOfflineText, LevelLabel(level));
  // Reads 1 at level 0 and stays at 8 from level 7 on, while the level and its price can keep
  // rising.
  SetText(descriptionOfflineText_2, std::to_string(std::clamp<int64_t>(int64_t{level} + 1, 0, 8)));
  coinOffline = OfflinePrice(level);
  SetText(coinOfflineText, CoinFixedText(coinOffline));
}

std::string DataManager::CoinFixedText(int number) {
  if (number < 1000) return std::to_string(number);
  // Tenths are cut, not rounded: 1099 gives "1K" and 25960 gives "25.9K".
  const int q = number / 1000, r = number % 1000;
  if (r < 100) return std::to_string(q) + "K";
  return std::to_string(q) + "." + std::to_string(r / 100) + "K";
}

std::string DataManager::CoinFixedText2(int number) {
  if (number < 1000) return std::to_string(number);
  const int q = number / 1000, r = number % 1000;
  if (r < 10) return std::to_string(q) + "K";
  // 1057 leaves 57, so 5 hundredths; the added zero makes it "1.05K" rather than "1.5K".
  const int hundredths = r / 10;
  return std::to_string(q) + "." + (hundredths < 10 ? "0" : "") + std::to_string(hundredths) + "K";
}

void DataManager::Start() {
  // Re-assigning the stored values sets every label and the three prices (and writes back a
  // stored value that was out of range).
  SetCoin(Coin(), "start");
  SetLevelPowerUp(LevelPowerUp());
  SetLevelSpeedUp(LevelSpeedUp());
  SetLevelOffline(LevelOffline());
}

void DataManager::ShowRowLook(Row row, bool locked, bool videoBadge) {
  Show(lockImage[row], locked);
  Show(popupImage[row], !locked);
  Show(adsText[row], videoBadge);
  Show(coinsText[row], !videoBadge);
}

void DataManager::LockUpdate() {
  // A video on screen is no video ready; the rows keep the look they had when it was asked for,
  // or a row's FREE badge would turn into its price for the length of the video that pays for it.
  RewardVideoAdManager* videos = RewardVideoAdManager::Instance;
  if (videos && videos->IsVideoOnScreen()) return;
  const bool video = videos && videos->IsRewardedVideoAds_Available();
  const int balance = Coin();
  for (Row row : {Dice, Earnings}) {
    const int price = row == Dice ? coinPowerUp : coinSpeedUp;
    // A row the player can afford shows its price; one too dear is unlocked with the video badge
    // when a video is ready, and locked otherwise.
    if (balance >= price) ShowRowLook(row, false, false);
    else ShowRowLook(row, !video, video);
  }
  // The offline row never offers a video, so it never shows the badge either.
  ShowRowLook(Offline, balance < coinOffline, false);
}

void DataManager::PlayUpgradeFeedback(Row row, Animator* hand) {
  if (GameObject* lock = lockImage[row]) {
    if (Transform* parent = lock->transform()->parent())
      if (auto* animator = parent->gameObject()->GetComponent<Animator>()) animator->SetTrigger("Bubble");
  }
  if (hand) hand->SetTrigger("Touch");
}

void DataManager::BuyOrWatch(Row row, int price, RewardVideoAdManager::PlacementNameType placement,
                             const char* reason, void (DataManager::*claim)()) {
  // The badge on screen decides, not a new check for a video, so the press does what the row was
  // showing.
  if (adsText[row] && adsText[row]->activeSelf()) {
    // The level comes only when the video pays out: the router calls the row's claim then.
    bool shown = false;
    if (RewardVideoAdManager::Instance) RewardVideoAdManager::Instance->ShowRewardedVideoAds(nullptr, shown, placement);
    return;
  }
  if (Coin() < price) return;
  // Paid before the claim, which raises the level and with it the row's next price.
  AddCoin(-int64_t{price}, reason);
  (this->*claim)();
}

void DataManager::OnClick_UpgradePowerUp() {
  BuyOrWatch(Dice, coinPowerUp, RewardVideoAdManager::PlacementNameType::Upgrade_Dice, "upgrade_dice",
             &DataManager::ClaimReward_UpgradePowerUp);
}

void DataManager::ClaimReward_UpgradePowerUp() {
  // The same claim serves a paid press and a watched video, so it takes no coins itself.
  SetLevelPowerUp(ClampToInt(int64_t{LevelPowerUp()} + 1));
  PlayUpgradeFeedback(Dice, powerHand);
  UpgradeNumberOnDicePlayer();
}

void DataManager::UpgradeNumberOnDicePlayer() {
  GameManager* gm = GameManager::Instance;
  CanonDiceGame* cdg = gm ? gm->canonDiceGame : nullptr;
  if (!cdg || cdg->listPlayer.empty()) return;
  const int level = LevelPowerUp();
  // One player at most is changed: the user in slot 0 if present, with the level held to 0..24 (30
  // gives 24), otherwise the first bot found in slots 1 to 3.
  if (Player* user = cdg->listPlayer[0]) {
    user->OneFaceNumber = std::clamp(level, 0, 24);
    return;
  }
  for (size_t i = 1; i < cdg->listPlayer.size() && i <= 3; ++i) {
    if (Player* bot = cdg->listPlayer[i]) {
      bot->UpdateOneFaceNumberBot(level);
      return;
    }
  }
}

void DataManager::OnClick_UpgradeSpeedUp() {
  BuyOrWatch(Earnings, coinSpeedUp, RewardVideoAdManager::PlacementNameType::Upgrade_Ernings, "upgrade_earnings",
             &DataManager::ClaimReward_UpgradeEarnings);
}

void DataManager::ClaimReward_UpgradeEarnings() {
  SetLevelSpeedUp(ClampToInt(int64_t{LevelSpeedUp()} + 1));
  PlayUpgradeFeedback(Earnings, speedHand);
}

void DataManager::OnClick_UpgradeOffline() {
  // This row has no video path, so it checks and takes the price here rather than through
  // BuyOrWatch.
  if (Coin() < coinOffline) return;
  AddCoin(-int64_t{coinOffline}, "upgrade_offline");
  SetLevelOffline(ClampToInt(int64_t{LevelOffline()} + 1));
  PlayUpgradeFeedback(Offline, offlineHand);
}

void DataManager::LateUpdate() {
  if (DeveloperKeys::enabled && Input::GetKeyDown(KeyCode::C)) AddCoin(999, "developer");
}
