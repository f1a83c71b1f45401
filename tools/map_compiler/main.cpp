// The bitmap map compiler: builds the map records of every list folder under the maps
// content folder into the build tree. Run by the build; also useful by hand to preview boards.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "board_preview.hpp"
#include "maps/map_compiler.hpp"
#include "maps/map_library.hpp"
#include "maps/map_source.hpp"
#include "platform/assets/texture2d.hpp"

namespace {

void Usage(std::FILE* to) {
  std::fprintf(to,
               "usage: map_compiler --maps DIR --out DIR [--list NAME]... [--game-lists] [--preview DIR] [--strict]\n"
               "                    [--quiet]\n"
               "       map_compiler --export-png SOURCE.json OUT.png\n"
               "Builds every list folder of DIR (a folder with list.json), or only the named lists, and\n"
               "removes the outputs of lists that no longer build. --game-lists requires every list the\n"
               "game reads. A map that cannot be built is reported and left out of its list. The exit\n"
               "status is 1 when a list yields no map (or a required list is missing), or with --strict\n"
               "when any map was left out; 0 otherwise. Bad arguments exit 2.\n");
}

}  // namespace

// Parses the arguments, then takes one of two routes: exporting a single source picture, or
// building lists and reporting on them. In the second, the compiler calls do the building before
// the report loop starts, so that loop only prints, counts and writes previews.
int main(int argc, char** argv) {
  std::string maps, out, preview, exportSource, exportPng;
  std::vector<std::string> lists;
  bool strict = false, quiet = false, gameLists = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves i past the value it takes, so the loop does not read it again as an option. It returns
    // false when the command line ends first; the message then still names the option, because a
    // is a copy.
    auto value = [&](std::string& to) {
      if (i + 1 >= argc) return false;
      to = argv[++i];
      return true;
    };
    bool ok = true;
    if (a == "--maps") ok = value(maps);
    else if (a == "--out") ok = value(out);
    else if (a == "--preview") ok = value(preview);
    else if (a == "--list") {
      std::string l;
      ok = value(l);
      // A missing name adds an empty entry here, but ok is false by then and the program exits
      // before the list is used.
      lists.push_back(l);
    } else if (a == "--export-png") ok = value(exportSource) && value(exportPng);
    else if (a == "--strict") strict = true;
    else if (a == "--game-lists") gameLists = true;
    else if (a == "--quiet") quiet = true;
    else if (a == "--help") {
      Usage(stdout);
      return 0;
    } else ok = false;
    if (!ok) {
      std::fprintf(stderr, "map_compiler: bad argument %s\n", a.c_str());
      Usage(stderr);
      return 2;
    }
  }

  // Handled ahead of the check for --maps and --out, since an export needs neither of them.
  if (!exportSource.empty()) {
    std::string error;
    auto src = MapSource::Read(exportSource, error);
    if (!src) {
      std::fprintf(stderr, "map_compiler: %s\n", error.c_str());
      return 1;
    }
    if (!src->picture->SavePNG(exportPng)) {
      std::fprintf(stderr, "map_compiler: %s: cannot write the picture\n", exportPng.c_str());
      return 1;
    }
    return 0;
  }
  if (maps.empty() || out.empty()) {
    Usage(stderr);
    return 2;
  }

  std::vector<std::string> required, warnings;
  // Only CompileAll receives these names; lists picked with --list are compiled one by one without
  // them.
  if (gameLists) required.assign(MapLibrary::kRequiredLists.begin(), MapLibrary::kRequiredLists.end());
  std::vector<MapCompiler::ListReport> reports;
  if (lists.empty()) reports = MapCompiler::CompileAll(maps, out, required, &warnings);
  else
    for (const std::string& l : lists) reports.push_back(MapCompiler::CompileList(maps, l, out));
  // These warnings touch none of the counters below, so they do not change the exit status, even
  // with --strict.
  for (const std::string& w : warnings) std::fprintf(stderr, "map_compiler: warning: %s\n", w.c_str());

  int skipped = 0, built = 0, failedLists = 0;
  for (const auto& r : reports) {
    for (const std::string& e : r.errors) std::fprintf(stderr, "map_compiler: warning: %s\n", e.c_str());
    if (!r.listError.empty()) {
      std::fprintf(stderr, "map_compiler: error: list %s: %s\n", r.list.c_str(), r.listError.c_str());
      ++failedLists;
      // A failed list has its errors printed but not added to skipped. It needs no count there, as
      // failedLists alone makes the exit status 1.
      continue;
    }
    skipped += static_cast<int>(r.errors.size());
    built += static_cast<int>(r.built.size());
    if (!quiet) std::printf("%s (%s): %zu maps\n", r.list.c_str(), MapCompiler::ModeName(r.mode), r.built.size());
    // built[k] is the name belonging to records[k], so the two must stay in the same order and of
    // matching length.
    for (size_t k = 0; k < r.records.size(); ++k) {
      const CountryBitMap& m = r.records[k];
      const auto owners = BoardPreview::OwnerCounts(m);
      if (!quiet)
        std::printf("  %-16s %-22s %4zu cells %3zu walls %zu players  start %d/%d/%d/%d, nobody %d\n",
                    r.built[k].c_str(), ("\"" + m.nameCountry + "\"").c_str(), m.listCube.size(), m.listWall.size(),
                    m.listPlayer.size(), owners[0], owners[1], owners[2], owners[3], owners[4]);
      if (!preview.empty()) {
        // The folder error is not checked here: if the folder could not be made, writing the PNG
        // into it fails and gives the warning. A lost preview leaves the exit status as it was.
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(preview) / r.list, ec);
        const std::string png = (std::filesystem::path(preview) / r.list / (r.built[k] + ".png")).string();
        if (!BoardPreview::Write(m, r.mode, png))
          std::fprintf(stderr, "map_compiler: warning: %s: cannot write the preview\n", png.c_str());
      }
    }
  }
  // Under --quiet the totals still appear when a map was left out, so a shortened list does not go
  // unnoticed.
  if (!quiet || skipped) std::printf("map_compiler: %d maps built, %d left out\n", built, skipped);
  if (failedLists) {
    std::fprintf(stderr, "map_compiler: %d map list%s built no map; the game cannot play without them\n", failedLists,
                 failedLists == 1 ? "" : "s");
    return 1;
  }
  // Groups as (strict && skipped) ? 1 : 0. Two maps left out give 0 normally and 1 with --strict.
  return strict && skipped ? 1 : 0;
}
