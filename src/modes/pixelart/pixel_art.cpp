#include "modes/pixelart/pixel_art.hpp"

#include "game/game_manager.hpp"
#include "meta/data_manager.hpp"
#include "meta/gift_ui.hpp"
#include "meta/ui_manager.hpp"
#include "platform/scene/game_object.hpp"

void PixelArt::HidePixelArt() {
  for (Transform* child : transform()->children()) child->gameObject()->SetActive(false);
}

void PixelArt::Show_PixelUI() {
  UIManager* ui = UIManager::Instance;
  if (ui && ui->giftUI) {
    ui->UpdateHalfCoin();
    ui->giftUI->gameObject()->SetActive(true);
    return;
  }
  StartPixelArtGamePlay();
}

void PixelArt::StartPixelArtGamePlay() {
  if (UIManager::Instance) {
    UIManager::Instance->UpdateHalfCoin();
    DataManager::AddCoin(UIManager::Instance->halfCoin, "level");
  }
  if (GameManager::Instance) GameManager::Instance->Complete();
}
