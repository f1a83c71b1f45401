// A map source as the map compiler reads it, in each of the three list modes. A small picture
// is kept beside the source, so sources that name "p.png" read a real one.
#include "fuzz_support.hpp"
#include "maps/map_compiler.hpp"
#include "platform/assets/texture2d.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  Texture2D picture(5, 4, Color(0, 0.5f, 0, 1));
  picture.SetPixel(0, 0, Color(1, 0.95f, 0, 1));
  picture.SetPixel(4, 3, Color(0, 0.64f, 0.91f, 1));
  picture.SavePNG((fuzz::ScratchDir() / "p.png").string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path path = fuzz::ScratchDir() / "source.json";
  fuzz::WriteFile(path, data, size);
  for (MapCompiler::Mode mode : {MapCompiler::Mode::Basic, MapCompiler::Mode::Bonus, MapCompiler::Mode::PixelHidden}) {
    std::string error;
    auto record = MapCompiler::CompileSource(path.string(), mode, error);
    // A refused source always says why; a built one is a record the game accepts.
    if (!record && error.empty()) __builtin_trap();
    if (record && !record->Validate().empty()) __builtin_trap();
  }
  return 0;
}
