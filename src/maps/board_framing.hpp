#pragma once
#include <vector>

#include "maps/country_bit_map.hpp"

/// Default cannon stands and camera offset for a board, used by the map compiler when a
/// source does not give its own. The offset is the whole camera pose: it assumes the camera
/// sits at the rig's origin while playing (an identity play pose).
class BoardFraming {
 public:
  /// Camera tilt below the horizon, degrees.
  static constexpr float kPitch = 60.0f;
  /// Vertical field of view, degrees, and width / height of the portrait screen it is framed for.
  static constexpr float kFieldOfView = 60.0f;
  static constexpr float kAspect = 9.0f / 16.0f;
  /// Share of the view's width the board and cannons may fill, leaving room at the sides.
  static constexpr float kFill = 0.88f;
  /// Share of the screen's height at its top that the level bar, share bar and timer cover,
  /// and at its bottom that the banner covers (with a little room above it).
  static constexpr float kTopBars = 0.2f;
  static constexpr float kBottomBanner = 0.07f;
  /// Distance of a stand from the outermost cell centres, in cells.
  static constexpr float kStandMargin = 2.5f;
  /// Least distance between two stands on one edge, units at cannon scale 1: two cannon rings
  /// and the names above them side by side with room between.
  static constexpr float kStandSpacing = 7.0f;
  /// Half width of the rings a cannon stands on, units at cannon scale 1.
  static constexpr float kCannonFootprint = 2.2f;
  /// The play pose lifts the camera this far along its own up from the framed pose, leaving
  /// the top bars room; the framing allows for it.
  static constexpr float kPlayRaise = 2.0f;

  /// Stands around the board as seen by a camera turned by yaw degrees, player 0 nearest the
  /// camera: two face each other across the board; three stand near centre, left and right;
  /// four stand two on the near edge (0 left, 3 right) and two on the far one (1 left, 2
  /// right), each in front of its half of that edge at the point splitting its columns
  /// evenly, but never nearer each other than kStandSpacing at cannonScale. Each stand keeps
  /// margin from its own edge; the stands average to the point the start owners are dealt
  /// around, and each faces that point.
  static std::vector<CountryBitMap::PlayerStand> DefaultStands(const std::vector<Vector3>& cells, int players,
                                                               float yaw, float margin = kStandMargin,
                                                               float cannonScale = 1.0f);
  /// Size of the cannons on a pixel-hidden board framed by offset: they grow with the camera's
  /// height (the board builder's rule), and their stands step back with them.
  static float PixelHiddenCannonScale(const CountryBitMap::OffsetCamera& offset) {
    return offset.localPosition.y / 100.0f + 1.0f;
  }
  /// How far behind its stand a cannon's figure stands, and the figure's height and half width
  /// (units at cannon scale 1).
  static constexpr float kFigureBehind = 3.0f;
  static constexpr float kFigureHeight = 3.2f;
  static constexpr float kFigureHalfWidth = 0.7f;
  /// The closest camera pose, pitched kPitch and turned by yaw, whose view from kPlayRaise
  /// above it, below the top bars and above the banner, holds every cell, wall and cannon with
  /// its rings, figure and name; cannonScale sizes cannons, figures and names.
  static CountryBitMap::OffsetCamera FrameCamera(const CountryBitMap& map, float yaw, float cannonScale = 1.0f);
  /// A threshold halfway between two of the values that leaves as many values below it as
  /// above it, as near as the values allow.
  static float EvenSplit(std::vector<float> values);
  /// Yaw (degrees in [0, 360)) that looks along the flat direction d.
  static float YawOf(const Vector3& d);
};
