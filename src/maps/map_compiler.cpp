/*
 * Turns picture sources into map records and writes them out as list folders with an index.
 * CompileAll finds the list folders and runs CompileList on each, which calls CompileSource per
 * entry and writes what was built once the whole list has been gone through. Errors travel as
 * text: a bad source costs only its own entry, while a list without a map sets listError and loses
 * its old output folder. Records go out before the index, and leftovers of earlier builds are
 * removed last.
 */
#include "maps/map_compiler.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "maps/bitmap_editor.hpp"
#include "maps/board_framing.hpp"
#include "maps/map_source.hpp"
#include "platform/assets/content.hpp"
#include "platform/assets/texture2d.hpp"

namespace fs = std::filesystem;

namespace {

// Only ASCII letters, digits, _ and - pass. Dots and separators fail, so a part such as ".." can
// never climb out of its folder.
bool NamePart(const std::string& s) {
  if (s.empty()) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// A list entry is "name" or "list/name" with plain name parts, so it always names a file
// inside the maps folder.
bool SplitEntry(const std::string& entry, const std::string& ownList, std::string& list, std::string& name) {
  // The split is at the first slash, so "a/b/c" gives "a" and "b/c", and NamePart then refuses the
  // second part. "/x" gives an empty list name, which is refused as well.
  const auto slash = entry.find('/');
  if (slash == std::string::npos) {
    list = ownList, name = entry;
  } else {
    list = entry.substr(0, slash), name = entry.substr(slash + 1);
  }
  return NamePart(list) && NamePart(name);
}

bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
  // The text goes to a sibling .tmp file, so path keeps its old content until the rename. The
  // inner scope closes the stream first, which flushes it and lets go of the file before it is
  // moved.
  const fs::path tmp = path.string() + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f << text;
    if (!f.good()) {
      error = tmp.string() + ": cannot write the file";
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    error = path.string() + ": cannot write the file (" + ec.message() + ")";
    return false;
  }
  return true;
}

}  // namespace

// Matching is exact and case-sensitive. An unknown text leaves out as it was.
bool MapCompiler::ParseMode(const std::string& text, Mode& out) {
  if (text == "basic") out = Mode::Basic;
  else if (text == "bonus") out = Mode::Bonus;
  else if (text == "pixel-hidden") out = Mode::PixelHidden;
  else return false;
  return true;
}

// Gives the spellings that ParseMode accepts, so a mode written to index.json can be parsed again.
// Basic is covered by the default branch.
const char* MapCompiler::ModeName(Mode mode) {
  switch (mode) {
    case Mode::Bonus: return "bonus";
    case Mode::PixelHidden: return "pixel-hidden";
    default: return "basic";
  }
}

