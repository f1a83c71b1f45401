#pragma once
// Reading helpers shared by the map records: each checks the shape of one value and says
// what it expected, so a broken record names the field that is wrong.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "maps/country_bit_map.hpp"

namespace MapJson {

nlohmann::json FromVector(const Vector3& v);
nlohmann::json FromVectors(const std::vector<Vector3>& list);
nlohmann::json FromStands(const std::vector<CountryBitMap::PlayerStand>& list);

bool ReadVector(const nlohmann::json& j, Vector3& out);
bool ReadVectors(const nlohmann::json& j, const char* field, std::vector<Vector3>& out, std::string& error);
bool ReadStands(const nlohmann::json& j, const char* field, std::vector<CountryBitMap::PlayerStand>& out,
                std::string& error);

}  // namespace MapJson
