/*
 * Checks how saved settings live through an SQLite file: values written by one SettingsStore are
 * read back by another, or by a plain SQLite connection, so that the file is tested and not just
 * the store's memory. Damaged, locked and blocked files and refused writes are set up by hand, and
 * the store's log messages are captured to see what the player would be told. The last tests need
 * no file: they cover reading numbers from text, holding stored keys to their ranges, and integer
 * addition that stops at the limits.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "meta/stored_keys.hpp"
#include "platform/core/log.hpp"
#include "platform/core/saturating.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/store/stored_number.hpp"

namespace fs = std::filesystem;

// Gives each test an empty directory of its own and the path of a database that does not exist
// yet, so a test that wants a file there has to create it.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cubefront-store-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The seed stays the same between runs that do not shuffle, so the directory name can repeat;
    // what an interrupted run left behind has to go first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "progress.sqlite3").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::string path;
};

TEST_F(StoreTest, ValuesSurviveReopenAndMissingKeysReadTheDefault) {
  {
    // The inner scope destroys this store before the next one opens, so the values checked below
    // can only come from the file. "Coin" is written as 5 and then 7, and the later write must
    // win.
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetInt("Coin", 5);
    s.SetFloat("volume", 0.25f);
    s.SetString("DataPixel", "1-0-1");
    s.SetInt("Coin", 7);
  }
  SettingsStore s;
  ASSERT_TRUE(s.Open(path));
  EXPECT_EQ(s.GetInt("Coin"), 7);
  EXPECT_FLOAT_EQ(s.GetFloat("volume"), 0.25f);
  EXPECT_EQ(s.GetString("DataPixel"), "1-0-1");
  EXPECT_EQ(s.GetInt("levelGame"), 0);
  EXPECT_EQ(s.GetInt("levelGame", 3), 3);
  EXPECT_EQ(s.GetString("LAST_LOGIN", "none"), "none");
  // The key was read twice above with different defaults; reading must not create it.
  EXPECT_FALSE(s.HasKey("levelGame"));
  EXPECT_TRUE(s.HasKey("Coin"));
}

// Three sessions on one file: the key deleted in the first must be gone in the second, and the
// erase in the second must leave nothing for the third.
TEST_F(StoreTest, DeleteKeyAndDeleteAllPersist) {
  {
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.DeleteKey("a");
  }
  {
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("b"), 2);
    s.DeleteAll();
  }
  SettingsStore s;
  ASSERT_TRUE(s.Open(path));
  EXPECT_TRUE(s.values().empty());
}

TEST_F(StoreTest, ACorruptFileIsMovedAsideWithAMessageAndPlayStartsFromDefaults) {
  {
    std::ofstream f(path, std::ios::binary);
    f << "this is not a database, just some bytes that are long enough to look like a header......";
  }
  std::string said;
  auto previous = Log::SetSink([&](Log::Level, std::string_view m) { said += std::string(m); });
  SettingsStore s;
  // An ASSERT here would return before the old sink is put back, leaving a sink that writes to a
  // string that no longer exists.
  EXPECT_TRUE(s.Open(path));
  Log::SetSink(previous);
  EXPECT_NE(said.find("moved to"), std::string::npos);
  ASSERT_FALSE(s.movedAsidePath().empty());
  EXPECT_TRUE(fs::exists(s.movedAsidePath()));
  EXPECT_EQ(s.GetInt("Coin"), 0);
  s.SetInt("Coin", 3);
  // The first store is still open, so the 3 must already be in the file when SetInt returns, not
  // only after a close.
  SettingsStore again;
  ASSERT_TRUE(again.Open(path));
  EXPECT_EQ(again.GetInt("Coin"), 3);
}

namespace {
// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string FileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Runs SQL on a file with a connection of its own, as another program would.
void Sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failing ASSERT leaves only this helper; the calling test carries on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* msg = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
  sqlite3_free(msg);
  sqlite3_close(db);
}

// Collects log messages for as long as it lives, then restores the earlier sink. The sink holds
// this object's address, so it must not be copied or moved. The text is declared before the
// previous sink because members are built in that order, and the string must exist once the sink
// is installed. Each message ends in a newline, which lets a test count them.
struct Said {
  std::string text;
  Log::Sink previous;
  Said() : previous(Log::SetSink([this](Log::Level, std::string_view m) { text += std::string(m) + "\n"; })) {}
  ~Said() { Log::SetSink(previous); }
};
}  // namespace

// Only a file SQLite itself calls damaged is moved aside; a healthy file that cannot be opened
// right now stays exactly as it was, and the game says which case it met.
TEST_F(StoreTest, OnlyADamagedFileIsMovedAsideAndEveryCaseSaysWhatHappened) {
  enum class Setup { Missing, NotADatabase, Corrupt, Locked, Unopenable };
  struct Case {
    const char* name;
    Setup setup;
    // Whether the file was renamed, whether Open reports that writes reach the file, and whether
    // the earlier levelGame of 12 can still be read afterwards.
    bool movedAside, saving, progressKept;
    const char* says;  // "" for silence
  } cases[] = {
      {"missing", Setup::Missing, false, true, false, ""},
      {"not a database", Setup::NotADatabase, true, true, false, "moved to"},
      {"corrupt", Setup::Corrupt, true, true, false, "damaged"},
      {"locked", Setup::Locked, false, false, true, "locked by another program"},
      {"unopenable", Setup::Unopenable, false, false, false, "cannot be opened"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have left a database, a moved file or even a directory at the path.
    fs::remove_all(dir);
    fs::create_directories(dir);
    switch (c.setup) {
      case Setup::Missing: break;
      case Setup::NotADatabase: {
        std::ofstream f(path, std::ios::binary);
        f << "this is not a database, just some bytes that are long enough to look like a header......";
        break;
      }
      case Setup::Corrupt: {
        {
          SettingsStore s;
          ASSERT_TRUE(s.Open(path));
          for (int i = 0; i < 400; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'x'));
        }
        // A valid header over pages of noise: SQLite opens it and then finds it malformed.
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        // The first 4096 bytes stay, and the noise covers offsets 4096 to 20479. The 400 values
        // alone take 40000 bytes, so it lands inside the existing file.
        f.seekp(4096);
        for (int i = 0; i < 4096 * 4; ++i) f.put(static_cast<char>(i * 37));
        break;
      }
      case Setup::Locked:
      case Setup::Unopenable: {
        // Both cases start from a healthy database holding progress. This store closes at the end
        // of the block, before the lock is taken or the file is replaced.
        SettingsStore s;
        ASSERT_TRUE(s.Open(path));
        s.SetInt("levelGame", 12);
        break;
      }
    }
    if (c.setup == Setup::Unopenable) {
      fs::remove(path);
      fs::create_directory(path);  // something is in the way that no database can be opened from
    }
    sqlite3* holder = nullptr;
    if (c.setup == Setup::Locked) {
      ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
      // The lock is taken at once and held until the holder is closed, so the store meets it
      // during Open.
      ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
                SQLITE_OK);
    }
    // Taken before the store touches the file, to compare with the copy that is moved aside.
    const std::string before = fs::is_regular_file(path) ? FileBytes(path) : "";

    Said said;
    SettingsStore s;
    // Has to be set before Open, which in the locked case waits for the lock before giving up.
    s.busyTimeoutMs = 100;
    // A damaged file still gives true, since a fresh one takes its place; false means that the
    // session runs without saving.
    EXPECT_EQ(s.Open(path), c.saving);
    EXPECT_EQ(s.saving(), c.saving);
    EXPECT_EQ(s.failedToSave(), !c.saving);
    EXPECT_EQ(!s.movedAsidePath().empty(), c.movedAside);
    if (*c.says) EXPECT_NE(said.text.find(c.says), std::string::npos) << said.text;
    else EXPECT_EQ(said.text, "");
    if (c.movedAside) {
      EXPECT_EQ(FileBytes(s.movedAsidePath()), before) << "the damaged file is kept as it was";
      EXPECT_EQ(said.text.find("left"), std::string::npos) << said.text;
    } else if (c.setup != Setup::Missing) {
      EXPECT_NE(said.text.find("left as it is"), std::string::npos) << said.text;
      EXPECT_NE(said.text.find("without saving"), std::string::npos) << said.text;
    }
    // Play goes on either way; what it writes reaches the file only when the store saves.
    s.SetInt("Coin", 9);
    EXPECT_EQ(s.GetInt("Coin"), 9);
    // The store closes first and the lock is released next, or the reopening below would find the
    // file locked as well.
    s.Close();
    if (holder) sqlite3_close(holder);

    if (c.setup == Setup::Unopenable) {
      EXPECT_TRUE(fs::is_directory(path));
      continue;
    }
    SettingsStore again;
    ASSERT_TRUE(again.Open(path));
    // For the locked file this gives levelGame 12 and Coin 0, because the 9 was only in memory.
    // For a damaged one it gives 0 and 9: old progress gone, new writes saved.
    EXPECT_EQ(again.GetInt("levelGame"), c.progressKept ? 12 : 0);
    EXPECT_EQ(again.GetInt("Coin"), c.saving ? 9 : 0);
  }
}

// A write the file refuses (another program holds it, a full disk) is remembered for the rest
// of the session, so the game can tell the player and end with a failing exit status.
TEST_F(StoreTest, AWriteThatFailsIsRememberedUntilTheStoreIsOpenedAgain) {
  struct Case {
    const char* name;
    void (*write)(SettingsStore&);
    const char* says;
  } cases[] = {
      {"set", [](SettingsStore& s) { s.SetInt("Coin", 9); }, "saving \"Coin\" failed"},
      {"delete", [](SettingsStore& s) { s.DeleteKey("levelGame"); }, "removing \"levelGame\" failed"},
      {"delete all", [](SettingsStore& s) { s.DeleteAll(); }, "erasing the saved progress failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    SettingsStore s;
    s.busyTimeoutMs = 50;
    ASSERT_TRUE(s.Open(path));
    s.SetInt("levelGame", 12);
    EXPECT_FALSE(s.failedToSave());

    // Another connection takes the file's only write lock and keeps it over our write.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // This connection has no busy timeout, so it would fail at once if the store still held a
    // write lock after SetInt.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    {
      Said said;
      c.write(s);
      EXPECT_NE(said.text.find(c.says), std::string::npos) << said.text;
    }
    EXPECT_TRUE(s.failedToSave());
    EXPECT_TRUE(s.saving()) << "later writes are still tried";
    // Closing rolls back the open transaction and frees the lock, so the next write can succeed.
    sqlite3_close(holder);

    // A later write that succeeds does not bring back the one that was lost.
    s.SetInt("Gem", 1);
    EXPECT_TRUE(s.failedToSave());
    // Opening again starts from the file and clears the remembered failure.
    ASSERT_TRUE(s.Open(path));
    EXPECT_FALSE(s.failedToSave());
    // What the failed write meant to change is indeed missing from the file.
    EXPECT_FALSE(s.HasKey("Coin"));
    EXPECT_EQ(s.GetInt("levelGame"), 12);
    EXPECT_EQ(s.GetInt("Gem"), 1);
    s.OpenInMemory();
    EXPECT_FALSE(s.failedToSave()) << "memory only on purpose is not a failure";
  }
}

// Another program, an older save or a hand edit may leave values of another type or size than
// the game asks for; each reads as the number it holds, and nothing is rewritten by reading.
TEST_F(StoreTest, ValuesOfAnotherTypeOrSizeReadAsTheNumberTheyHold) {
  // The value column has no declared type, so SQLite keeps each value as written: '7' stays text
  // and 5000000000 stays a wide integer.
  Sql(path,
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
      "INSERT INTO prefs VALUES ('levelGame', 0, '7'), ('Coin', 0, 5000000000), ('low', 0, -5000000000),"
      "('level4', 0, 2.6), ('name', 0, 'abc'), ('volume', 1, 3), ('half', 1, '0.5'), ('huge', 1, 1e300),"
      "('DataPixel', 2, '1-0-1'), ('count', 2, 12), ('nothing', 0, NULL), ('spaced', 0, ' +42 ');");
  Said said;
  SettingsStore s;
  ASSERT_TRUE(s.Open(path));
  EXPECT_EQ(s.GetInt("levelGame"), 7);
  EXPECT_EQ(s.GetInt("Coin"), 2147483647);
  // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
  EXPECT_EQ(s.GetInt("low"), -2147483647 - 1);
  // 2.6 is rounded to the nearest int, not cut to 2.
  EXPECT_EQ(s.GetInt("level4"), 3);
  EXPECT_EQ(s.GetInt("spaced"), 42);
  EXPECT_EQ(s.GetInt("name", 4), 4);
  EXPECT_EQ(s.GetString("name"), "abc") << "a text that is no number is kept";
  EXPECT_FLOAT_EQ(s.GetFloat("volume"), 3.0f);
  EXPECT_FLOAT_EQ(s.GetFloat("half"), 0.5f);
  // Too large for a float, so it stops at the largest finite one and does not become infinity.
  EXPECT_FLOAT_EQ(s.GetFloat("huge"), std::numeric_limits<float>::max());
  EXPECT_EQ(s.GetString("DataPixel"), "1-0-1");
  EXPECT_EQ(s.GetString("count"), "12");
  EXPECT_EQ(s.GetInt("count"), 12);
  // A NULL counts as a missing key, so the caller's default of 6 is returned.
  EXPECT_FALSE(s.HasKey("nothing"));
  EXPECT_EQ(s.GetInt("nothing", 6), 6);
  // Each value that could not be read as it stands is named, once.
  for (const char* key : {"\"Coin\" holds 5000000000", "\"low\" holds -5000000000", "\"name\" holds the text",
                          "\"huge\" holds", "\"nothing\" holds no value"})
    EXPECT_NE(said.text.find(key), std::string::npos) << key << " in " << said.text;
  s.GetInt("name", 4);
  // The first and last places where the name occurs are the same, so the second read added no
  // message.
  EXPECT_EQ(said.text.find("\"name\""), said.text.rfind("\"name\""));
  s.Close();

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(value), value FROM prefs WHERE key = 'Coin'", -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int64(st, 1), 5000000000LL) << "reading does not rewrite the stored value";
  // The statement must be finalized first, as sqlite3_close refuses while one is still open.
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// Spaces around a number are ignored, halves round away from zero (7.5 to 8, -7.5 to -8), and
// anything too large, infinity included, stops at the nearer int limit. Text that is not wholly a
// number gives no value, which keeps "7abc" distinct from a real 0.
TEST(StoredNumberTest, TextsAndWideValuesReadAsTheNearestInt) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"7", 7},
      {" 7 ", 7},
      {"+7", 7},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", -2147483647 - 1},
      {"99999999999999999999999", 2147483647},
      {"-99999999999999999999999", -2147483647 - 1},
      {"7.5", 8},
      {"-7.5", -8},
      {"1e3", 1000},
      {"1e-400", 0},
      {"1e400", 2147483647},
      {"inf", 2147483647},
      {"nan", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"7abc", std::nullopt},
      {"+-7", std::nullopt},
      {"1-0-1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(StoredNumber::IntFromText(c.text), c.value) << "\"" << c.text << "\"";
}

// A counter or index stored outside what the game can use reads as the nearest usable value and
// is named once; values inside the range are untouched.
TEST(StoredKeyTest, AValueOutsideTheKeysRangeReadsAsTheNearestEndWithANote) {
  PlayerPrefs::store().OpenInMemory();
  Said said;
  struct Case {
    StoredInt key;
    int stored, read;
  } cases[] = {
      {Keys::levelGame, -5, 0},          {Keys::levelGame, 0, 0},
      {Keys::levelGame, 2147483647, 2147483647},
      {Keys::IsBonusLevel, 3, 3},        {Keys::IsBonusLevel, 4, 3},
      {Keys::IsBonusLevel, -1, 0},       {Keys::BitmapBonusIndex, -2147483647 - 1, -2147483647 - 1},
      {Keys::LevelSpeedUp, Keys::kMaxUpgradeLevel, Keys::kMaxUpgradeLevel},
      {Keys::LevelSpeedUp, Keys::kMaxUpgradeLevel + 1, Keys::kMaxUpgradeLevel},
      {Keys::LevelFakeIndexx, -2147483647 - 1, -2147483647 - 1},
  };
  for (const auto& c : cases) {
    said.text.clear();
    // Set keeps the value as given and Get brings it into range: 4 in IsBonusLevel reads as 3,
    // while the note quotes the 4. That key is out of range again with -1 and must be named again,
    // so the note is once per stored value, not once per key.
    c.key.Set(c.stored);
    EXPECT_EQ(c.key.Get(), c.read) << c.key.name << " " << c.stored;
    EXPECT_EQ(c.key.Get(), c.read);
    const bool clamped = c.stored != c.read;
    EXPECT_EQ(said.text.find(std::string("\"") + c.key.name + "\" holds " + std::to_string(c.stored)) !=
                  std::string::npos,
              clamped)
        << said.text;
    if (clamped) {
      // The first newline is also the last character, so the two reads together logged a single
      // message.
      EXPECT_EQ(said.text.find('\n'), said.text.size() - 1) << "named once: " << said.text;
    }
  }
  PlayerPrefs::store().OpenInMemory();
}

// Signed overflow is undefined in C++, so the sum must stop at the limit instead of wrapping.
// 2147482647 + 1001 would pass it by one and gives 2147483647, while the lowest int plus the
// highest is in range and stays -1.
TEST(SaturatingTest, SumsHoldAtTheIntLimits) {
  struct Case {
    int a, b, sum;
  } cases[] = {
      {0, 1, 1},
      {2147483646, 1, 2147483647},
      {2147483647, 1, 2147483647},
      {2147483647 - 1001, 1001, 2147483647},
      {2147483647 - 1000, 1001, 2147483647},
      {-2147483647, -1, -2147483647 - 1},
      {-2147483647 - 1, -1, -2147483647 - 1},
      {-2147483647 - 1, 2147483647, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(AddSaturated(c.a, c.b), c.sum) << c.a << " + " << c.b;
}
