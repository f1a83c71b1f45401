/*
 * Turns an authored JSON text into a picture, checking rows, palette, size and content in turn.
 * The first failed check sets the error text and returns null.
 */
#include "modes/pixelart/pixel_art_source.hpp"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "maps/map_source.hpp"
#include "platform/assets/texture2d.hpp"

std::shared_ptr<Texture2D> PixelArtSource::Compile(const std::string& text, std::string& error) {
  // The false argument turns exceptions off, so malformed text comes back as a discarded value for
  // the next line to catch.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return nullptr;
  }
  auto rowsIt = j.find("rows");
  if (rowsIt == j.end() || !rowsIt->is_array()) {
    error = "\"rows\" must be a list of texts";
    return nullptr;
  }
  std::vector<std::string> rows;
  for (const auto& r : *rowsIt) {
    if (!r.is_string()) {
      error = "\"rows\" must be a list of texts";
      return nullptr;
    }
    rows.push_back(r.get<std::string>());
  }
  auto pal = j.find("palette");
  if (pal == j.end() || !pal->is_object()) {
    error = "text art needs a \"palette\" object";
    return nullptr;
  }
  std::vector<std::pair<char, Color>> palette;
  bool dotNamed = false;
  for (auto it = pal->begin(); it != pal->end(); ++it) {
    Color c;
    // The size is counted in bytes, so a character that takes several bytes in UTF-8 is refused as
    // a key.
    if (it.key().size() != 1 || !it->is_string() || !MapSource::ParseColor(it->get<std::string>(), c)) {
      error = "palette entry \"" + it.key() + "\" must map one character to a colour name or #rrggbb";
      return nullptr;
    }
    dotNamed = dotNamed || it.key()[0] == '.';
    palette.emplace_back(it.key()[0], c);
  }
  // The transparent '.' is added only when the palette does not name one, so an authored '.' keeps
  // its colour.
  if (!dotNamed) palette.emplace_back('.', Color::FromBytes(0, 0, 0, 0));
  std::shared_ptr<Texture2D> picture = MapSource::FromTextArt(rows, palette, error);
  if (!picture) return nullptr;
  const int w = picture->width(), h = picture->height();
  // Both limits are allowed: 8 x 24 passes, 7 x 24 does not.
  if (w < kMinSide || w > kMaxSide || h < kMinSide || h > kMaxSide) {
    error = "the picture is " + std::to_string(w) + " x " + std::to_string(h) + "; a side must be " +
            std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) + " pixels";
    return nullptr;
  }
  // A cell is a pixel with alpha above zero, matching the layout code, which skips alpha zero; a
  // picture without one would leave nothing to fill.
  bool anyCell = false;
  for (int y = 0; y < h && !anyCell; ++y)
    for (int x = 0; x < w && !anyCell; ++x) anyCell = picture->GetPixel(x, y).a > 0.0f;
  if (!anyCell) {
    error = "the picture has no cell";
    return nullptr;
  }
  return picture;
}
