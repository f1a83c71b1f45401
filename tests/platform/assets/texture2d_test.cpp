/*
 * Writes a small texture as PNG and reads it back, then feeds the decoder broken bytes. The
 * helpers build files that claim more than they hold, so the refusals must come from the claimed
 * size or length. Each refused read has to leave a reason with the expected words in it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/assets/texture2d.hpp"

namespace {
// The 8-byte PNG signature and an IHDR chunk: enough for a reader to learn the claimed size.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // PNG stores numbers with the highest byte first, hence the shifts from 24 down to 0.
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
  for (uint8_t v : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(v);  // RGBA8, then a CRC nobody checks
  return b;
}

// A chunk header that claims length bytes, followed by a few bytes only.
std::vector<uint8_t> Chunk(std::vector<uint8_t> b, uint32_t length, const char* type) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(length >> shift));
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(type[i]));
  // 16 bytes follow whatever length says, so 0x80000000 claims 2,147,483,648 bytes that are not
  // there.
  for (int i = 0; i < 16; ++i) b.push_back(0);
  return b;
}
}  // namespace

TEST(Texture2DTest, APictureSurvivesAWriteAndReadAndBadOnesAreRefusedWithAReason) {
  Texture2D pic(3, 2, Color::white());
  // The red pixel sits in a corner, so a flipped or mirrored read would move it.
  pic.SetPixel(2, 1, Color(1, 0, 0, 1));
  // The process id keeps test runs at the same time from sharing a file.
  const std::string path = (std::filesystem::temp_directory_path() / ("cubefront-texture-test-" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(pic.SavePNG(path));
  std::string error;
  auto back = Texture2D::Load(path, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->GetPixel(2, 1), Color(1, 0, 0, 1));
  std::filesystem::remove(path);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* says;
  } cases[] = {
      {"empty", {}, "empty"},
      {"not a picture", {'h', 'e', 'l', 'l', 'o'}, "not a PNG"},
      {"a header claiming a gigabyte", PngHeader(16000, 16000), "16000 x 16000"},
      {"one pixel past the side limit", PngHeader(Texture2D::kMaxSide + 1, 1), "at most 4096"},
      {"a chunk claiming two gigabytes", Chunk(PngHeader(3, 2), 0x80000000u, "IDAT"), "more than the file holds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(Texture2D::Decode(c.bytes.data(), c.bytes.size(), why));
    EXPECT_FALSE(why.empty());
    // The words are checked too, so a case cannot pass by being refused for another reason. 16000
    // x 16000 at 4 bytes a pixel would be 1,024,000,000 bytes.
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
  EXPECT_FALSE(Texture2D::Load("/nonexistent/picture.png", error));
  EXPECT_NE(error.find("/nonexistent/picture.png"), std::string::npos) << error;
  EXPECT_FALSE(pic.SavePNG("/nonexistent/folder/picture.png"));
}
