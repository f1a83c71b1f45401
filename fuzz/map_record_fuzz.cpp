// A compiled map record as the game reads it at start: through its list's index, as a bitmap
// map and as a country board.
#include "fuzz_support.hpp"
#include "maps/map_library.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  fuzz::WriteFile(fuzz::ScratchDir() / "records" / "index.json", std::string("{\"maps\": [\"record\"]}"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path folder = fuzz::ScratchDir() / "records";
  fuzz::WriteFile(folder / "record.json", data, size);
  std::vector<std::string> errors;
  auto maps = MapLibrary::LoadList(folder.string(), errors);
  for (const CountryBitMap& m : maps)
    if (!m.Validate().empty()) __builtin_trap();  // the loader hands the game only usable maps
  if (maps.empty() && errors.empty()) __builtin_trap();  // a skipped record is always named
  MapLibrary::LoadCountryList(folder.string(), errors);
  return 0;
}
