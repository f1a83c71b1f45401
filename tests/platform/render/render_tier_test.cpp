#include <gtest/gtest.h>

#include "platform/render/cheap_meshes.hpp"
#include "platform/render/render_tier.hpp"
#include "platform/scene/mesh.hpp"

TEST(RenderTierTest, SoftwareRenderersGetTheCheapTierUnlessATierIsForced) {
  struct Case {
    const char* driver;
    RenderTierRequest request;
    RenderTier tier;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", RenderTierRequest::Auto, RenderTier::Cheap},
      {"softpipe", RenderTierRequest::Auto, RenderTier::Cheap},
      {"Microsoft Basic Render Driver (Software Rasterizer)", RenderTierRequest::Auto, RenderTier::Cheap},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", RenderTierRequest::Auto, RenderTier::Full},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RenderTierRequest::Auto, RenderTier::Full},
      {"", RenderTierRequest::Auto, RenderTier::Full},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", RenderTierRequest::Full, RenderTier::Full},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", RenderTierRequest::Cheap, RenderTier::Cheap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    EXPECT_EQ(RenderTiers::Choose(c.request, c.driver), c.tier);
  }
  RenderTierRequest r = RenderTierRequest::Full;
  EXPECT_TRUE(RenderTiers::Parse("auto", r));
  EXPECT_EQ(r, RenderTierRequest::Auto);
  EXPECT_FALSE(RenderTiers::Parse("Cheap", r));
  EXPECT_EQ(r, RenderTierRequest::Auto);
}

// The cheap tier's cube must keep the rounded cube's size, stay closed and face outward.
TEST(RenderTierTest, TheRoundedCubesStandInIsAClosedUnitCubeOf44Triangles) {
  const auto& rounded = Mesh::BuiltIn(Mesh::Primitive::RoundedCube);
  ASSERT_TRUE(rounded->lowDetail);
  const Mesh& m = *rounded->lowDetail;
  EXPECT_EQ(m.triangles.size(), 44u * 3u);
  EXPECT_EQ(m.bounds.min(), Vector3(-0.5f));
  EXPECT_EQ(m.bounds.max(), Vector3(0.5f));
  // Outward faces: each triangle's normal (clockwise front faces) points away from the centre,
  // and the signed volume of the closed surface is the chamfered cube's.
  double volume = 0.0;
  for (size_t i = 0; i < m.triangles.size(); i += 3) {
    const Vector3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]], c = m.vertices[m.triangles[i + 2]];
    const Vector3 outward = -glm::cross(b - a, c - a);
    EXPECT_GT(glm::dot(outward, (a + b + c) / 3.0f), 0.0f) << "triangle " << i / 3;
    volume += glm::dot(a, glm::cross(c, b)) / 6.0;
  }
  // Each edge loses a prism of k * k / 2 across, each corner its k-cube but a k^3 / 6 tetrahedron.
  const double k = 0.12, cut = 12.0 * (k * k / 2.0) * (1.0 - 2.0 * k) + 8.0 * (5.0 * k * k * k / 6.0);
  EXPECT_NEAR(volume, 1.0 - cut, 1e-4);
}

// The distant spheres share the vertices that stand in one place (poles, seam), and draw the
// very triangles of the sphere they were cut from: same corners, same normals, same winding.
TEST(RenderTierTest, TheDistantSpheresShareTheirPolesAndSeamButKeepTheirTriangles) {
  CheapMeshes cheap;
  cheap.Make();
  struct Case {
    const Mesh& welded;
    int longitude, latitude;
    size_t vertices;
  };
  const Case cases[] = {{*cheap.tinySphere, 4, 2, 6}, {*cheap.smallSphere, 6, 4, 20}};
  for (const Case& c : cases) {
    const auto original = Mesh::CreateSphere(c.longitude, c.latitude);
    EXPECT_EQ(c.welded.vertices.size(), c.vertices) << c.longitude;
    EXPECT_EQ(c.welded.normals.size(), c.vertices);
    ASSERT_EQ(c.welded.triangles.size(), original->triangles.size());
    for (size_t i = 0; i < original->triangles.size(); ++i) {
      const uint32_t w = c.welded.triangles[i], o = original->triangles[i];
      ASSERT_LT(w, c.welded.vertices.size());
      EXPECT_LT(glm::length(c.welded.vertices[w] - original->vertices[o]), 1e-5f) << "corner " << i;
      EXPECT_LT(glm::length(c.welded.normals[w] - original->normals[o]), 1e-5f) << "corner " << i;
    }
    EXPECT_EQ(c.welded.bounds.min(), original->bounds.min());
    EXPECT_EQ(c.welded.bounds.max(), original->bounds.max());
  }
}
