#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

/// One challenge picture as it is stored: every cube's position and colour and the one size they
/// all share. The JSON form is an object with "scale", "posArray" (objects with x, y, z) and
/// "colorArray" (objects with r, g, b, a in 0..1), entry i of each describing cube i.
struct LevelData {
  float scale = 1.0f;
  std::vector<Vector3> posArray;
  std::vector<Color> colorArray;

  /// Reads a record; nullopt with error set when it is not a usable picture (no cubes, arrays of
  /// different lengths, a size that is not a positive number, a value that is not finite).
  static std::optional<LevelData> FromJson(const nlohmann::json& j, std::string& error);
  /// Parses record text; nullopt with error set (position of a syntax error) when unusable.
  static std::optional<LevelData> Parse(const std::string& text, std::string& error);
  nlohmann::json ToJson() const;
};
