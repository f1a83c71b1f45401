#pragma once
#include <string>
#include <vector>

/// The arithmetic of the pixel-art bonus: the stored flags of an unfinished picture, how the
/// blocks are split between the storages and their piles, the carry limit and the percentage.
namespace PixelProgress {
/// Piles the normal storage shows its blocks on.
inline constexpr int kPileCount = 4;

/// The stored text of a picture's flags: "1" filled, "0" empty, joined by "-".
std::string Encode(const std::vector<bool>& filled);
/// The flags of a stored text for a picture of pixelCount pixels. Anything but "1" is empty,
/// missing flags are empty, and flags past the picture's pixels are left out.
std::vector<bool> Decode(const std::string& text, size_t pixelCount);

/// Blocks in the normal storage: half the pixels, and the odd one of a fresh picture.
int NormalStorage(int pixels, bool fresh);
/// Blocks in the video storage: what the normal storage leaves over of the picture.
int AdsStorage(int pixels, bool fresh);
/// Blocks shown on pile index of a storage holding sum blocks (the remainder goes on pile 0).
int PileCount(int sum, int index);
/// Blocks the carrier may hold at once: three tenths of the pixels, truncated.
int CarryLimit(int pixels);
/// "33.33%", "12.5%", "100%": the share filled, to two decimals, halves to even.
std::string PercentText(int filled, int total);
}  // namespace PixelProgress
