#pragma once
#include "platform/core/math.hpp"

/// How colours look to readers with the common colour-vision deficiencies, for checking that
/// colours meant to be told apart stay apart. The simulation is the standard linear model of
/// full dichromacy (Machado, Oliveira and Fernandes, 2009), applied to linear light.
class ColourVision {
 public:
  enum class Kind { Normal, Deuteranopia, Protanopia, Tritanopia };
  static constexpr Kind kKinds[] = {Kind::Normal, Kind::Deuteranopia, Kind::Protanopia, Kind::Tritanopia};
  static const char* Name(Kind kind);

  /// The sRGB colour (0..1 per channel) as seen with the deficiency; alpha kept.
  static Color Simulate(const Color& colour, Kind kind);
  /// Perceived difference of two sRGB colours: the CIE 1976 distance in L*a*b* (D65). About 2
  /// is just noticeable; colours meant to be told apart at a glance want 20 or more.
  static float Difference(const Color& a, const Color& b);
};
