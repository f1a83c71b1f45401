#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.hpp"
#include "platform/store/settings_store.hpp"

namespace fs = std::filesystem;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cubefront-store-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
  EXPECT_FALSE(s.HasKey("levelGame"));
  EXPECT_TRUE(s.HasKey("Coin"));
}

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
  EXPECT_TRUE(s.Open(path));
  Log::SetSink(previous);
  EXPECT_NE(said.find("moved to"), std::string::npos);
  ASSERT_FALSE(s.movedAsidePath().empty());
  EXPECT_TRUE(fs::exists(s.movedAsidePath()));
  EXPECT_EQ(s.GetInt("Coin"), 0);
  s.SetInt("Coin", 3);
  SettingsStore again;
  ASSERT_TRUE(again.Open(path));
  EXPECT_EQ(again.GetInt("Coin"), 3);
}
