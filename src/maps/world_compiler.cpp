/*
 * Builds the country map and the world maps from authored sources and writes them as JSON records.
 * CompileAll reads list.json, hands each valid name to CompileCountryMap or CompileWorld, and
 * gathers results and messages in one Report. The country map is cut out of text art, one letter
 * per country, with the largest patch becoming the playable board; a world instead places
 * separately compiled basic maps at given points and adds a mask of each. A faulty country is left
 * out with a message, and a map is dropped only when its own header is unusable or no country
 * remains. Writing comes last, followed by removal of leftover records.
 */
#include "maps/world_compiler.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "maps/bitmap_editor.hpp"
#include "maps/board_framing.hpp"
#include "maps/map_compiler.hpp"
#include "maps/source_json.hpp"
#include "platform/assets/content.hpp"

namespace fs = std::filesystem;

namespace {

using Pixel = std::pair<int, int>;  // column, row from the top

// Allows only ASCII letters, digits, "_" and "-". With no dot or separator possible, a name joined
// to a folder and ".json" always stays a file directly in that folder.
bool PlainName(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// The patches of one letter, largest first (ties keep the order met, top-left first).
std::vector<std::vector<Pixel>> Patches(const std::vector<std::string>& rows, char key) {
  std::set<Pixel> left;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
      if (rows[r][c] == key) left.insert({c, r});
  std::vector<std::vector<Pixel>> out;
  // Each round takes one unvisited pixel and grows it into a full patch. Pixels leave the set as
  // soon as they are queued, so none can be added twice. Only side neighbours count: two pixels
  // that touch at a corner form two patches.
  while (!left.empty()) {
    std::vector<Pixel> patch{*left.begin()};
    left.erase(left.begin());
    // The patch serves as its own queue, growing while it is walked, hence the index instead of
    // iterators. The pixel is copied out below because push_back may move the storage.
    for (size_t i = 0; i < patch.size(); ++i) {
      const auto [c, r] = patch[i];
      for (Pixel n : {Pixel{c - 1, r}, Pixel{c + 1, r}, Pixel{c, r - 1}, Pixel{c, r + 1}})
        if (auto it = left.find(n); it != left.end()) {
          patch.push_back(n);
          left.erase(it);
        }
    }
    // Puts the pixels in reading order, top row first and left to right, in place of the order the
    // search met them.
    std::sort(patch.begin(), patch.end(), [](Pixel a, Pixel b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    out.push_back(std::move(patch));
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  return out;
}

// Draws the board's cubes as text, "#" for a cube and "." for a gap, cropped to their bounds. The
// map must hold at least one cube, since the bounds start from the first. Cubes with x from 3 to 5
// give lines of 3 characters, and the largest z lands in row 0 because rows run from the top.
std::vector<std::string> MaskOf(const CountryBitMap& map) {
  float minX = map.listCube[0].x, maxX = minX, minZ = map.listCube[0].z, maxZ = minZ;
  for (const Vector3& p : map.listCube) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
  }
  const int w = static_cast<int>(std::lround(maxX - minX)) + 1, h = static_cast<int>(std::lround(maxZ - minZ)) + 1;
  std::vector<std::string> rows(h, std::string(w, '.'));
  for (const Vector3& p : map.listCube)
    rows[h - 1 - static_cast<int>(std::lround(p.z - minZ))][static_cast<int>(std::lround(p.x - minX))] = '#';
  return rows;
}

// Writes to a temporary file beside the target and then renames it over the target, so a write
// that fails here leaves the earlier record in place. The inner block closes the stream before the
// rename.
bool WriteText(const fs::path& path, const std::string& text, std::vector<std::string>& errors) {
  const fs::path tmp = path.string() + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f << text;
    if (!f.good()) {
      errors.push_back(tmp.string() + ": cannot write the file");
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) errors.push_back(path.string() + ": cannot write the file (" + ec.message() + ")");
  return !ec;
}

}  // namespace

std::optional<CountryMapRecord> WorldCompiler::CompileCountryMap(const std::string& path,
                                                                 std::vector<std::string>& errors) {
  std::string error;
  auto j = Content::ReadJson(path, error);
  if (!j) {
    errors.push_back(error + " (no country map)");
    return std::nullopt;
  }
  const auto fail = [&](const std::string& why) {
    errors.push_back(path + ": " + why + " (no country map)");
    return std::nullopt;
  };
  if (!j->is_object() || !j->contains("name") || !(*j)["name"].is_string() || (*j)["name"].get<std::string>().empty())
    return fail("needs \"name\", a text");
  int cells = 0;
  // A missing value is passed on as null, which ReadIntIn refuses, so absence, a wrong type and a
  // number out of range share one message.
  if (!SourceJson::ReadIntIn(j->value("cellsPerPixel", nlohmann::json()), 1, 4, cells))
    return fail("\"cellsPerPixel\" must be 1 to 4");
  if (!j->contains("rows") || !(*j)["rows"].is_array() || (*j)["rows"].empty())
    return fail("needs \"rows\", the land as text art");
  std::vector<std::string> rows;
  for (const auto& r : (*j)["rows"]) {
    // Row 0 is itself checked to be a text on the first pass, so later passes can read it for its
    // length without a type error.
    if (!r.is_string() || r.get<std::string>().size() != (*j)["rows"][0].get<std::string>().size())
      return fail("\"rows\" must be texts of one length");
    rows.push_back(r.get<std::string>());
  }
  if (rows.size() > 128 || rows[0].size() > 128) return fail("the land is larger than 128 on a side");
  if (!j->contains("countries") || !(*j)["countries"].is_array()) return fail("needs \"countries\", a list");

  CountryMapRecord land;
  land.name = (*j)["name"].get<std::string>();
  const int height = static_cast<int>(rows.size());
  std::set<char> known{'.'};
  for (const auto& e : (*j)["countries"]) {
    const bool shaped = e.is_object() && e.contains("key") && e["key"].is_string() && e["key"].get<std::string>().size() == 1 &&
                        e.contains("name") && e["name"].is_string() && e.contains("players") && e["players"].is_number_integer();
    if (!shaped) {
      errors.push_back(path + ": " + e.dump() + " needs \"key\" (one letter), \"name\" and \"players\" (country left out)");
      continue;
    }
    const char key = e["key"].get<std::string>()[0];
    // Registered before the remaining checks, so a country left out below does not also have its
    // letter reported as unknown.
    known.insert(key);
    CountryRecord country;
    country.name = e["name"].get<std::string>();
    const std::string who = path + ": country \"" + country.name + "\" ('" + key + "')";
    if (country.name.empty() || country.name.find('_') != std::string::npos) {
      errors.push_back(who + ": the name must not be empty or hold \"_\" (country left out)");
      continue;
    }
    int players = 0;
    if (!SourceJson::ReadIntIn(e["players"], 2, 4, players)) {
      errors.push_back(who + ": \"players\" must be 2 to 4 (country left out)");
      continue;
    }
    const auto patches = Patches(rows, key);
    if (patches.empty()) {
      errors.push_back(who + ": the letter is nowhere on the land (country left out)");
      continue;
    }
    // Tiles are centred on the cells they hold, so the board stands on its country.
    country.tileSize = static_cast<float>(cells);
    for (const auto& patch : patches) {
      auto& piece = country.pieces.emplace_back();
      for (auto [c, r] : patch)
        piece.emplace_back(static_cast<float>(c * cells) - 0.5f, static_cast<float>((height - 1 - r) * cells) - 0.5f);
    }
    // The board is the main piece, each pixel split into cells x cells; rows from the bottom,
    // as the bitmap maps lay out theirs.
    const std::set<Pixel> main(patches[0].begin(), patches[0].end());
    CountryBitMap board;
    board.nameCountry = country.name;
    // Integer division maps a cell back to its pixel, and the row is flipped because z counts from
    // the bottom. With 3 rows and 2 cells per pixel, z = 5 gives 3 - 1 - 2 = 0, the top row, and z
    // = 0 gives row 2. Coordinates stay those of the whole land, not of the piece.
    for (int z = 0; z < height * cells; ++z)
      for (int x = 0; x < static_cast<int>(rows[0].size()) * cells; ++x)
        if (main.count(Pixel{x / cells, height - 1 - z / cells}))
          board.listCube.emplace_back(static_cast<float>(x), CountryBitMap::kCodeOrdinary, static_cast<float>(z));
    BitmapEditor{}.GenerateWall(board);
    // The stands and the camera use the same yaw of 0 and must be changed together. The board is
    // framed last, when its walls and stands are in place.
    board.listPlayer = BoardFraming::DefaultStands(board.listCube, players, 0.0f);
    country.offsetCamera = BoardFraming::FrameCamera(board, 0.0f);
    country.board.listPositionCube = board.listCube;
    country.board.listPositionWall = board.listWall;
    country.board.listPlayer = board.listPlayer;
    land.countries.push_back(std::move(country));
  }
  // A set, so a stray letter is reported once however many pixels it covers.
  std::set<char> unknown;
  for (const std::string& r : rows)
    for (char ch : r)
      if (!known.count(ch)) unknown.insert(ch);
  for (char ch : unknown)
    errors.push_back(path + ": the letter '" + std::string(1, ch) + "' on the land is no country (drawn as sea)");
  if (land.countries.empty()) return fail("no country could be built");
  return land;
}

std::optional<WorldMapRecord> WorldCompiler::CompileWorld(const std::string& folder, std::vector<std::string>& errors) {
  const std::string path = (fs::path(folder) / "world.json").string();
  std::string error;
  auto j = Content::ReadJson(path, error);
  if (!j) {
    errors.push_back(error + " (world map left out)");
    return std::nullopt;
  }
  if (!j->is_object() || !j->contains("name") || !(*j)["name"].is_string() || (*j)["name"].get<std::string>().empty() ||
      !j->contains("countries") || !(*j)["countries"].is_array()) {
    errors.push_back(path + ": needs \"name\" (a text) and \"countries\" (a list) (world map left out)");
    return std::nullopt;
  }
  WorldMapRecord world;
  world.name = (*j)["name"].get<std::string>();
  for (const auto& e : (*j)["countries"]) {
    WorldCountryRecord c;
    // The order matters: each type is tested before the value is read, so a malformed entry is
    // reported instead of throwing.
    const bool shaped = e.is_object() && e.contains("map") && e["map"].is_string() && PlainName(e["map"].get<std::string>()) &&
                        e.contains("at") && e["at"].is_array() && e["at"].size() == 2 && e["at"][0].is_number() &&
                        e["at"][1].is_number();
    if (!shaped) {
      errors.push_back(path + ": " + e.dump() + " needs \"map\" (a source name) and \"at\" ([x, y]) (left out)");
      continue;
    }
    const std::string source = (fs::path(folder) / (e["map"].get<std::string>() + ".json")).string();
    auto record = MapCompiler::CompileSource(source, MapCompiler::Mode::Basic, error);
    if (!record) {
      errors.push_back(error + " (left out of world " + world.name + ")");
      continue;
    }
    // The compiled map is moved into the country here, so the mask below must be taken from c.map
    // and no longer from the record.
    c.map = std::move(*record);
    c.at = Vector2(e["at"][0].get<float>(), e["at"][1].get<float>());
    c.mask = MaskOf(c.map);
    world.countries.push_back(std::move(c));
  }
  if (world.countries.empty()) {
    errors.push_back(path + ": no country bitmap of the world could be built (world map left out)");
    return std::nullopt;
  }
  return world;
}

WorldCompiler::Report WorldCompiler::CompileAll(const std::string& sourcesRoot, const std::string& outRoot) {
  Report report;
  const std::string listPath = (fs::path(sourcesRoot) / "list.json").string();
  std::string error;
  auto list = Content::ReadJson(listPath, error);
  if (!list || !list->is_object()) {
    report.errors.push_back(list ? listPath + ": must be a JSON object" : error);
  } else {
    auto land = list->find("countryMap");
    if (land != list->end()) {
      if (land->is_string() && PlainName(land->get<std::string>()))
        report.countryMap =
            CompileCountryMap((fs::path(sourcesRoot) / "country" / (land->get<std::string>() + ".json")).string(), report.errors);
      else
        report.errors.push_back(listPath + ": \"countryMap\" must be a source name");
    }
    auto worlds = list->find("worlds");
    if (worlds != list->end() && worlds->is_array()) {
      for (const auto& w : *worlds) {
        if (!w.is_string() || !PlainName(w.get<std::string>())) {
          report.errors.push_back(listPath + ": " + w.dump() + " is not a world folder name");
          continue;
        }
        if (auto world = CompileWorld((fs::path(sourcesRoot) / w.get<std::string>()).string(), report.errors)) {
          // Names and worlds are added together and only on success, so equal indexes belong
          // together when the files are written. The name kept is the folder name, not the display
          // name inside the record.
          report.worldNames.push_back(w.get<std::string>());
          report.worlds.push_back(std::move(*world));
        }
      }
    }
  }
  // An empty output root means compile and report only; nothing on disk is touched.
  if (outRoot.empty()) return report;

  std::error_code ec;
  fs::create_directories(outRoot, ec);
  if (ec) {
    report.errors.push_back(outRoot + ": cannot create the folder (" + ec.message() + ")");
    return report;
  }
  // Names the files to keep in the cleanup below. A name is added whether or not its write
  // succeeded, so a failed write does not get the earlier record deleted.
  std::set<std::string> written{"index.json"};
  if (report.countryMap) {
    WriteText(fs::path(outRoot) / "country_map.json", report.countryMap->ToJson().dump() + "\n", report.errors);
    written.insert("country_map.json");
  }
  for (size_t i = 0; i < report.worlds.size(); ++i) {
    WriteText(fs::path(outRoot) / (report.worldNames[i] + ".json"), report.worlds[i].ToJson().dump() + "\n", report.errors);
    written.insert(report.worldNames[i] + ".json");
  }
  // Written after the records it names. If list.json could not be used, the index says false with
  // no worlds, and the cleanup removes the earlier records.
  nlohmann::json index = {{"countryMap", report.countryMap.has_value()}, {"worlds", report.worldNames}};
  WriteText(fs::path(outRoot) / "index.json", index.dump(2) + "\n", report.errors);
  // Records of sources no longer listed would otherwise linger in the build tree.
  std::vector<fs::path> stale;
  for (const auto& e : fs::directory_iterator(outRoot, ec))
    if (e.path().extension() == ".json" && !written.count(e.path().filename().string())) stale.push_back(e.path());
  // Removal waits until the folder has been walked, since deleting entries during the walk could
  // affect what the iterator still returns.
  for (const fs::path& p : stale) fs::remove(p, ec);
  return report;
}
