#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "platform/scene/mesh.hpp"

namespace {

// Front faces wind clockwise seen from outside: cross(b - a, c - a) points into the surface,
// against the vertex normals. A mesh that breaks this is drawn inside out.
void ExpectOutwardWinding(const Mesh& m) {
  ASSERT_EQ(m.triangles.size() % 3, 0u);
  ASSERT_EQ(m.normals.size(), m.vertices.size());
  int wrong = 0;
  for (size_t i = 0; i < m.triangles.size(); i += 3) {
    uint32_t a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
    ASSERT_LT(std::max({a, b, c}), m.vertices.size());
    Vector3 cr = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (glm::length(cr) < 1e-9f) continue;
    Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
    if (glm::dot(cr, n) >= 0.0f) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << m.name;
}

TEST(MeshTest, BuiltInMeshesFaceOutwardAndHaveTheirSizes) {
  struct Case {
    Mesh::Primitive p;
    Vector3 extents;
  };
  const Case cases[] = {
      {Mesh::Primitive::Cube, {0.5f, 0.5f, 0.5f}},     {Mesh::Primitive::RoundedCube, {0.5f, 0.5f, 0.5f}},
      {Mesh::Primitive::Sphere, {0.5f, 0.5f, 0.5f}},   {Mesh::Primitive::Cylinder, {0.5f, 1.0f, 0.5f}},
      {Mesh::Primitive::Plane, {5.0f, 0.0f, 5.0f}},    {Mesh::Primitive::Quad, {0.5f, 0.5f, 0.0f}},
      {Mesh::Primitive::Disc, {0.5f, 0.0f, 0.5f}},     {Mesh::Primitive::Ring, {0.5f, 0.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    const Mesh& m = *Mesh::BuiltIn(c.p);
    SCOPED_TRACE(m.name);
    ExpectOutwardWinding(m);
    EXPECT_NEAR(m.bounds.extents.x, c.extents.x, 1e-4f);
    EXPECT_NEAR(m.bounds.extents.y, c.extents.y, 1e-4f);
    EXPECT_NEAR(m.bounds.extents.z, c.extents.z, 1e-4f);
    EXPECT_NEAR(glm::length(m.bounds.center), 0.0f, 1e-4f);
  }
  // The quad is seen from -z, the plane from above, as the original engine's.
  EXPECT_EQ(Mesh::BuiltIn(Mesh::Primitive::Quad)->normals[0], Vector3(0, 0, -1));
  EXPECT_EQ(Mesh::BuiltIn(Mesh::Primitive::Plane)->normals[0], Vector3(0, 1, 0));
}

TEST(MeshTest, ClosedMeshesHaveNoOpenEdges) {
  // Every edge of a closed surface is shared by two triangles once positions are welded.
  for (auto p : {Mesh::Primitive::Cube, Mesh::Primitive::RoundedCube, Mesh::Primitive::Cylinder}) {
    const Mesh& m = *Mesh::BuiltIn(p);
    SCOPED_TRACE(m.name);
    auto key = [&](uint32_t i) {
      Vector3 v = m.vertices[i] * 1e4f;
      return std::make_tuple(std::lround(v.x), std::lround(v.y), std::lround(v.z));
    };
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (size_t i = 0; i < m.triangles.size(); i += 3)
      for (int e = 0; e < 3; ++e) {
        auto a = key(m.triangles[i + e]), b = key(m.triangles[i + (e + 1) % 3]);
        if (a == b) continue;
        edges[std::minmax(a, b)] += 1;
      }
    int open = 0;
    for (auto& [edge, count] : edges) open += count % 2;
    EXPECT_EQ(open, 0);
  }
}

TEST(MeshTest, TubeFollowsThePointsAndReusesItsMemory) {
  Mesh tube;
  const Vector3 arc[] = {{0, 0, 0}, {0, 1, 2}, {0, 1.5f, 4}, {0, 1, 6}, {0, 0, 8}};
  tube.SetTube(arc, 5, 0.2f, 8);
  ExpectOutwardWinding(tube);
  EXPECT_EQ(tube.vertices.size(), 5u * 9u);
  EXPECT_EQ(tube.triangles.size(), 4u * 8u * 6u);
  // Every ring lies at the radius around its point.
  for (int k = 0; k < 5; ++k)
    for (int s = 0; s < 9; ++s) EXPECT_NEAR(glm::length(tube.vertices[k * 9 + s] - arc[k]), 0.2f, 1e-4f);
  EXPECT_NEAR(tube.bounds.max().z, 8.0f, 0.21f);
  uint64_t v = tube.version();
  const Vector3* before = tube.vertices.data();
  tube.SetTube(arc, 4, 0.2f, 8);
  EXPECT_EQ(tube.vertices.data(), before);
  EXPECT_GT(tube.version(), v);
  tube.SetTube(arc, 1, 0.2f, 8);
  EXPECT_TRUE(tube.triangles.empty());
}

}  // namespace
