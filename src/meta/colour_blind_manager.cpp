/*
 * Flips and stores the colour-blind choice and reports it through onChanged, once at start and at
 * each flip, so listeners must be set before Start.
 */
#include "meta/colour_blind_manager.hpp"

#include "meta/stored_keys.hpp"

void ColourBlindManager::Awake() { Instance = this; }

void ColourBlindManager::Start() {
  isColourBlind = Keys::colourBlind.Get() != 0;
  if (onChanged) onChanged(isColourBlind);
}

void ColourBlindManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ColourBlindManager::SetColourBlind() {
  isColourBlind = !isColourBlind;
  Keys::colourBlind.Set(isColourBlind ? 1 : 0);
  if (onChanged) onChanged(isColourBlind);
}
