/*
 * Writes a map record to JSON, reads one back and checks its counts. FromJson reads straight into
 * the record, field by field, and stops at the first problem with a message, so after a failure
 * the record may hold a mix of new and old values. It checks the form of the data only. Validate
 * looks at how many cells, stands, flags and colours there are, and returns an empty text when the
 * record passes.
 */
#include "maps/country_bit_map.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "maps/map_json.hpp"

nlohmann::json CountryBitMap::ToJson() const {
  nlohmann::json colors = nlohmann::json::array();
  // A braced list of plain numbers becomes a JSON array, here [r, g, b, a], while the name and
  // value pairs returned below become an object.
  for (const Color& c : listColor) colors.push_back({c.r, c.g, c.b, c.a});
  nlohmann::json flags = nlohmann::json::array();
  for (bool b : listIsPixelCube) flags.push_back(b);
  return {
      {"nameCountry", nameCountry},
      {"listIsPixelCube", flags},
      {"listColor", colors},
      {"listCube", MapJson::FromVectors(listCube)},
      {"listWall", MapJson::FromVectors(listWall)},
      {"offsetCamera",
       {{"localPosition", MapJson::FromVector(offsetCamera.localPosition)},
        {"localEulerAngles", MapJson::FromVector(offsetCamera.localEulerAngles)}}},
      {"listPlayer", MapJson::FromStands(listPlayer)},
  };
}

bool CountryBitMap::FromJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a map record must be a JSON object";
    return false;
  }
  auto name = j.find("nameCountry");
  if (name == j.end() || !name->is_string()) {
    error = "\"nameCountry\" must be a text";
    return false;
  }
  nameCountry = name->get<std::string>();
  if (!MapJson::ReadVectors(j, "listCube", listCube, error)) return false;
  if (!MapJson::ReadVectors(j, "listWall", listWall, error)) return false;
  if (!MapJson::ReadStands(j, "listPlayer", listPlayer, error)) return false;

  // Cleared first, so reading into a record already in use replaces its flags instead of adding to
  // them.
  listIsPixelCube.clear();
  auto flags = j.find("listIsPixelCube");
  if (flags == j.end() || !flags->is_array()) {
    error = "\"listIsPixelCube\" must be a list of true/false";
    return false;
  }
  for (const auto& f : *flags) {
    if (!f.is_boolean()) {
      error = "\"listIsPixelCube\" must be a list of true/false";
      return false;
    }
    listIsPixelCube.push_back(f.get<bool>());
  }

  listColor.clear();
  auto colors = j.find("listColor");
  if (colors == j.end() || !colors->is_array()) {
    error = "\"listColor\" must be a list of [r, g, b, a]";
    return false;
  }
  for (size_t i = 0; i < colors->size(); ++i) {
    const auto& c = (*colors)[i];
    bool ok = c.is_array() && c.size() == 4;
    float v[4] = {0, 0, 0, 0};
    // ok stops the loop at the first bad component, and its message then names the index of the
    // whole colour.
    for (size_t k = 0; ok && k < 4; ++k) {
      // The kind is tested first because get throws on a value that is not a number. A number such
      // as 1e300 is valid JSON but too large for a float, and the finite test refuses it.
      ok = c[k].is_number() && std::isfinite(c[k].get<float>());
      if (ok) v[k] = c[k].get<float>();
    }
    if (!ok) {
      error = "\"listColor\"[" + std::to_string(i) + "] is not an [r, g, b, a] of numbers";
      return false;
    }
    listColor.emplace_back(v[0], v[1], v[2], v[3]);
  }

  auto cam = j.find("offsetCamera");
  // The order matters: both names are known to exist before [] is used, since [] on a constant
  // JSON object must not be given a missing key.
  if (cam == j.end() || !cam->is_object() || !cam->contains("localPosition") ||
      !cam->contains("localEulerAngles") || !MapJson::ReadVector((*cam)["localPosition"], offsetCamera.localPosition) ||
      !MapJson::ReadVector((*cam)["localEulerAngles"], offsetCamera.localEulerAngles)) {
    error = "\"offsetCamera\" needs \"localPosition\" and \"localEulerAngles\", each [x, y, z]";
    return false;
  }
  return true;
}

// Reports only the first problem found, so a record with several needs a new call after each
// correction.
std::string CountryBitMap::Validate() const {
  if (listCube.empty()) return "the map has no cells";
  if (listCube.size() > static_cast<size_t>(kMaxCells))
    return "the map has " + std::to_string(listCube.size()) + " cells; a board may have at most " +
           std::to_string(kMaxCells) + " (the cube pool's size)";
  if (listPlayer.size() < 2 || listPlayer.size() > 4)
    return "the map has " + std::to_string(listPlayer.size()) + " cannon stands; it needs 2 to 4";
  // No flags at all is allowed, as basic maps have none, but a partial list is not, because flags
  // belong to cells by index: for 120 cells, 0 or 120 entries pass and 119 fail. Colours follow
  // the same rule.
  if (!listIsPixelCube.empty() && listIsPixelCube.size() != listCube.size())
    return "\"listIsPixelCube\" has " + std::to_string(listIsPixelCube.size()) + " entries for " +
           std::to_string(listCube.size()) + " cells";
  if (!listColor.empty() && listColor.size() != listCube.size())
    return "\"listColor\" has " + std::to_string(listColor.size()) + " entries for " +
           std::to_string(listCube.size()) + " cells";
  return {};
}