std::optional<CountryBitMap> MapCompiler::CompileSource(const std::string& path, Mode mode, std::string& error) {
  auto src = MapSource::Read(path, error);
  // Read has already put the path into error, so the message is passed on unchanged; the failures
  // found below add the path themselves.
  if (!src) return std::nullopt;
  const Texture2D& pic = *src->picture;
  if (pic.width() > kMaxPictureSide || pic.height() > kMaxPictureSide) {
    error = path + ": the picture is " + std::to_string(pic.width()) + " x " + std::to_string(pic.height()) +
            "; a board may be at most " + std::to_string(kMaxPictureSide) + " cells on a side (the skin sweep's width)";
    return std::nullopt;
  }
  if (src->boardLine && mode != Mode::Basic) {
    error = path + ": \"boardLine\" is only for basic maps";
    return std::nullopt;
  }

  BitmapEditor editor;
  editor.isBonus = mode == Mode::Bonus;
  editor.isPixelHidden = mode == Mode::PixelHidden;
  editor.boardLineColor = src->boardLine;

  CountryBitMap record;
  record.nameCountry = src->nameCountry;
  editor.Generete(pic, record);
  if (record.listCube.empty()) {
    error = path + ": the picture makes no cell (every pixel is empty for a " + ModeName(mode) + " map)";
    return std::nullopt;
  }
  // The stands must be in the record before the camera is framed, since FrameCamera works from the
  // record and takes the stands into account.
  record.listPlayer = src->listPlayer.empty() ? BoardFraming::DefaultStands(record.listCube, src->players, src->Yaw())
                                              : src->listPlayer;
  record.offsetCamera = src->offsetCamera ? *src->offsetCamera : BoardFraming::FrameCamera(record, src->Yaw());
  if (mode == Mode::PixelHidden && src->listPlayer.empty()) {
    // Cannons on these boards are drawn larger, so their stands step back by as much; the
    // camera is framed again around the stands' new places and the larger cannons. The size
    // follows the camera's height, so a few rounds bring stands, size and camera into step.
    for (int round = 0; round < (src->offsetCamera ? 1 : 3); ++round) {
      // With an authored camera the offset stays fixed, so one round is enough. Otherwise three
      // rounds run, each taking its scale from the camera framed at the end of the round before.
      const float scale = BoardFraming::PixelHiddenCannonScale(record.offsetCamera);
      record.listPlayer =
          BoardFraming::DefaultStands(record.listCube, src->players, src->Yaw(), BoardFraming::kStandMargin * scale, scale);
      if (!src->offsetCamera) record.offsetCamera = BoardFraming::FrameCamera(record, src->Yaw(), scale);
    }
  }
  record.sourceFile = path;
  // Validation comes last so that authored and computed stands go through the same checks on the
  // finished record.
  if (std::string bad = record.Validate(); !bad.empty()) {
    error = path + ": " + bad;
    return std::nullopt;
  }
  return record;
}

MapCompiler::ListReport MapCompiler::CompileList(const std::string& mapsRoot, const std::string& list,
                                                 const std::string& outRoot) {
  ListReport report;
  report.list = list;
  const fs::path listDir = fs::path(mapsRoot) / list;
  const std::string listFile = (listDir / "list.json").string();
  std::string error;
  // A list that yields nothing must not leave last build's records behind for the game to play.
  auto failList = [&](std::string why) {
    // Every path that yields no map returns through here. The error code of the removal is
    // dropped, so listError stays the reason the caller sees. With outRoot empty nothing on disk
    // is touched.
    report.listError = std::move(why);
    std::error_code ec;
    if (!outRoot.empty()) fs::remove_all(fs::path(outRoot) / list, ec);
    return report;
  };
  auto j = Content::ReadJson(listFile, error);
  if (!j) return failList(error);
  // The order of the tests matters: each one makes the next legal, as get<std::string>() would
  // throw on a value that is not a string. ParseMode also stores the mode in the report as a side
  // effect of the check.
  if (!j->is_object() || !j->contains("mode") || !(*j)["mode"].is_string() ||
      !ParseMode((*j)["mode"].get<std::string>(), report.mode) || !j->contains("maps") || !(*j)["maps"].is_array())
    return failList(listFile + ": needs \"mode\" (basic, bonus or pixel-hidden) and \"maps\" (a list of source names)");

  for (const auto& entry : (*j)["maps"]) {
    std::string fromList, name;
    // An entry without a slash is looked up in this list's own folder; "other/name" borrows the
    // source from a sibling folder but is still compiled in this list's mode.
    if (!entry.is_string() || !SplitEntry(entry.get<std::string>(), list, fromList, name)) {
      report.errors.push_back(listFile + ": " + entry.dump() +
                              " is not a source name (letters, digits, _ and -, optionally after \"list/\")");
      continue;
    }
    const std::string path = (fs::path(mapsRoot) / fromList / (name + ".json")).string();
    std::string sourceError;
    auto record = CompileSource(path, report.mode, sourceError);
    if (!record) {
      report.errors.push_back(sourceError + " (map left out of list " + list + ")");
      continue;
    }
    // built and records grow together, so built[i] is the name of records[i]. The writing loop
    // below relies on that pairing.
    report.built.push_back(name);
    report.records.push_back(std::move(*record));
  }
  if (report.built.empty())
    return failList(listFile + ": the list yields no map" +
                    ((*j)["maps"].empty() ? std::string(" (\"maps\" is empty)") : std::string(" (every map was left out)")));

  // Without an output root the caller gets the records in the report only.
  if (outRoot.empty()) return report;
  const fs::path outDir = fs::path(outRoot) / list;
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) {
    report.errors.push_back(outDir.string() + ": cannot create the folder (" + ec.message() + ")");
    return report;
  }
  // The index is entered up front so that the sweep at the end does not take it for a leftover
  // record.
  std::set<std::string> written{"index.json"};
  for (size_t i = 0; i < report.records.size(); ++i) {
    const std::string file = report.built[i] + ".json";
    if (!WriteText(outDir / file, report.records[i].ToJson().dump() + "\n", error)) report.errors.push_back(error);
    written.insert(file);
  }
  nlohmann::json index = {{"mode", ModeName(report.mode)}, {"maps", report.built}};
  if (!WriteText(outDir / "index.json", index.dump(2) + "\n", error)) report.errors.push_back(error);
  // Records of maps no longer in the list would otherwise linger in the build tree.
  std::vector<fs::path> stale;
  // Paths are gathered first and deleted after the walk, because it is unspecified whether a
  // running directory iterator notices files removed under it.
  for (const auto& e : fs::directory_iterator(outDir, ec))
    if (e.path().extension() == ".json" && !written.count(e.path().filename().string())) stale.push_back(e.path());
  for (const fs::path& p : stale) fs::remove(p, ec);
  return report;
}

