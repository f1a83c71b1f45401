#pragma once
#include <memory>

#include "platform/core/math.hpp"
#include "platform/scene/mesh.hpp"

/// The lighter meshes the cheap tier draws in place of the game's: a plain cube with its seams
/// shaded for the rounded cube, cut to the faces that can face the camera, and spheres of few
/// triangles for spheres a few pixels across. The full tier uses none of them.
struct CheapMeshes {
  // The cheap tier draws the rounded cube as a plain one of its own (a quarter of the chamfered
  // stand-in's triangles, and none of its thin ones), a little narrower, so that neighbours
  // keep a groove between them where the board's dark rims show as the rounded edges let
  // them; the fragment shader darkens the faces towards their edges.
  const Mesh* roundedCube = nullptr;
  std::shared_ptr<Mesh> seamCube;
  // The same cube with only the three faces that can face a camera on one side of each of its
  // axes (bit i set: the camera is on the + side of axis i): the others would only be culled
  // after their vertices had been lit, half of a board's vertex work on a software rasteriser.
  std::shared_ptr<Mesh> seamCubeFacing[8];
  // And spheres a few pixels across (shots seen from afar) with few triangles: under
  // kSmallSpherePixels of radius 36, under kTinySpherePixels 8, which still read as round.
  const Mesh* sphere = nullptr;
  std::shared_ptr<Mesh> smallSphere, tinySphere;

  /// Makes the stand-ins (no GL: they are uploaded when first drawn).
  void Make();
  bool IsSeamCube(const Mesh* m) const {
    for (const auto& f : seamCubeFacing)
      if (m == f.get()) return true;
    return m == seamCube.get();
  }
  /// What to draw for mesh at model, pixels being a sphere's radius on screen: a stand-in, the
  /// mesh's own low-detail one, or the mesh itself. The pointer stays valid while this lives.
  const std::shared_ptr<Mesh>* StandInFor(const std::shared_ptr<Mesh>* mesh, const Matrix4x4& model,
                                          const Vector3& camPos, float pixels) const;
};
