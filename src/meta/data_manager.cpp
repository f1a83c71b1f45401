#include "meta/data_manager.hpp"

#include "meta/stored_keys.hpp"
#include "platform/app/trace.hpp"
#include "platform/audio/audio_service.hpp"

int DataManager::Coin() { return Keys::Coin.Get(); }

void DataManager::SetCoin(int value, const std::string& reason) {
  int before = Coin();
  Keys::Coin.Set(value);
  Trace::Event("coins", {{"delta", value - before}, {"balance", value}, {"reason", reason}});
  if (value > before) AudioService::Play(SoundEffect::Coins);
}

int DataManager::LevelPowerUp() { return Keys::LevelPowerUp.Get(); }
