#include "modes/pixelart/pixel_progress.hpp"

#include <cmath>

namespace PixelProgress {

std::string Encode(const std::vector<bool>& filled) {
  std::string text;
  text.reserve(filled.size() * 2);
  for (size_t i = 0; i < filled.size(); ++i) {
    if (i > 0) text += '-';
    text += filled[i] ? '1' : '0';
  }
  return text;
}

std::vector<bool> Decode(const std::string& text, size_t pixelCount) {
  std::vector<bool> filled(pixelCount, false);
  size_t index = 0, start = 0;
  while (index < pixelCount && start <= text.size()) {
    size_t end = text.find('-', start);
    if (end == std::string::npos) end = text.size();
    filled[index++] = text.compare(start, end - start, "1") == 0;
    start = end + 1;
  }
  return filled;
}

int NormalStorage(int pixels, bool fresh) {
  if (pixels <= 0) return 0;
  return pixels / 2 + (fresh && pixels % 2 == 1 ? 1 : 0);
}

int AdsStorage(int pixels, bool fresh) {
  if (pixels <= 0) return 0;
  return NormalStorage(pixels, fresh) - (fresh && pixels % 2 == 1 ? 1 : 0);
}

int PileCount(int sum, int index) {
  if (sum <= 0 || index < 0 || index >= kPileCount) return 0;
  const int per = sum / kPileCount;
  return index == 0 ? sum - per * (kPileCount - 1) : per;
}

// Three tenths in whole numbers: the same as the truncated product in single precision, whose
// 0.3 lies just above three tenths, without a product that could fall just short of a whole.
int CarryLimit(int pixels) { return pixels > 0 ? static_cast<int>(3LL * pixels / 10) : 0; }

std::string PercentText(int filled, int total) {
  if (total <= 0) return "0%";
  const double f = static_cast<double>(filled) / static_cast<double>(total);
  // nearbyint rounds halves to even under the default rounding mode.
  const long long hundredths = static_cast<long long>(std::nearbyint(f * 100.0 * 100.0));
  std::string text = std::to_string(hundredths / 100);
  const long long rest = std::llabs(hundredths % 100);
  if (rest != 0) {
    text += '.';
    text += static_cast<char>('0' + rest / 10);
    if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
  }
  return text + "%";
}

}  // namespace PixelProgress
