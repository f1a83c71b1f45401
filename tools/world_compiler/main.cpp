// The world map compiler: builds the country map and the world maps of the worlds content
// folder into the build tree. Run by the build.
#include <cstdio>
#include <string>

#include "maps/world_compiler.hpp"

namespace {
// The caller picks the stream: stdout when help was asked for, stderr when the arguments were
// wrong.
void Usage(std::FILE* to) {
  std::fprintf(to,
               "usage: world_compiler --worlds DIR --out DIR [--strict] [--quiet]\n"
               "Builds the country map and the world maps listed in DIR/list.json. A source that cannot be\n"
               "built is reported and left out; the exit status is 0 unless --strict is given, when any\n"
               "source left out makes it 1. Bad arguments exit 2.\n");
}
}  // namespace

int main(int argc, char** argv) {
  std::string worlds, out;
  bool strict = false, quiet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    bool ok = true;
    // The bound on i keeps ++i inside argv. A trailing "--out" with no value fails it, matches no
    // later branch and ends as a bad argument. A repeated option overwrites the earlier value.
    if ((a == "--worlds" || a == "--out") && i + 1 < argc) (a == "--worlds" ? worlds : out) = argv[++i];
    else if (a == "--strict") strict = true;
    else if (a == "--quiet") quiet = true;
    else if (a == "--help") {
      // Arguments are handled in order, so a bad one before --help still exits 2.
      Usage(stdout);
      return 0;
    } else ok = false;
    if (!ok) {
      std::fprintf(stderr, "world_compiler: bad argument %s\n", a.c_str());
      Usage(stderr);
      return 2;
    }
  }
  // Catches an omitted folder as well as one given as an empty string.
  if (worlds.empty() || out.empty()) {
    Usage(stderr);
    return 2;
  }
  const WorldCompiler::Report r = WorldCompiler::CompileAll(worlds, out);
  // Printed even under --quiet, which silences only the summary on stdout.
  for (const std::string& e : r.errors) std::fprintf(stderr, "world_compiler: warning: %s\n", e.c_str());
  if (!quiet) {
    // The country map may be absent; the world maps below are still listed.
    if (r.countryMap) {
      std::printf("country map \"%s\": %zu countries\n", r.countryMap->name.c_str(), r.countryMap->countries.size());
      for (const CountryRecord& c : r.countryMap->countries)
        std::printf("  %-14s %4zu cells %3zu walls %zu players %zu pieces\n", c.name.c_str(), c.board.listPositionCube.size(),
                    c.board.listPositionWall.size(), c.board.listPlayer.size(), c.pieces.size());
    }
    for (const WorldMapRecord& w : r.worlds) {
      std::printf("world map \"%s\": %zu country bitmaps\n", w.name.c_str(), w.countries.size());
      for (const WorldCountryRecord& c : w.countries)
        std::printf("  %-14s %4zu cells %zu players\n", c.map.nameCountry.c_str(), c.map.listCube.size(), c.map.listPlayer.size());
    }
  }
  // Two errors give 0 without --strict and 1 with it.
  return strict && !r.errors.empty() ? 1 : 0;
}
