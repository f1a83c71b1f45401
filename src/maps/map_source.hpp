#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "maps/bitmap_editor.hpp"
#include "maps/country_bit_map.hpp"

class Texture2D;

/// One authored map: its picture (a PNG beside the source, or text art with a palette) and the
/// values the picture cannot carry: display name, cannon count or stands, camera offset.
///
/// Source file, JSON:
///   "nameCountry": text, shown on the level banner.
///   "picture": "file.png" beside the source, or "rows" (text art, top row first) with
///   "palette" mapping each character to "yellow", "blue", "red", "green", "black",
///   "near-white", "none" (transparent) or "#rrggbb" / "#rrggbbaa".
///   "players": 2..4 for the default stands, or "listPlayer": [{"position", "yaw"}, ...].
///   "turned": true frames the board from +x (a camera yaw of 270) instead of from -z.
///   "boardLine": "#rrggbb", basic maps only: cells of that colour are board line.
///   "offsetCamera": {"localPosition", "localEulerAngles"} overrides the computed framing.
class MapSource {
 public:
  std::string nameCountry;
  std::shared_ptr<Texture2D> picture;
  int players = 0;
  bool turned = false;
  std::optional<BitmapEditor::Rgb> boardLine;
  std::optional<CountryBitMap::OffsetCamera> offsetCamera;
  std::vector<CountryBitMap::PlayerStand> listPlayer;

  /// Camera yaw the board is framed with: 270 when turned, else 0.
  float Yaw() const { return turned ? 270.0f : 0.0f; }

  /// Reads a source file. On failure returns nullopt with error naming the file and the fault.
  static std::optional<MapSource> Read(const std::string& path, std::string& error);
  /// Builds a picture from text art; the first row is the top of the picture.
  static std::shared_ptr<Texture2D> FromTextArt(const std::vector<std::string>& rows,
                                                const std::vector<std::pair<char, Color>>& palette,
                                                std::string& error);
  /// Parses a palette value; false when it is not one of the forms above.
  static bool ParseColor(const std::string& text, Color& out);
};
