/*
 * Converts country and world records to JSON and back, and loads the compiled set from disk. Each
 * FromJson checks a value before using it, stops at the first fault and describes it in error; the
 * enclosing record puts the entry's number in front. Load starts from the index, reads the files
 * it names and turns each failure into one message, keeping whatever else could be read. A record
 * whose FromJson failed may be half filled and has to be thrown away, as the callers here do.
 */
#include "maps/world_library.hpp"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "maps/map_json.hpp"
#include "platform/assets/content.hpp"
#include "platform/core/log.hpp"

namespace fs = std::filesystem;

namespace {

nlohmann::json FromOffset(const CountryBitMap::OffsetCamera& o) {
  return {{"localPosition", MapJson::FromVector(o.localPosition)},
          {"localEulerAngles", MapJson::FromVector(o.localEulerAngles)}};
}

// The contains tests must come before the lookups, since indexing a constant JSON object with a
// key it lacks is undefined. On failure out may already hold a new position.
bool ReadOffset(const nlohmann::json& j, CountryBitMap::OffsetCamera& out, std::string& error) {
  auto cam = j.find("offsetCamera");
  if (cam == j.end() || !cam->is_object() || !cam->contains("localPosition") || !cam->contains("localEulerAngles") ||
      !MapJson::ReadVector((*cam)["localPosition"], out.localPosition) ||
      !MapJson::ReadVector((*cam)["localEulerAngles"], out.localEulerAngles)) {
    error = "\"offsetCamera\" needs \"localPosition\" and \"localEulerAngles\", each [x, y, z]";
    return false;
  }
  return true;
}

// Finiteness is tested after narrowing to float: 1e39 is a valid JSON number but too large for a
// float, so it is refused. In that case out has already been overwritten.
bool ReadPoint(const nlohmann::json& j, Vector2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = Vector2(j[0].get<float>(), j[1].get<float>());
  return std::isfinite(out.x) && std::isfinite(out.y);
}

bool ReadName(const nlohmann::json& j, std::string& out, std::string& error) {
  auto name = j.find("name");
  if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) {
    error = "\"name\" must be a text that is not empty";
    return false;
  }
  out = name->get<std::string>();
  return true;
}

}  // namespace

// The keys here must match those read in FromJson below. Each tile is written as a two-number
// list, which ReadPoint expects.
nlohmann::json CountryRecord::ToJson() const {
  nlohmann::json tiles = nlohmann::json::array();
  for (const auto& piece : pieces) {
    nlohmann::json p = nlohmann::json::array();
    for (const Vector2& t : piece) p.push_back({t.x, t.y});
    tiles.push_back(p);
  }
  return {{"name", name}, {"tileSize", tileSize}, {"pieces", tiles}, {"board", board.ToJson()},
          {"offsetCamera", FromOffset(offsetCamera)}};
}

// Fills the record field by field in the order of the checks, so a false return can leave a new
// name or tile size beside old pieces.
bool CountryRecord::FromJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a country must be a JSON object";
    return false;
  }
  if (!ReadName(j, name, error)) return false;
  // The board builder shows the part of the object's name after "_", so a name holding one
  // would be cut short.
  if (name.find('_') != std::string::npos) {
    error = "the country name \"" + name + "\" may not hold \"_\"";
    return false;
  }
  auto size = j.find("tileSize");
  // The finiteness test catches a size too large for a float, which would pass the test against 0
  // as infinity.
  if (size == j.end() || !size->is_number() || !(size->get<float>() > 0.0f) || !std::isfinite(size->get<float>())) {
    error = "\"tileSize\" must be a number above 0";
    return false;
  }
  tileSize = size->get<float>();
  auto tiles = j.find("pieces");
  if (tiles == j.end() || !tiles->is_array() || tiles->empty()) {
    error = "\"pieces\" must be a list of one or more pieces";
    return false;
  }
  // Emptied first, so that reading into a used record does not append to its old pieces.
  pieces.clear();
  for (const auto& piece : *tiles) {
    if (!piece.is_array() || piece.empty()) {
      error = "every piece must be a list of one or more tiles";
      return false;
    }
    auto& out = pieces.emplace_back();
    for (const auto& t : piece) {
      Vector2 v;
      if (!ReadPoint(t, v)) {
        error = "a tile must be [x, z] of numbers";
        return false;
      }
      out.push_back(v);
    }
  }
  auto b = j.find("board");
  // A missing board is caught before the iterator is dereferenced. The line below then supplies a
  // message for that case alone; otherwise the board's own message stands.
  if (b == j.end() || !board.FromJson(*b, error)) {
    if (b == j.end()) error = "\"board\" is missing";
    return false;
  }
  // Checked here in addition to the board's own reading: a country needs at least one cell, and
  // its stands set the number of players.
  if (board.listPositionCube.empty() || board.listPlayer.size() < 2 || board.listPlayer.size() > 4) {
    error = "the board needs cells and 2 to 4 cannon stands";
    return false;
  }
  return ReadOffset(j, offsetCamera, error);
}

nlohmann::json CountryMapRecord::ToJson() const {
  nlohmann::json list = nlohmann::json::array();
  for (const CountryRecord& c : countries) list.push_back(c.ToJson());
  return {{"name", name}, {"countries", list}};
}

