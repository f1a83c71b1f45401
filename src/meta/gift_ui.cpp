#include "meta/gift_ui.hpp"

#include <algorithm>

#include "battle/canon_dice_game.hpp"
#include "game/developer_keys.hpp"
#include "game/game_manager.hpp"
#include "game/null_safe.hpp"
#include "meta/complete_ui.hpp"
#include "meta/data_manager.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/core/math.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

int GiftUI::PercentUnlockGift() { return Keys::PercentUnlockGift.Get(); }
void GiftUI::SetPercentUnlockGift(int value) { Keys::PercentUnlockGift.Set(value); }

void GiftUI::OnEnable() {
  UIManager::TraceScreen(gameObject());
  // The gift is closed again each time the panel opens.
  Show(gem, false);
  Show(giftIcon, true);
  StartCoroutine(C_Progress(false));
}

void GiftUI::Update() {
  if (!DeveloperKeys::enabled) return;
  if (Input::GetKeyDown(KeyCode::B)) StartCoroutine(C_Progress(true));
  if (Input::GetKeyDown(KeyCode::V)) StartCoroutine(C_Claim());
}

int GiftUI::LastStep() {
  // The bar is 0..80 in steps of 20; anything else read from the store is brought into range
  // (a 100 left by a quit between its two writes offers the gift it had reached).
  return Mathf::Clamp(PercentUnlockGift() / kStep * kStep, 0, 100 - kStep);
}

void GiftUI::StoreStepOfAWin() { SetPercentUnlockGift(std::min(LastStep() + kStep, 100 - kStep)); }

void GiftUI::OnApplicationQuit() {
  // The next showing runs the bar from its last step to full and offers the gift again.
  if (fullGiftOnOffer_) SetPercentUnlockGift(100 - kStep);
}

void GiftUI::RewardFillGift() { StartCoroutine(C_Progress(true)); }

void GiftUI::RewardClaimGift() { StartCoroutine(C_Claim()); }

void GiftUI::NextPhase() {
  fullGiftOnOffer_ = false;  // claimed, or declined
  // Both offers are put away, so the next showing offers nothing until its bar has run.
  Show(rv_ButtonFillGift, false);
  Show(rv_ButtonClaimGift, false);
  GameManager* gm = GameManager::Instance;
  if (gm && gm->canonDiceGame && gm->canonDiceGame->pixelArt) gm->canonDiceGame->pixelArt->StartPixelArtGamePlay();
  gameObject()->SetActive(false);
}

Routine GiftUI::C_Progress(bool reward) {
  const int p = LastStep();
  const int target = p + kStep;
  const float from = p / 100.0f, to = target / 100.0f;
  float t = 0.0f;
  for (;;) {
    t += Time::deltaTime * 0.75f;
    const float f = Mathf::Lerp(from, to, t);
    if (iconImg) iconImg->fillAmount = f;
    if (percentImg) percentImg->fillAmount = f;
    if (percentText) percentText->text = CompleteUI::PercentText(f);
    if (t >= 1.0f) break;
    co_await NextFrame{};
  }
  SetPercentUnlockGift(target);
  GameManager* gm = GameManager::Instance;
  if (!reward && gm && gm->canonDiceGame) gm->canonDiceGame->giftStepDue = false;
  if (target == 100) {
    SetPercentUnlockGift(0);
    fullGiftOnOffer_ = true;
    Show(rv_ButtonClaimGift, true);
    Show(rv_ButtonFillGift, false);
    co_return;
  }
  co_await Seconds(0.7);
  if (reward) {
    NextPhase();
  } else {
    Show(rv_ButtonFillGift, true);
    Show(rv_ButtonClaimGift, false);
  }
}

Routine GiftUI::C_Claim() {
  Show(gem, true);
  Show(giftIcon, false);
  AudioService::Play(SoundEffect::Unlock);
  co_await Seconds(1.2);
  const int coins = Random::RangeInclusive(kGiftMin, kGiftMax);
  DataManager::AddCoin(coins, "gift");
  fullGiftOnOffer_ = false;
  // The bar's label, full at 100%, says what the gift held until the bonus starts.
  if (percentText) percentText->text = "+" + std::to_string(coins);
  co_await Seconds(0.8);
  NextPhase();
}
