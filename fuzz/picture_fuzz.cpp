// Pictures as the game reads them: decoded from any bytes, and a small one turned into a board
// the way the map compiler does, in each list mode.
#include "fuzz_support.hpp"
#include "maps/bitmap_editor.hpp"
#include "maps/map_compiler.hpp"
#include "platform/assets/texture2d.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto picture = Texture2D::Decode(data, size, error);
  if (!picture) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (picture->width() > Texture2D::kMaxSide || picture->height() > Texture2D::kMaxSide) __builtin_trap();
  if (picture->width() > MapCompiler::kMaxPictureSide || picture->height() > MapCompiler::kMaxPictureSide) return 0;
  for (int mode = 0; mode < 3; ++mode) {
    BitmapEditor editor;
    editor.isBonus = mode == 1;
    editor.isPixelHidden = mode == 2;
    if (mode == 0) editor.boardLineColor = BitmapEditor::Rgb{0, 0, 0};
    CountryBitMap record;
    editor.Generete(*picture, record);
  }
  return 0;
}
