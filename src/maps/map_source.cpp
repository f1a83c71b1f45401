/*
 * Turns an authored JSON source into a MapSource. Read checks the fields one after another and
 * stops at the first fault, so a caller gets either a complete value or one message that names the
 * file. The picture comes from a PNG or from FromTextArt, which paints text rows through a palette
 * whose colours ParseColor has already resolved. The cannon count is settled next, then the
 * optional framing and line colour, which keep their defaults when absent.
 */
#include "maps/map_source.hpp"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "maps/map_json.hpp"
#include "maps/source_json.hpp"
#include "platform/assets/content.hpp"
#include "platform/assets/texture2d.hpp"

namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Clamping first keeps the result within 0 to 255, so the cast cannot wrap. Rounding picks the
// nearest byte: 0.5 gives 127.5 and becomes 128, where plain truncation would give 127.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// A picture named by a source must be a plain file name beside it, so a source cannot reach
// files elsewhere.
bool PlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

}  // namespace

// Tries the names first, matching case exactly, then the hex forms. The output is written only on
// success, so a refused text leaves the caller's colour as it was.
bool MapSource::ParseColor(const std::string& text, Color& out) {
  static const std::pair<const char*, Color> named[] = {
      {"yellow", Color::FromBytes(255, 242, 0)},   {"blue", Color::FromBytes(0, 162, 232)},
      {"red", Color::FromBytes(237, 28, 36)},      {"green", Color::FromBytes(34, 177, 76)},
      {"black", Color::FromBytes(0, 0, 0)},        {"near-white", Color::FromBytes(254, 254, 254)},
      {"none", Color::FromBytes(0, 0, 0, 0)},
  };
  for (const auto& [name, c] : named)
    if (text == name) {
      out = c;
      return true;
    }
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts at 255, so the seven-character form is opaque. The loop reads three pairs for
  // that form and four for the nine-character one: "#ff8000" gives 255, 128, 0 and keeps 255.
  int v[4] = {0, 0, 0, 255};
  for (size_t k = 0; k * 2 + 1 < text.size(); ++k) {
    const int hi = Hex(text[1 + 2 * k]), lo = Hex(text[2 + 2 * k]);
    if (hi < 0 || lo < 0) return false;
    v[k] = hi * 16 + lo;
  }
  out = Color::FromBytes(v[0], v[1], v[2], v[3]);
  return true;
}

std::shared_ptr<Texture2D> MapSource::FromTextArt(const std::vector<std::string>& rows,
                                                  const std::vector<std::pair<char, Color>>& palette,
                                                  std::string& error) {
  if (rows.empty() || rows[0].empty()) {
    error = "the text art has no pixels";
    return nullptr;
  }
  const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  auto tex = std::make_shared<Texture2D>(w, h, Color::clear());
  std::vector<uint8_t>& px = tex->mutablePixels();
  for (int k = 0; k < h; ++k) {
    if (static_cast<int>(rows[k].size()) != w) {
      error = "row " + std::to_string(k + 1) + " has " + std::to_string(rows[k].size()) + " characters, row 1 has " +
              std::to_string(w);
      return nullptr;
    }
    // Text rows run from the top but texture rows are stored from the bottom, so the order is
    // flipped: in a picture three rows high, text row 0 goes to y = 2.
    const int y = h - 1 - k;
    for (int x = 0; x < w; ++x) {
      const char ch = rows[k][x];
      const Color* c = nullptr;
      // The search does not stop at a match, so if a key occurs twice the later entry wins. A
      // character without an entry is an error, blanks included.
      for (const auto& [key, value] : palette)
        if (key == ch) c = &value;
      if (!c) {
        error = std::string("row ") + std::to_string(k + 1) + " column " + std::to_string(x + 1) + ": '" + ch +
                "' is not in the palette";
        return nullptr;
      }
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = Byte(c->r), p[1] = Byte(c->g), p[2] = Byte(c->b), p[3] = Byte(c->a);
    }
  }
  tex->Apply();
  return tex;
}

