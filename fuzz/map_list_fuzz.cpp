// List files: the same bytes as a map list (list.json, read by the map compiler, whose sources
// exist) and as a compiled list's index (index.json, read by the game).
#include "fuzz_support.hpp"
#include "maps/map_compiler.hpp"
#include "maps/map_library.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  const std::string source =
      "{\"nameCountry\": \"A\", \"players\": 2, \"palette\": {\".\": \"none\", \"g\": \"green\"},"
      " \"rows\": [\"ggg\", \"g.g\", \"ggg\"]}";
  for (const char* name : {"a", "b"}) fuzz::WriteFile(fuzz::ScratchDir() / "maps" / "demo" / (std::string(name) + ".json"), source);
  fuzz::WriteFile(fuzz::ScratchDir() / "maps" / "other" / "c.json", source);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path maps = fuzz::ScratchDir() / "maps";
  fuzz::WriteFile(maps / "demo" / "list.json", data, size);
  auto report = MapCompiler::CompileList(maps.string(), "demo", "");
  if (report.built.empty() && report.listError.empty()) __builtin_trap();  // a list that yields nothing says so
  if (report.built.size() != report.records.size()) __builtin_trap();

  const std::filesystem::path records = fuzz::ScratchDir() / "index";
  fuzz::WriteFile(records / "index.json", data, size);
  std::vector<std::string> errors;
  MapLibrary::LoadList(records.string(), errors);
  return 0;
}
