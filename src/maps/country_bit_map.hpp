#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

/// A board made from a pixel picture: cells with height codes, walls, picture colours, the
/// camera offset that frames it and the stands of its cannons. Written by the map compiler,
/// read by the board builder.
class CountryBitMap {
 public:
  /// Local pose of the node that carries the camera rig while this map is played.
  struct OffsetCamera {
    Vector3 localPosition{0.0f};
    /// Degrees, applied z, then x, then y.
    Vector3 localEulerAngles{0.0f};
  };

  /// Where a cannon stands: player k of the map becomes the player with ID k.
  struct PlayerStand {
    Vector3 position{0.0f};
    /// Facing around world up, in degrees (0 faces +z, 90 faces +x).
    float yaw = 0.0f;
  };

  /// Height codes carried in a cell position's y.
  static constexpr float kCodeBoardLine = 10.0f;
  static constexpr float kCodePicture = 100.0f;
  static constexpr float kCodeOrdinary = 500.0f;
  static constexpr float kCodeOwner0 = 1000.0f;
  static constexpr float kCodeOwner1 = 2000.0f;
  static constexpr float kCodeOwner2 = 3000.0f;
  static constexpr float kCodeOwner3 = 4000.0f;
  /// Most cells a board may have: the cube pool is made this large before play, so a bigger
  /// board would stall the first frames of its level growing it (a 256 x 256 picture makes 65,536).
  static constexpr int kMaxCells = 1600;

  std::string nameCountry;
  std::vector<bool> listIsPixelCube;
  std::vector<Color> listColor;
  std::vector<Vector3> listCube;
  std::vector<Vector3> listWall;
  OffsetCamera offsetCamera;
  std::vector<PlayerStand> listPlayer;

  /// File the record was read from (empty for one built in memory); used in messages.
  std::string sourceFile;

  nlohmann::json ToJson() const;
  /// Reads a record written by ToJson. On bad data returns false and sets error to what is
  /// wrong (the caller adds the file name); the record is then left unspecified.
  bool FromJson(const nlohmann::json& j, std::string& error);
  /// What the board builder needs to use the record: cells, 2 to 4 stands, and the picture
  /// lists either empty or one entry per cell. Empty string when usable.
  std::string Validate() const;
};
