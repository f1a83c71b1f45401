/*
 * Checks the two ways to obtain a challenge figure: compiling a drawn picture, given as a palette
 * and rows of text, and reading a finished record from JSON. Source writes the picture as text,
 * ChallengeSource::Compile turns it into cube positions and colours or an error message, and
 * LevelData::FromJson accepts or refuses records. A refusal shows as an empty result, and Compile
 * must also say why.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "modes/challenge/challenge_source.hpp"
#include "modes/challenge/level_data.hpp"

namespace {
// Extras are copied in last, so a key given there replaces the default: a scale of -1 overrides
// 0.5. Left out, extra is a null value, whose items() yields nothing.
std::string Source(const nlohmann::json& palette, const nlohmann::json& rows, const nlohmann::json& extra = {}) {
  nlohmann::json j = {{"name", "test"}, {"scale", 0.5}, {"palette", palette}, {"rows", rows}};
  for (auto& [k, v] : extra.items()) j[k] = v;
  return j.dump();
}
}  // namespace

TEST(ChallengeSourceTest, TheFrontViewStandsOnTheFloorCentredAndEachColourKeepsItsDepth) {
  std::string error;
  // With cubes 0.5 apart, two columns centred on zero lie at -0.25 and 0.25, and a depth of 2
  // gives the same pair along z. B's own depth of 1 overrides the picture's 2.
  auto d = ChallengeSource::Compile(
      Source({{"A", "#ff0000"}, {"B", {{"colour", "#0000ff"}, {"depth", 1}}}}, {"A.", "AB"}, {{"depth", 2}}), error);
  ASSERT_TRUE(d) << error;
  // Two A cells two deep, one B cell one deep.
  ASSERT_EQ(d->posArray.size(), 5u);
  ASSERT_EQ(d->colorArray.size(), 5u);
  float lowest = 1e9f, highest = -1e9f;
  for (const Vector3& p : d->posArray) {
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
    EXPECT_NEAR(std::abs(p.x), 0.25f, 1e-5f);  // two columns either side of the centre
  }
  EXPECT_NEAR(lowest, 0.25f, 1e-5f);   // the bottom row's centres half a cube up
  EXPECT_NEAR(highest, 0.75f, 1e-5f);  // the top row of text is the top of the figure
  // The one-deep cell sits on the middle plane; the two-deep ones either side of it.
  int middle = 0;
  // Positions and colours are matched by index; only B's #0000ff has any blue, so that channel
  // tells its cube from the A ones.
  for (size_t i = 0; i < d->posArray.size(); ++i)
    if (d->colorArray[i].b > 0.5f) {
      EXPECT_NEAR(d->posArray[i].z, 0.0f, 1e-5f);
      ++middle;
    } else {
      EXPECT_NEAR(std::abs(d->posArray[i].z), 0.25f, 1e-5f);
    }
  EXPECT_EQ(middle, 1);
  // The compiled record reads back as the same picture.
  auto again = LevelData::FromJson(d->ToJson(), error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->posArray.size(), d->posArray.size());
}

TEST(ChallengeSourceTest, SourcesThatCannotBeBuiltSayWhy) {
  struct Case {
    const char* what;
    std::string source;
    bool ok;
  } cases[] = {
      {"depth 1, the least", Source({{"A", "#ffffff"}}, {"A"}, {{"depth", 1}}), true},
      {"depth 16, the most", Source({{"A", "#ffffff"}}, {"A"}, {{"depth", 16}}), true},
      {"depth 0", Source({{"A", "#ffffff"}}, {"A"}, {{"depth", 0}}), false},
      {"depth 17", Source({{"A", "#ffffff"}}, {"A"}, {{"depth", 17}}), false},
      // Beyond int these would wrap to 3 and 1.
      {"depth 4294967299", Source({{"A", "#ffffff"}}, {"A"}, {{"depth", 4294967299LL}}), false},
      {"a colour's depth 4294967297", Source({{"A", {{"colour", "#ffffff"}, {"depth", 4294967297LL}}}}, {"A"}), false},
      {"a colour's depth 16", Source({{"A", {{"colour", "#ffffff"}, {"depth", 16}}}}, {"A"}), true},
      {"a colour's depth 17", Source({{"A", {{"colour", "#ffffff"}, {"depth", 17}}}}, {"A"}), false},
      {"a character the palette lacks", Source({{"A", "#ffffff"}}, {"AZ"}), false},
      {"a colour that is not #rrggbb", Source({{"A", "white"}}, {"A"}), false},
      {"no cubes at all", Source({{"A", "#ffffff"}}, {"...", "   "}), false},
      {"a negative size", Source({{"A", "#ffffff"}}, {"A"}, {{"scale", -1}}), false},
      {"not JSON", "{\"rows\": [", false},
      // 4,000 cubes is the most a picture may have; one more is refused.
      {"4,000 cubes", Source({{"A", "#ffffff"}}, std::vector<std::string>(250, std::string(16, 'A')), {{"depth", 1}}), true},
      {"4,001 cubes", Source({{"A", "#ffffff"}}, [] {
         auto rows = std::vector<std::string>(250, std::string(16, 'A'));
         // At depth 1 each letter is one cube: 250 rows of 16 make 4,000, and this one-letter row
         // brings the count to 4,001.
         rows.push_back("A");
         return rows;
       }(), {{"depth", 1}}), false},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so a message left by an earlier refusal cannot satisfy the
    // check below.
    std::string error;
    auto d = ChallengeSource::Compile(c.source, error);
    EXPECT_EQ(d.has_value(), c.ok) << c.what << ": " << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.what;
    }
  }
}

TEST(ChallengeSourceTest, RecordsThatCannotBePlayedAreRefused) {
  const nlohmann::json good = {{"scale", 0.5},
                               {"posArray", {{{"x", 0}, {"y", 0}, {"z", 0}}}},
                               {"colorArray", {{{"r", 1}, {"g", 0}, {"b", 0}, {"a", 1}}}}};
  std::string error;
  EXPECT_TRUE(LevelData::FromJson(good, error)) << error;
  // Each change is made to a new copy of the good record, so changes never add up and a refusal is
  // down to that one alone. Returns true when the record is refused.
  auto broken = [&](auto change) {
    nlohmann::json j = good;
    change(j);
    return !LevelData::FromJson(j, error);
  };
  EXPECT_TRUE(broken([](nlohmann::json& j) { j["colorArray"].push_back(j["colorArray"][0]); }));
  // Both arrays are emptied together, so their counts still agree and only the lack of cubes is
  // left to refuse.
  EXPECT_TRUE(broken([](nlohmann::json& j) { j["posArray"] = nlohmann::json::array(); j["colorArray"] = nlohmann::json::array(); }));
  EXPECT_TRUE(broken([](nlohmann::json& j) { j["scale"] = 0; }));
  EXPECT_TRUE(broken([](nlohmann::json& j) { j["posArray"][0].erase("y"); }));
  EXPECT_TRUE(broken([](nlohmann::json& j) { j["colorArray"][0]["a"] = "opaque"; }));
  EXPECT_TRUE(broken([](nlohmann::json& j) { j = nlohmann::json::array(); }));
  EXPECT_FALSE(LevelData::Parse("{\"scale\": 0.5, ", error));
}