// One bad country refuses the whole map. An empty list is accepted, unlike in a world map.
bool CountryMapRecord::FromJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a country map must be a JSON object";
    return false;
  }
  if (!ReadName(j, name, error)) return false;
  auto list = j.find("countries");
  if (list == j.end() || !list->is_array()) {
    error = "\"countries\" must be a list";
    return false;
  }
  countries.clear();
  for (size_t i = 0; i < list->size(); ++i) {
    CountryRecord c;
    if (!c.FromJson((*list)[i], error)) {
      // Counts from 0, so a fault in the second entry reads: country 1: "board" is missing.
      error = "country " + std::to_string(i) + ": " + error;
      return false;
    }
    countries.push_back(std::move(c));
  }
  return true;
}

nlohmann::json WorldMapRecord::ToJson() const {
  nlohmann::json list = nlohmann::json::array();
  // The JSON library makes an object of a brace list only if each element is a pair starting with
  // a text. The two numbers of "at" therefore become a list, while the outer braces become an
  // object.
  for (const WorldCountryRecord& c : countries)
    list.push_back({{"record", c.map.ToJson()}, {"at", {c.at.x, c.at.y}}, {"mask", c.mask}});
  return {{"name", name}, {"countries", list}};
}

// Checks each entry in the order record, "at", mask, and gives up on the whole world at the first
// fault.
bool WorldMapRecord::FromJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a world map must be a JSON object";
    return false;
  }
  if (!ReadName(j, name, error)) return false;
  auto list = j.find("countries");
  if (list == j.end() || !list->is_array() || list->empty()) {
    error = "\"countries\" must be a list of one or more country bitmaps";
    return false;
  }
  countries.clear();
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& e = (*list)[i];
    const std::string where = "country bitmap " + std::to_string(i) + ": ";
    WorldCountryRecord c;
    if (!e.is_object() || !e.contains("record") || !c.map.FromJson(e["record"], error)) {
      // The message from the record's own reading is used only if there was a record to read;
      // otherwise error would hold nothing about this entry.
      error = where + (e.is_object() && e.contains("record") ? error : "needs \"record\"");
      return false;
    }
    // A record can be well formed and still break the map's rules. Validate returns an empty text
    // when it finds nothing wrong.
    if (std::string bad = c.map.Validate(); !bad.empty()) {
      error = where + bad;
      return false;
    }
    if (!e.contains("at") || !ReadPoint(e["at"], c.at)) {
      error = where + "\"at\" must be [x, y] of numbers";
      return false;
    }
    auto mask = e.find("mask");
    if (mask == e.end() || !mask->is_array() || mask->empty()) {
      error = where + "\"mask\" must be a list of rows";
      return false;
    }
    // Row 0 is tested as text before any later row is compared with its length. With "##." first,
    // a following "##" is refused.
    for (const auto& row : *mask) {
      if (!row.is_string() || row.get<std::string>().size() != (*mask)[0].get<std::string>().size()) {
        error = where + "\"mask\" rows must be texts of one length";
        return false;
      }
      c.mask.push_back(row.get<std::string>());
    }
    countries.push_back(std::move(c));
  }
  return true;
}

// Returns true only if nothing at all went wrong. After false the library may still hold every
// record that did load, with the reasons in errors.
bool WorldLibrary::Load(const std::string& generatedRoot) {
  const fs::path root = fs::path(generatedRoot.empty() ? Content::GeneratedRoot() : generatedRoot) / "worlds";
  // Results of an earlier load are dropped first, so a second call cannot mix two sets of maps.
  errors.clear();
  countryMap = {};
  worldMaps.clear();
  std::string error;
  const std::string indexPath = (root / "index.json").string();
  auto index = Content::ReadJson(indexPath, error);
  if (!index || !index->is_object()) {
    errors.push_back((index ? indexPath + ": an index must be a JSON object" : error) +
                     " (rebuild to compile the world maps)");
  } else {
    // When the entry is false or absent, the file is not looked for and no error is added.
    if (index->value("countryMap", false)) {
      const std::string path = (root / "country_map.json").string();
      auto j = Content::ReadJson(path, error);
      if (!j) errors.push_back(error + " (the country map is left out)");
      else if (!countryMap.FromJson(*j, error)) {
        errors.push_back(path + ": " + error + " (the country map is left out)");
        // The country map is read in place, so a failure part-way must be wiped. Worlds are read
        // into a local record and added only on success, which needs no such step.
        countryMap = {};
      }
    }
    auto worlds = index->find("worlds");
    if (worlds != index->end() && worlds->is_array()) {
      for (const auto& n : *worlds) {
        // An entry that is not a text becomes an empty name and is turned away by the same test.
        const std::string name = n.is_string() ? n.get<std::string>() : std::string();
        // Refusing separators and ".." keeps the path built below inside the worlds folder.
        if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
            name.find("..") != std::string::npos) {
          errors.push_back(indexPath + ": " + n.dump() + " is not a world name");
          continue;
        }
        const std::string path = (root / (name + ".json")).string();
        auto j = Content::ReadJson(path, error);
        // A world that fails is skipped without a gap, so positions in worldMaps can differ from
        // those in the index.
        WorldMapRecord w;
        if (!j) errors.push_back(error + " (world map skipped)");
        else if (!w.FromJson(*j, error)) errors.push_back(path + ": " + error + " (world map skipped)");
        else worldMaps.push_back(std::move(w));
      }
    }
  }
  return errors.empty();
}
