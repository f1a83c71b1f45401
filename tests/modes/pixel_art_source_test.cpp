/*
 * Checks the rules for turning picture text into a texture, and the loading of the generated
 * pictures into a PixelArt component. PixelArtSource::Compile takes JSON text and gives a texture,
 * or null with the reason in error. The scene test calls PixelArtPrefabs::LoadPictures on the
 * folder of built pictures and holds each one to the side limits, kMinSide to kMaxSide.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "modes/pixelart/pixel_art.hpp"
#include "modes/pixelart/pixel_art_source.hpp"
#include "platform/assets/content.hpp"
#include "platform/assets/texture2d.hpp"
#include "scene/pixel_art_prefabs.hpp"
#include "support/scene_fixture.hpp"

namespace {
// The palette knows just the character r, so another fill tests a missing entry, except '.', which
// stands for an empty cell.
std::string Source(int w, int h, char fill = 'r', const std::string& colour = "#ff0000") {
  nlohmann::json rows = nlohmann::json::array();
  for (int y = 0; y < h; ++y) rows.push_back(std::string(static_cast<size_t>(w), fill));
  return nlohmann::json{{"name", "test"}, {"palette", {{"r", colour}}}, {"rows", rows}}.dump();
}
}  // namespace

TEST(PixelArtSourceTest, APictureIsEightToTwentyFourASideWithACellAndAPaletteForEveryCharacter) {
  struct Case {
    const char* what;
    std::string text;
    bool ok;
  } cases[] = {
      {"8 x 8", Source(8, 8), true},
      {"24 x 24", Source(24, 24), true},
      {"7 wide", Source(7, 8), false},
      {"25 high", Source(8, 25), false},
      {"no cell", Source(8, 8, '.'), false},
      {"a character not in the palette", Source(8, 8, 'q'), false},
      {"a colour that is not one", Source(8, 8, 'r', "#12345"), false},
      {"ragged rows", R"({"palette": {"r": "red"}, "rows": ["rrrrrrrr", "rrrrrrr", "rrrrrrrr", "rrrrrrrr",
                         "rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr"]})", false},
      {"not JSON", "{rows", false},
  };
  for (const Case& c : cases) {
    std::string error;
    auto picture = PixelArtSource::Compile(c.text, error);
    EXPECT_EQ(picture != nullptr, c.ok) << c.what << ": " << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.what;
    }
  }
  // The top row of the text is the top of the picture; '.' is no cell.
  std::string error;
  auto picture = PixelArtSource::Compile(
      R"({"palette": {"b": "blue"}, "rows": ["b.......", "........", "........", "........",
          "........", "........", "........", ".......b"]})", error);
  ASSERT_TRUE(picture) << error;
  // GetPixel counts y from the bottom, so the first of the eight text rows is y = 7 and the last
  // is y = 0.
  EXPECT_GT(picture->GetPixel(0, 7).a, 0.0f);
  EXPECT_GT(picture->GetPixel(7, 0).a, 0.0f);
  // The bottom left character is '.', and an alpha of zero is how the texture shows an empty cell.
  EXPECT_EQ(picture->GetPixel(0, 0).a, 0.0f);
}

class PixelArtPicturesTest : public SceneTest {};

TEST_F(PixelArtPicturesTest, TheBuildCompilesAtLeastTenPicturesOfOurOwnInPlayOrder) {
  auto* art = scene().CreateGameObject("PixelArt")->AddComponent<PixelArt>();
  const std::string folder = (std::filesystem::path(Content::GeneratedRoot()) / "pixelart").string();
  EXPECT_GE(PixelArtPrefabs::LoadPictures(*art, folder), 10);
  ASSERT_GE(art->pixelArtArray.size(), 10u);
  // The front entry pins the start of the play order, which the count alone would not.
  EXPECT_EQ(art->pixelArtArray.front()->name, "heart");
  for (const auto& p : art->pixelArtArray) {
    SCOPED_TRACE(p->name);
    EXPECT_GE(p->width(), PixelArtSource::kMinSide);
    EXPECT_LE(p->width(), PixelArtSource::kMaxSide);
    EXPECT_GE(p->height(), PixelArtSource::kMinSide);
    EXPECT_LE(p->height(), PixelArtSource::kMaxSide);
  }
  // A folder without pictures is reported and leaves the list empty.
  auto* none = scene().CreateGameObject("NoPixelArt")->AddComponent<PixelArt>();
  // A missing folder gives a count of 0, not a failure that stops the caller.
  EXPECT_EQ(PixelArtPrefabs::LoadPictures(*none, (std::filesystem::path(folder) / "missing").string()), 0);
  EXPECT_TRUE(none->pixelArtArray.empty());
}
