#pragma once
#include <optional>
#include <string>

#include "modes/challenge/level_data.hpp"

/// An authored challenge picture: a front view drawn as text art, pushed back into a standing
/// figure of cubes. Each colour of the palette may stand deeper than the rest, which gives the
/// figure its relief (a nose that sticks out, a trunk thinner than the crown).
///
/// Source file, JSON:
///   "name": text, for messages.
///   "scale": size of one cube (default 0.5).
///   "depth": cubes deep for colours that name no depth of their own (default 3).
///   "palette": each character maps to "#rrggbb" or {"colour": "#rrggbb", "depth": n}; ' ' and '.'
///   are empty unless the palette says otherwise.
///   "rows": the front view, top row first.
/// The figure stands on y = 0, centred on x and z.
class ChallengeSource {
 public:
  /// The most cubes one picture may have: beyond this a collapse costs too much to stay smooth.
  static constexpr size_t kMaxCubes = 4000;
  static constexpr int kMaxDepth = 16;

  /// Builds the picture record from source text; nullopt with error set when the source is unusable.
  static std::optional<LevelData> Compile(const std::string& text, std::string& error);
};
