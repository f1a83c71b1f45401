#pragma once
#include <string>

#include "platform/scene/behaviour.hpp"

/// Coins and upgrades, kept in the settings store. Every coin change goes through SetCoin.
class DataManager : public Behaviour {
 public:
  static inline DataManager* Instance = nullptr;

  /// The coin balance (stored "Coin").
  static int Coin();
  /// Sets the balance and records the change with its reason.
  static void SetCoin(int value, const std::string& reason);
  static void AddCoin(int delta, const std::string& reason) { SetCoin(Coin() + delta, reason); }
  /// The dice upgrade level (stored "LevelPowerUp").
  static int LevelPowerUp();

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};