std::vector<MapCompiler::ListReport> MapCompiler::CompileAll(const std::string& mapsRoot, const std::string& outRoot,
                                                             const std::vector<std::string>& required,
                                                             std::vector<std::string>* warnings) {
  std::vector<std::string> lists;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(mapsRoot, ec)) {
    if (!e.is_directory()) continue;
    if (fs::exists(e.path() / "list.json")) {
      lists.push_back(e.path().filename().string());
      continue;
    }
    // The inner scan has its own error code, so an unreadable subfolder does not overwrite ec,
    // which is tested below as the result of opening mapsRoot.
    std::error_code ec2;
    for (const auto& f : fs::directory_iterator(e.path(), ec2))
      if (f.path().extension() == ".json") {
        if (warnings)
          warnings->push_back(e.path().string() + " holds map sources but no list.json, so it builds no list");
        // One source is enough to know, so a folder gets a single warning however many it holds.
        break;
      }
  }
  // Directory iteration has no specified order; sorting makes the order of the reports repeatable.
  std::sort(lists.begin(), lists.end());
  std::vector<ListReport> reports;
  // Returning here also skips the sweep at the end. With mapsRoot unreadable, lists is empty, and
  // the sweep would take every compiled list for a stale one and delete it.
  if (ec) {
    ListReport r;
    r.list = mapsRoot;
    r.listError = mapsRoot + ": cannot read the folder (" + ec.message() + ")";
    reports.push_back(std::move(r));
    return reports;
  }
  for (const std::string& list : lists) reports.push_back(CompileList(mapsRoot, list, outRoot));
  for (const std::string& name : required) {
    // Only the presence of list.json counts here. A required list that was found but failed
    // already has its own report from CompileList.
    if (std::find(lists.begin(), lists.end(), name) != lists.end()) continue;
    ListReport r;
    r.list = name;
    r.listError = (fs::path(mapsRoot) / name / "list.json").string() + " is missing; the game reads this list";
    reports.push_back(std::move(r));
  }
  // The outputs of a list whose list.json is gone would otherwise still be played.
  if (!outRoot.empty()) {
    std::vector<fs::path> stale;
    // Only folders that hold an index.json are candidates, so other folders under outRoot are left
    // alone.
    for (const auto& e : fs::directory_iterator(outRoot, ec))
      if (e.is_directory() && fs::exists(e.path() / "index.json") &&
          std::find(lists.begin(), lists.end(), e.path().filename().string()) == lists.end())
        stale.push_back(e.path());
    for (const fs::path& p : stale) fs::remove_all(p, ec);
  }
  return reports;
}
