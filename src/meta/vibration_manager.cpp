/*
 * Keeps the vibration choice in the store and mirrors it on the button.
 */
#include "meta/vibration_manager.hpp"

#include "meta/stored_keys.hpp"
#include "platform/ui/image.hpp"

void VibrationManager::Awake() {
  Instance = this;
  // On the first run canVibration is still false, so the flip stores 1; the flag keeps later
  // launches from flipping it again.
  if (Keys::f_vibration.Get() == 0) {
    SetVibration();
    Keys::f_vibration.Set(1);
  }
}

void VibrationManager::Start() {
  canVibration = Keys::vibration.Get() != 0;
  ShowState();
}

void VibrationManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void VibrationManager::SetVibration() {
  canVibration = !canVibration;
  Keys::vibration.Set(canVibration ? 1 : 0);
  ShowState();
}

void VibrationManager::ShowState() {
  if (vibrationBtn) vibrationBtn->sprite = canVibration ? vibrationSpr : notvibrationSpr;
}
