#pragma once
#include <memory>
#include <string>

class Texture2D;

/// An authored pixel-art picture, in the text-art form of the map sources.
///
/// Source file, JSON:
///   "name": text, for messages.
///   "palette": each character to a colour name of the map sources, "#rrggbb", or "none"
///   (no cell); '.' is no cell unless the palette says otherwise.
///   "rows": the picture, top row first; every row as long as the first.
/// A picture is 8 to 24 pixels on each side and has at least one cell.
class PixelArtSource {
 public:
  static constexpr int kMinSide = 8;
  static constexpr int kMaxSide = 24;

  /// The picture of a source text; nullptr with error set when the source is unusable.
  static std::shared_ptr<Texture2D> Compile(const std::string& text, std::string& error);
};
