// The settings store as the game reads it: a store file whose rows hold values of any type and
// size (what another program, an older game or a damaged disk may leave), read through every
// getter and every typed key. An input that starts like an SQLite file is used as the file itself.
#include <sqlite3.h>

#include <cstring>

#include "fuzz_support.hpp"
#include "meta/stored_keys.hpp"
#include "platform/core/local_clock.hpp"
#include "platform/store/player_prefs.hpp"

namespace {
const char* const kKnownKeys[] = {"levelGame", "LevelFakeIndexx", "IsBonusLevel", "BitmapBonusIndex",
                                  "Bitmap_Basic_Level", "Coin", "LevelSpeedUp", "DataPixel", "LAST_LOGIN"};
const StoredInt kTypedKeys[] = {Keys::levelGame,          Keys::LevelFakeIndexx,  Keys::IsBonusLevel,
                                Keys::IsDoneLevel,        Keys::ClearAllLevel,    Keys::Bitmap_Basic_Level,
                                Keys::Bitmap_PixelHidden_Level, Keys::BitmapBonusIndex, Keys::CountryIndex,
                                Keys::WorldCountryBitMapIndex,  Keys::Coin,       Keys::LevelPowerUp,
                                Keys::LevelSpeedUp};

struct Reader {
  const uint8_t* data;
  size_t size, at = 0;
  bool more() const { return at < size; }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  std::string Bytes(size_t n) {
    n = std::min(n, size - at);
    std::string s(reinterpret_cast<const char*>(data + at), n);
    at += n;
    return s;
  }
};

// Rows: [key length][key or, for length 0, a known key by index][type][storage class][value].
void WriteRows(const std::string& path, const uint8_t* data, size_t size) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return;
  }
  sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value); BEGIN;", nullptr,
               nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
  Reader in{data, size};
  while (in.more()) {
    const size_t keyLength = in.Byte() % 24;
    std::string key = keyLength ? in.Bytes(keyLength) : kKnownKeys[in.Byte() % std::size(kKnownKeys)];
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, static_cast<int8_t>(in.Byte()) % 4);
    const std::string payload = in.Bytes(in.Byte() % 5 == 4 ? in.Byte() : 8);
    int64_t wide = 0;
    double real = 0.0;
    std::memcpy(&wide, payload.data(), std::min(payload.size(), sizeof wide));
    std::memcpy(&real, payload.data(), std::min(payload.size(), sizeof real));
    switch (in.Byte() % 5) {
      case 0: sqlite3_bind_int64(insert, 3, wide); break;
      case 1: sqlite3_bind_double(insert, 3, real); break;
      case 2: sqlite3_bind_text(insert, 3, payload.data(), static_cast<int>(payload.size()), SQLITE_TRANSIENT); break;
      case 3: sqlite3_bind_blob(insert, 3, payload.data(), static_cast<int>(payload.size()), SQLITE_TRANSIENT); break;
      default: sqlite3_bind_null(insert, 3); break;
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path path = fuzz::ScratchDir() / "progress.sqlite3";
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(fuzz::ScratchDir(), ec)) std::filesystem::remove(e.path(), ec);

  static const char kHeader[] = "SQLite format 3";
  if (size >= sizeof kHeader && std::memcmp(data, kHeader, sizeof kHeader) == 0) fuzz::WriteFile(path, data, size);
  else WriteRows(path.string(), data, size);

  SettingsStore& store = PlayerPrefs::store();
  store.busyTimeoutMs = 0;
  store.Open(path.string());
  size_t seen = 0;
  for (const auto& [key, value] : store.values()) {
    seen += static_cast<size_t>(store.GetInt(key, 1) != 0) + store.GetString(key).size();
    seen += static_cast<size_t>(store.GetFloat(key, 0.5f) > 0.0f);
  }
  for (const StoredInt& key : kTypedKeys) {
    const int v = key.Get();
    if (v < key.minValue || v > key.maxValue) __builtin_trap();  // a typed key must read within its range
    seen += static_cast<size_t>(v & 1);
  }
  // The quit time is read back only when it is exactly a time the game could have written.
  const std::string lastLogin = Keys::LAST_LOGIN.Get();
  if (const auto then = LocalClock::Parse(lastLogin); then && LocalClock::Format(*then) != lastLogin) __builtin_trap();
  // What the game writes back after reading must land whatever was there.
  Keys::levelGame.Set(Keys::levelGame.Get());
  store.SetString("DataPixel", store.GetString("DataPixel"));
  store.Close();
  return seen == static_cast<size_t>(-1);
}
