#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/creation_serial.hpp"
#include "platform/core/math.hpp"

/// Axis-aligned box by centre and half size.
struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
};

/// Triangles with normals and texture coordinates, in the game's left-handed frame. Front faces
/// wind clockwise seen from outside, as the original engine's meshes do (cross(b - a, c - a)
/// points into the surface). The renderer uploads a mesh on first use and after MarkChanged.
class Mesh {
 public:
  enum class Primitive : uint8_t { Cube, RoundedCube, Sphere, Cylinder, Plane, Quad, Disc, Ring };

  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  /// Three vertex indices per triangle.
  std::vector<uint32_t> triangles;

  /// A cheaper mesh of the same shape and size that the renderer's cheap tier draws instead
  /// (the built-in rounded cube has a chamfered one); none draws this mesh in every tier.
  std::shared_ptr<Mesh> lowDetail;

  /// Box around the vertices (RecalculateBounds refreshes it).
  Bounds bounds;
  void RecalculateBounds();
  /// Smooth normals from the triangles' areas.
  void RecalculateNormals();
  /// Empties every list, keeping their memory for a rebuild.
  void Clear();
  /// Marks the lists changed so the renderer uploads them again.
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  /// Made-order number: the renderer groups its draws by it, the same way in every run.
  uint64_t serial() const { return serial_.value(); }

  /// A shared built-in mesh (never edit it; copy it first). Sizes follow the original engine:
  /// unit cube, rounded cube and sphere of diameter 1, cylinder of diameter 1 and height 2,
  /// plane 10 x 10 facing +y, quad 1 x 1 facing -z, disc of diameter 1 and ring (outer
  /// diameter 1, inner 0.7) facing +y.
  static const std::shared_ptr<Mesh>& BuiltIn(Primitive primitive);

  static std::shared_ptr<Mesh> CreateCube();
  /// Unit cube with its edges and corners cut flat by chamfer (0..0.5): 44 triangles that read
  /// like the rounded cube at a fraction of its cost.
  static std::shared_ptr<Mesh> CreateChamferedCube(float chamfer = 0.12f);
  /// Unit cube with edges rounded by radius (0..0.5) over segments steps.
  static std::shared_ptr<Mesh> CreateRoundedCube(float radius = 0.12f, int segments = 2);
  static std::shared_ptr<Mesh> CreateSphere(int longitude = 16, int latitude = 10);
  static std::shared_ptr<Mesh> CreateCylinder(int sides = 24);
  static std::shared_ptr<Mesh> CreatePlane(int cells = 10);
  static std::shared_ptr<Mesh> CreateQuad();
  static std::shared_ptr<Mesh> CreateDisc(int sides = 32);
  static std::shared_ptr<Mesh> CreateRing(float innerRadius = 0.35f, int sides = 48);

  /// Rebuilds this mesh in place as a tube of the radius along the points (fewer than two
  /// points give an empty mesh). Memory is reused, so a tube redrawn every frame allocates
  /// nothing once it has reached its size.
  void SetTube(const Vector3* points, int count, float radius, int sides = 12);

 private:
  uint64_t version_ = 1;
  CreationSerial serial_;
};
