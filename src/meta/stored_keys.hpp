#pragma once
#include <string>
#include <string_view>

#include "platform/store/stored_key.hpp"

// Every key the game keeps in the settings store, one typed accessor each, named after the stored
// key (spelling included: "LevelFakeIndexx" is what saved games hold). Use Keys::levelGame.Get()
// and Keys::levelGame.Set(n); never write a key's text anywhere else.
//
// Counters state the range the game can use, so a value another program wrote (or a damaged
// save) reads as the nearest usable one, with a note, instead of a negative level or a wrapped
// caption. Map and picture indices are read through StoredMapIndex, which repairs them itself.
namespace Keys {
/// Upgrade levels above this would take the prices and earnings past the int range.
inline constexpr int kMaxUpgradeLevel = 10'000'000;

// Game flow and board lists.
inline constexpr StoredInt levelGame{"levelGame", 0, 0};
inline constexpr StoredInt LevelFakeIndexx{"LevelFakeIndexx"};
/// Ordinary levels since the last bonus level; 3 makes the next one a bonus level.
inline constexpr StoredInt IsBonusLevel{"IsBonusLevel", 0, 0, 3};
inline constexpr StoredInt IsDoneLevel{"IsDoneLevel"};
inline constexpr StoredInt ClearAllLevel{"ClearAllLevel"};
inline constexpr StoredInt Bitmap_Basic_Level{"Bitmap_Basic_Level"};
inline constexpr StoredInt Bitmap_PixelHidden_Level{"Bitmap_PixelHidden_Level"};
inline constexpr StoredInt BitmapBonusIndex{"BitmapBonusIndex"};
inline constexpr StoredInt CountryIndex{"CountryIndex"};
inline constexpr StoredInt WorldCountryBitMapIndex{"WorldCountryBitMapIndex"};
inline constexpr StoredInt CountryBitMapIndex{"CountryBitMapIndex"};
inline constexpr StoredInt level4{"level4"};
// Dice phase: set once a level 3, 4 or 5 has dealt its first boosters.
inline constexpr StoredInt boost3{"boost3"};
inline constexpr StoredInt boost4{"boost4"};
inline constexpr StoredInt boost5{"boost5"};
// Economy and upgrades.
inline constexpr StoredInt Coin{"Coin", 0, 0};
inline constexpr StoredInt LevelPowerUp{"LevelPowerUp", 0, 0, kMaxUpgradeLevel};
inline constexpr StoredInt LevelSpeedUp{"LevelSpeedUp", 0, 0, kMaxUpgradeLevel};
inline constexpr StoredInt LevelOffline{"LevelOffline", 0, 0};
inline constexpr StoredInt LevelBoss{"LevelBoss"};
inline constexpr StoredInt BossModel{"BossModel"};
// Screens: the turret unlock bar of the complete screen and the ranking panel.
inline constexpr StoredInt CurrentUnlockTurret{"CurrentUnlockTurret"};
inline constexpr StoredInt PercentUnlockTurret{"PercentUnlockTurret"};
inline constexpr StoredInt RankPlayerIndex{"RankPlayerIndex"};
inline constexpr StoredInt FirstTimeResult{"FirstTimeResult"};
// Gifts and offline earnings: the gift bar of the won-level screens, and when the game last quit
// (local date and time, as LocalClock writes it).
inline constexpr StoredInt PercentUnlockGift{"PercentUnlockGift"};
inline constexpr StoredString LAST_LOGIN{"LAST_LOGIN"};
// Challenge levels.
inline constexpr StoredInt ChallengeLevel{"ChallengeLevel"};
// Pixel-art bonus: the picture played next and the flags of an unfinished one.
inline constexpr StoredInt CurrentPixelLevel{"CurrentPixelLevel"};
inline constexpr StoredString DataPixel{"DataPixel"};
// Sound and vibration switches: "f_..." is 1 once the switch has been set up on a first start.
inline constexpr StoredInt f_audio{"f_audio"};
inline constexpr StoredInt audio{"audio"};
inline constexpr StoredInt f_vibration{"f_vibration"};
inline constexpr StoredInt vibration{"vibration"};
// The colour-blind setting: 1 marks every owner's pieces and uses the colour-blind palette.
inline constexpr StoredInt colourBlind{"colourBlind", 0, 0, 1};

/// A stored integer whose key is composed from a shop's name, as StoredInt otherwise.
struct ShopInt {
  std::string name;
  int Get() const { return PlayerPrefs::GetInt(name, 0); }
  void Set(int value) const { PlayerPrefs::SetInt(name, value); }
};

/// The keys of one shop page, named after its shop name ("skin" for the turrets, "block" for the
/// cubes), as saved games hold them.
struct ShopKeys {
  std::string_view shop;
  /// The item bought last (-1 after the first start).
  ShopInt last() const { return {"last_" + std::string(shop)}; }
  /// The item worn.
  ShopInt current() const { return {"Current_" + std::string(shop)}; }
  /// 1 once the shop has been set up on a first start.
  ShopInt firstInit() const { return {"FirstInit_" + std::string(shop)}; }
  /// 1 when the item is owned.
  ShopInt item(int number) const { return {std::string(shop) + std::to_string(number)}; }
};
}  // namespace Keys
