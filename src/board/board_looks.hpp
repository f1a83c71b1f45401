#pragma once
#include <memory>
#include <vector>

#include "platform/core/animation_curve.hpp"

class Material;
class Mesh;
class Texture2D;

/// The looks every board piece shares: one material per role, made once per scene.
struct BoardLooks {
  std::vector<std::shared_ptr<Material>> m_Cube;         // per player ID
  std::vector<std::shared_ptr<Material>> m_CubeOutline;  // normal, end of level, board line
  std::shared_ptr<Material> m_pixel, m_nopixel, m_wall, m_wave, m_marker;
  std::shared_ptr<Mesh> cubeMesh, cubeSkinMesh;
  /// Face-skin materials [player][tile] (the design's cubeFace).
  std::vector<std::vector<std::shared_ptr<Material>>> faceMaterials;
  /// Tile textures [face - 1][player][tile]: the design's cubeFace1 .. cubeFace13 are faceTiles[0] .. [12].
  std::vector<std::vector<std::vector<std::shared_ptr<Texture2D>>>> faceTiles;
  /// The pixel cubes' wave: up and back down over one second.
  AnimationCurve waveCurve;
};
