/*
 * Converts a picture between its JSON record and LevelData. Parse turns text into JSON and hands
 * it to FromJson, which checks the shape of the record before reading any cube and gives up at the
 * first bad entry. ToJson writes the same keys that FromJson reads, so a valid picture can be
 * stored and read back.
 */
#include "modes/challenge/level_data.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

bool ReadNumber(const nlohmann::json& o, const char* key, float& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number()) return false;
  out = it->get<float>();
  // JSON has no way to write infinity, but a number such as 1e60 becomes infinite as a float. By
  // then out has been written, so callers must drop it when this returns false.
  return std::isfinite(out);
}

}  // namespace

std::optional<LevelData> LevelData::FromJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a picture record is an object with scale, posArray and colorArray";
    return std::nullopt;
  }
  LevelData d;
  if (!ReadNumber(j, "scale", d.scale) || d.scale <= 0.0f) {
    error = "\"scale\" must be a positive number";
    return std::nullopt;
  }
  auto pos = j.find("posArray");
  auto col = j.find("colorArray");
  if (pos == j.end() || !pos->is_array() || col == j.end() || !col->is_array()) {
    error = "\"posArray\" and \"colorArray\" must be lists";
    return std::nullopt;
  }
  if (pos->empty()) {
    error = "the picture has no cubes";
    return std::nullopt;
  }
  // The loop below indexes both lists with one counter, and a const JSON array does not check its
  // bounds, so a shorter colour list would be read past its end.
  if (pos->size() != col->size()) {
    error = "\"posArray\" has " + std::to_string(pos->size()) + " entries but \"colorArray\" has " +
            std::to_string(col->size());
    return std::nullopt;
  }
  d.posArray.reserve(pos->size());
  d.colorArray.reserve(col->size());
  for (size_t i = 0; i < pos->size(); ++i) {
    const nlohmann::json& p = (*pos)[i];
    const nlohmann::json& c = (*col)[i];
    Vector3 v{0.0f};
    Color k;
    if (!p.is_object() || !ReadNumber(p, "x", v.x) || !ReadNumber(p, "y", v.y) || !ReadNumber(p, "z", v.z)) {
      error = "posArray entry " + std::to_string(i) + " needs finite x, y and z";
      return std::nullopt;
    }
    if (!c.is_object() || !ReadNumber(c, "r", k.r) || !ReadNumber(c, "g", k.g) || !ReadNumber(c, "b", k.b) ||
        !ReadNumber(c, "a", k.a)) {
      error = "colorArray entry " + std::to_string(i) + " needs finite r, g, b and a";
      return std::nullopt;
    }
    d.posArray.push_back(v);
    d.colorArray.push_back(k);
  }
  return d;
}

std::optional<LevelData> LevelData::Parse(const std::string& text, std::string& error) {
  // Exceptions are turned off, so bad syntax gives a discarded value instead of a throw.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  return FromJson(j, error);
}

nlohmann::json LevelData::ToJson() const {
  nlohmann::json pos = nlohmann::json::array();
  nlohmann::json col = nlohmann::json::array();
  // Each inner pair starts with a text key, which makes the library build an object rather than a
  // nested array.
  for (const Vector3& p : posArray) pos.push_back({{"x", p.x}, {"y", p.y}, {"z", p.z}});
  for (const Color& c : colorArray) col.push_back({{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
  return {{"scale", scale}, {"posArray", pos}, {"colorArray", col}};
}