std::optional<MapSource> MapSource::Read(const std::string& path, std::string& error) {
  auto fail = [&](const std::string& what) {
    error = path + ": " + what;
    return std::nullopt;
  };
  // ReadJson fills the error itself, so this path returns directly instead of going through fail,
  // which would overwrite that message.
  auto json = Content::ReadJson(path, error);
  if (!json) return std::nullopt;
  const nlohmann::json& j = *json;
  if (!j.is_object()) return fail("a map source must be a JSON object");

  MapSource src;
  auto name = j.find("nameCountry");
  if (name == j.end() || !name->is_string()) return fail("\"nameCountry\" must be a text");
  src.nameCountry = name->get<std::string>();

  // When a source has both "picture" and "rows", the picture is used and the rows are not looked
  // at.
  if (j.contains("picture")) {
    if (!j["picture"].is_string() || !PlainFileName(j["picture"].get<std::string>()))
      return fail("\"picture\" must be the name of a PNG file beside the source");
    const std::string picturePath =
        (std::filesystem::path(path).parent_path() / j["picture"].get<std::string>()).string();
    std::string loadError;
    src.picture = Texture2D::Load(picturePath, loadError);
    if (!src.picture) return fail("cannot read the picture: " + loadError);
  } else if (j.contains("rows")) {
    std::vector<std::string> rows;
    if (!j["rows"].is_array()) return fail("\"rows\" must be a list of texts");
    for (const auto& r : j["rows"]) {
      if (!r.is_string()) return fail("\"rows\" must be a list of texts");
      rows.push_back(r.get<std::string>());
    }
    auto pal = j.find("palette");
    if (pal == j.end() || !pal->is_object()) return fail("text art needs a \"palette\" object");
    std::vector<std::pair<char, Color>> palette;
    // Keys are measured in bytes, so a character outside ASCII, which takes several bytes in
    // UTF-8, is refused. This matches FromTextArt, which compares one char at a time.
    for (auto it = pal->begin(); it != pal->end(); ++it) {
      Color c;
      if (it.key().size() != 1 || !it->is_string() || !ParseColor(it->get<std::string>(), c))
        return fail("palette entry \"" + it.key() + "\" must map one character to a colour name or #rrggbb");
      palette.emplace_back(it.key()[0], c);
    }
    std::string artError;
    src.picture = FromTextArt(rows, palette, artError);
    if (!src.picture) return fail(artError);
  } else {
    return fail("a map source needs \"picture\" or \"rows\"");
  }

  // Explicit stands take precedence: the count is then their number and any "players" value is
  // ignored. Three stands give players = 3 whatever "players" says.
  if (j.contains("listPlayer")) {
    std::string standError;
    if (!MapJson::ReadStands(j, "listPlayer", src.listPlayer, standError)) return fail(standError);
    if (src.listPlayer.size() < 2 || src.listPlayer.size() > 4) return fail("\"listPlayer\" needs 2 to 4 stands");
    src.players = static_cast<int>(src.listPlayer.size());
  } else {
    auto players = j.find("players");
    if (players == j.end() || !SourceJson::ReadIntIn(*players, 2, 4, src.players))
      return fail("\"players\" must be 2, 3 or 4 (or give \"listPlayer\")");
  }

  if (j.contains("turned")) {
    if (!j["turned"].is_boolean()) return fail("\"turned\" must be true or false");
    src.turned = j["turned"].get<bool>();
  }
  if (j.contains("boardLine")) {
    Color c;
    if (!j["boardLine"].is_string() || !ParseColor(j["boardLine"].get<std::string>(), c))
      return fail("\"boardLine\" must be a colour such as \"#808080\"");
    // Only the three colour channels are kept, so an alpha given in the source has no effect here.
    src.boardLine = BitmapEditor::Rgb{Byte(c.r), Byte(c.g), Byte(c.b)};
  }
  if (j.contains("offsetCamera")) {
    const auto& cam = j["offsetCamera"];
    CountryBitMap::OffsetCamera o;
    if (!cam.is_object() || !cam.contains("localPosition") || !cam.contains("localEulerAngles") ||
        !MapJson::ReadVector(cam["localPosition"], o.localPosition) ||
        !MapJson::ReadVector(cam["localEulerAngles"], o.localEulerAngles))
      return fail("\"offsetCamera\" needs \"localPosition\" and \"localEulerAngles\", each [x, y, z]");
    src.offsetCamera = o;
  }
  return src;
}
