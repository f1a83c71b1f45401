#include "meta/offline_earnings_ui.hpp"

#include <algorithm>

#include "meta/data_manager.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "platform/core/local_clock.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/text.hpp"
#include "services/velmora_manager.hpp"

std::string OfflineEarningsUI::LAST_LOGIN() { return Keys::LAST_LOGIN.Get(); }
void OfflineEarningsUI::SetLAST_LOGIN(const std::string& value) { Keys::LAST_LOGIN.Set(value); }

void OfflineEarningsUI::RecordQuitTime() { SetLAST_LOGIN(LocalClock::Format(LocalClock::Now())); }

int OfflineEarningsUI::OfferFor(int64_t elapsedSeconds) {
  return static_cast<int>(std::clamp<int64_t>(elapsedSeconds / 60, 0, kMaxCoin));
}

std::string OfflineEarningsUI::TimeAwayText(int64_t elapsed) {
  return std::to_string(elapsed / 86400) + " Days " + std::to_string(elapsed / 3600 % 24) + " Hours " +
         std::to_string(elapsed / 60 % 60) + " Minutes " + std::to_string(elapsed % 60) + " Seconds Ago";
}

void OfflineEarningsUI::OnEnable() {
  coin = 0;
  std::optional<int64_t> then;
  if (Keys::LAST_LOGIN.Has()) {
    then = LocalClock::Parse(LAST_LOGIN());
    // A quit time that cannot be read back is treated as none: no offer rather than a guess.
    if (!then)
      Log::Warning("saved progress: the time of the last quit (\"" + LAST_LOGIN().substr(0, 40) +
                   "\") cannot be read, so there are no offline earnings this time");
  }
  if (then) {
    const int64_t elapsed = LocalClock::Now() - *then;
    // A clock set back since the last quit reads as no time away.
    if (timeText) timeText->text = TimeAwayText(std::max<int64_t>(elapsed, 0));
    coin = OfferFor(elapsed);
  }
  if (coinText) coinText->text = std::to_string(coin);
  if (coin > kShowAbove) UIManager::TraceScreen(gameObject());
  else gameObject()->SetActive(false);
}

void OfflineEarningsUI::Update() {
  if (VelmoraManager::Instance) VelmoraManager::Instance->SetCrossPromoVisible(false);
}

void OfflineEarningsUI::Claim_Reward() { Leave(2 * coin, "offline_video"); }

void OfflineEarningsUI::NoThanks() { Leave(coin, "offline"); }

void OfflineEarningsUI::Leave(int pay, const char* reason) {
  // One payment per showing: a video's payout that arrives after the plain claim (a video closed
  // early pays late) finds the panel gone and pays nothing more.
  if (!gameObject()->activeInHierarchy()) return;
  if (VelmoraManager::Instance) VelmoraManager::Instance->SetCrossPromoVisible(true);
  DataManager::AddCoin(pay, reason);
  gameObject()->SetActive(false);
}
