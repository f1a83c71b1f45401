#pragma once
#include "platform/store/stored_key.hpp"

// Every key the game keeps in the settings store, one typed accessor each, named after the stored
// key (spelling included: "LevelFakeIndexx" is what saved games hold). Use Keys::levelGame.Get()
// and Keys::levelGame.Set(n); never write a key's text anywhere else.
namespace Keys {
// Game flow and board lists.
inline constexpr StoredInt levelGame{"levelGame"};
inline constexpr StoredInt LevelFakeIndexx{"LevelFakeIndexx"};
inline constexpr StoredInt IsBonusLevel{"IsBonusLevel"};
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
inline constexpr StoredInt Coin{"Coin"};
inline constexpr StoredInt LevelPowerUp{"LevelPowerUp"};
inline constexpr StoredInt LevelSpeedUp{"LevelSpeedUp"};
// Challenge levels.
inline constexpr StoredInt ChallengeLevel{"ChallengeLevel"};
// Sound and vibration switches: "f_..." is 1 once the switch has been set up on a first start.
inline constexpr StoredInt f_audio{"f_audio"};
inline constexpr StoredInt audio{"audio"};
inline constexpr StoredInt f_vibration{"f_vibration"};
inline constexpr StoredInt vibration{"vibration"};
}  // namespace Keys
