/*
 * Fills a stored progress bar by ten points per run and offers a turret once it reaches 100.
 * Showing the screen starts C_Progress, and a watched fill video starts it again for a further
 * step. The unlock count and the percent live in the settings store, while turretOnOffer_ is held
 * only in memory and marks an offer still open. Claiming or declining clears that mark; quitting
 * with it set rewinds the store.
 */
#include "meta/complete_ui.hpp"

#include <cmath>
#include <cstdio>

#include "game/null_safe.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/core/math.hpp"
#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace {
void ShowGraphic(Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
}  // namespace

int CompleteUI::CurrentUnlockTurret() { return Keys::CurrentUnlockTurret.Get(); }
void CompleteUI::SetCurrentUnlockTurret(int value) { Keys::CurrentUnlockTurret.Set(value); }
int CompleteUI::PercentUnlockTurret() { return Keys::PercentUnlockTurret.Get(); }
void CompleteUI::SetPercentUnlockTurret(int value) { Keys::PercentUnlockTurret.Set(value); }

int CompleteUI::TurretSkinForUnlock(int unlocked) {
  static constexpr int kSkins[] = {0, 2, 3, 5, 6, 8, 9};
  return unlocked >= 1 && unlocked <= 6 ? kSkins[unlocked] : 0;
}

// 0.355 becomes 355 tenths and prints "35.5%"; 0.4 becomes 400, which divides evenly by 10, and
// prints "40%".
std::string CompleteUI::PercentText(float f) {
  // nearbyint rounds halves to even in the default rounding mode.
  const double tenths = std::nearbyint(static_cast<double>(f) * 1000.0);
  char buf[32];
  if (std::fmod(tenths, 10.0) == 0.0) std::snprintf(buf, sizeof buf, "%.0f%%", tenths / 10.0);
  else std::snprintf(buf, sizeof buf, "%.1f%%", tenths / 10.0);
  return buf;
}

void CompleteUI::OnEnable() { StartCoroutine(C_Progress(false)); }

void CompleteUI::OnApplicationQuit() {
  // The next showing runs the bar from its last step to full and offers the same turret again.
  if (turretOnOffer_ < 0) return;
  SetCurrentUnlockTurret(turretOnOffer_);
  SetPercentUnlockTurret(90);
}

void CompleteUI::Reward_Fill() {
  // Ends a run still in progress, so that two runs don't move the bar and store their steps at
  // once.
  StopAllCoroutines();
  StartCoroutine(C_Progress(true));
}

void CompleteUI::Reward_Claim() {
  turretOnOffer_ = -1;
  // The count was already raised when the bar filled, so it numbers the offered turret from 1:
  // icon 0 goes with count 1 and skin 2.
  const int skin = TurretSkinForUnlock(CurrentUnlockTurret());
  if (skin != 0 && grantTurretSkin) grantTurretSkin(skin);
  if (skin != 0) AudioService::Play(SoundEffect::Unlock);
  if (UIManager::Instance) UIManager::Instance->OnClick_Claim();
}

void CompleteUI::NoThanks() {
  turretOnOffer_ = -1;
  if (UIManager::Instance) UIManager::Instance->OnClick_Claim();
}

Routine CompleteUI::C_Progress(bool reward) {
  Show(rv_ButtonFill, false);
  Show(rv_ButtonClaim, false);
  Show(nextButton, false);
  const int unlocked = CurrentUnlockTurret();
  // A negative count (a damaged store) shows the first turret rather than reading before the list.
  const size_t index = static_cast<size_t>(std::max(0, unlocked));
  if (index >= iconArray.size() || index >= strokeArray.size()) {
    ShowGraphic(iconImg, false);
    ShowGraphic(strokeImg, false);
    ShowGraphic(percentText, false);
    Show(nextButton, true);
    co_return;
  }
  ShowGraphic(iconImg, true);
  ShowGraphic(strokeImg, true);
  ShowGraphic(percentText, true);
  // Progress is 0..90 in steps of 10; anything else read from the store is brought into range.
  const int p = Mathf::Clamp(PercentUnlockTurret() / 10 * 10, 0, 90);
  // A stored 47 is cut to 40 by the integer division, so the run goes from 0.4 to 0.5.
  const int target = p + 10;
  const float from = p / 100.0f, to = target / 100.0f;
  if (iconImg) iconImg->sprite = iconArray[index];
  if (strokeImg) strokeImg->sprite = strokeArray[index];
  float t = 0.0f;
  for (;;) {
    t += Time::deltaTime;
    const float f = Mathf::Lerp(from, to, t);
    if (iconImg) iconImg->fillAmount = f;
    if (percentText) percentText->text = PercentText(f);
    if (t >= 1.0f) break;
    co_await NextFrame{};
  }
  SetPercentUnlockTurret(target);
  if (target == 100) {
    // The store moves on before the player answers; the old count stays in turretOnOffer_ for
    // OnApplicationQuit to put back.
    SetPercentUnlockTurret(0);
    SetCurrentUnlockTurret(unlocked + 1);
    turretOnOffer_ = unlocked;
    Show(rv_ButtonClaim, true);
    Show(rv_ButtonFill, false);
  } else if (!reward) {
    Show(rv_ButtonFill, true);
    Show(rv_ButtonClaim, false);
  } else {
    // The new step stays in view for 0.7 seconds, then the screen leaves without a press.
    co_await Seconds(0.7);
    NoThanks();
  }
}
