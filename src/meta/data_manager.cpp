#include "meta/data_manager.hpp"

#include "platform/app/trace.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/store/player_prefs.hpp"

int DataManager::Coin() { return PlayerPrefs::GetInt("Coin"); }

void DataManager::SetCoin(int value, const std::string& reason) {
  int before = Coin();
  PlayerPrefs::SetInt("Coin", value);
  Trace::Event("coins", {{"delta", value - before}, {"balance", value}, {"reason", reason}});
  if (value > before) AudioService::Play(SoundEffect::Coins);
}

int DataManager::LevelPowerUp() { return PlayerPrefs::GetInt("LevelPowerUp"); }
