// The pixel-art bonus's two readers of outside text: a picture source as the picture compiler
// reads it, and the stored flags of an unfinished picture as the bonus restores them.
#include <string>

#include "fuzz_support.hpp"
#include "modes/pixelart/pixel_art_source.hpp"
#include "modes/pixelart/pixel_progress.hpp"
#include "platform/assets/texture2d.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto picture = PixelArtSource::Compile(text, error);
  // A refused source always says why; a built one has the sides the bonus lays out.
  if (!picture && error.empty()) __builtin_trap();
  if (picture && (picture->width() < PixelArtSource::kMinSide || picture->width() > PixelArtSource::kMaxSide ||
                  picture->height() < PixelArtSource::kMinSide || picture->height() > PixelArtSource::kMaxSide))
    __builtin_trap();
  // Flags are read for exactly the picture's pixels, and what they restore is kept as it was.
  const size_t pixels = size % 600;
  const std::vector<bool> flags = PixelProgress::Decode(text, pixels);
  if (flags.size() != pixels) __builtin_trap();
  if (PixelProgress::Decode(PixelProgress::Encode(flags), pixels) != flags) __builtin_trap();
  return 0;
}
