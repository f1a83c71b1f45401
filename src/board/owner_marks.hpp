#pragma once
#include <memory>

#include "platform/core/math.hpp"

class Texture2D;

/// What tells the four owners apart when colours do not (the colour-blind setting): a mark per
/// owner, 0 a dot, 1 a triangle, 2 a cross, 3 a hollow square, shapes that stay apart even as a
/// blur of a few pixels; and a palette whose four colours stay apart under the common red-green
/// colour-vision deficiencies, each still in its own colour's family (yellow, blue, red, green).
class OwnerMarks {
 public:
  static constexpr int kOwners = 4;
  /// Pixels along a side of a mark's picture.
  static constexpr int kSize = 32;
  /// How dark a mark is drawn: it multiplies the owner's colour.
  static constexpr float kInk = 0.28f;

  /// Whether the owner's mark covers the point (x, y), each -1..1 across the picture with y up
  /// (the pictures smooth the edges by sampling it).
  static bool Covers(int owner, float x, float y);
  /// White with the owner's mark in dark grey, so a material's colour turns it into a dark
  /// mark on that colour; opaque.
  static std::shared_ptr<Texture2D> Picture(int owner);
  /// Darkens the owner's mark into a picture of any size, centred over the whole of it.
  static void Stamp(Texture2D& picture, int owner);
  /// The mark alone on a clear ground, in the colour given (for the share bar).
  static std::shared_ptr<Texture2D> Stencil(int owner, const Color& ink);
  /// The colour-blind palette.
  static Color SafeColour(int owner);
};
