/*
 * Writes vectors and stands as JSON and reads them back with checks on their shape. The list
 * readers clear their output, stop at the first bad element and name its field and index in error;
 * out then still holds the elements read before it. ReadVector reports only true or false, as its
 * caller knows which field is being read.
 */
#include "maps/map_json.hpp"

#include <cmath>

namespace MapJson {

namespace {
// Positions and angles are written to a tenth of a thousandth so the files read as authored
// (33.3 rather than the float's 33.29999923706055).
double Short(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }
}  // namespace

// Rounding drops what lies beyond four decimals: 12.34567 times 1e4 is 123456.7, which rounds to
// 123457 and is written as 12.3457.
nlohmann::json FromVector(const Vector3& v) { return nlohmann::json::array({Short(v.x), Short(v.y), Short(v.z)}); }

nlohmann::json FromVectors(const std::vector<Vector3>& list) {
  nlohmann::json a = nlohmann::json::array();
  for (const Vector3& v : list) a.push_back(FromVector(v));
  return a;
}

nlohmann::json FromStands(const std::vector<CountryBitMap::PlayerStand>& list) {
  nlohmann::json a = nlohmann::json::array();
  for (const auto& s : list) a.push_back({{"position", FromVector(s.position)}, {"yaw", Short(s.yaw)}});
  return a;
}

bool ReadVector(const nlohmann::json& j, Vector3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  float c[3];
  for (int i = 0; i < 3; ++i) {
    if (!j[i].is_number()) return false;
    c[i] = j[i].get<float>();
    // Tested after the narrowing to float, so a number like 1e300, finite as a double, is refused
    // too.
    if (!std::isfinite(c[i])) return false;
  }
  // Assigned only once all three components have passed, so a failed read leaves out untouched.
  out = Vector3(c[0], c[1], c[2]);
  return true;
}

bool ReadVectors(const nlohmann::json& j, const char* field, std::vector<Vector3>& out, std::string& error) {
  out.clear();
  auto it = j.find(field);
  if (it == j.end() || !it->is_array()) {
    error = std::string("\"") + field + "\" must be a list of [x, y, z]";
    return false;
  }
  out.reserve(it->size());
  for (size_t i = 0; i < it->size(); ++i) {
    Vector3 v;
    if (!ReadVector((*it)[i], v)) {
      error = std::string("\"") + field + "\"[" + std::to_string(i) + "] is not an [x, y, z] of numbers";
      return false;
    }
    out.push_back(v);
  }
  return true;
}

bool ReadStands(const nlohmann::json& j, const char* field, std::vector<CountryBitMap::PlayerStand>& out,
                std::string& error) {
  out.clear();
  auto it = j.find(field);
  if (it == j.end() || !it->is_array()) {
    error = std::string("\"") + field + "\" must be a list of stands";
    return false;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const auto& s = (*it)[i];
    CountryBitMap::PlayerStand stand;
    auto yaw = s.is_object() ? s.find("yaw") : s.end();
    // The order keeps each access legal: s is known to be an object before it is searched, and yaw
    // is compared with end() before it is dereferenced.
    if (!s.is_object() || !s.contains("position") || !ReadVector(s["position"], stand.position) || yaw == s.end() ||
        !yaw->is_number() || !std::isfinite(yaw->get<float>())) {
      error = std::string("\"") + field + "\"[" + std::to_string(i) + "] needs \"position\" [x, y, z] and \"yaw\"";
      return false;
    }
    stand.yaw = yaw->get<float>();
    out.push_back(stand);
  }
  return true;
}

}  // namespace MapJson
