#include "platform/render/cheap_meshes.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The width of the cheap tier's stand-in for a unit rounded cube (see seamCube).
constexpr float kSeamCubeWidth = 0.9f;
constexpr float kSmallSpherePixels = 6.0f;
constexpr float kTinySpherePixels = 3.0f;

// The faces of a box mesh whose outward normals point to the camera's side of each axis (bit i
// of side set: the + side of axis i). A face on the far side of an axis from the camera faces
// away from it whatever the projection, so leaving it out changes no pixel.
std::shared_ptr<Mesh> FacesTowards(const Mesh& box, int side) {
  auto out = std::make_shared<Mesh>();
  out->name = box.name + " facing " + std::to_string(side);
  std::vector<int> remap(box.vertices.size(), -1);
  auto keeps = [&](uint32_t v) {
    const Vector3& n = box.normals[v];
    for (int axis = 0; axis < 3; ++axis)
      if (std::abs(n[axis]) > 0.5f && (n[axis] > 0.0f) != ((side >> axis & 1) != 0)) return false;
    return true;
  };
  for (size_t t = 0; t + 2 < box.triangles.size(); t += 3) {
    if (!keeps(box.triangles[t]) || !keeps(box.triangles[t + 1]) || !keeps(box.triangles[t + 2])) continue;
    for (size_t k = t; k < t + 3; ++k) {
      const uint32_t v = box.triangles[k];
      if (remap[v] < 0) {
        remap[v] = static_cast<int>(out->vertices.size());
        out->vertices.push_back(box.vertices[v]);
        out->normals.push_back(box.normals[v]);
        out->uv.push_back(box.uv[v]);
      }
      out->triangles.push_back(static_cast<uint32_t>(remap[v]));
    }
  }
  out->RecalculateBounds();
  return out;
}

// The mesh with the vertices that share a place and a normal made one (a sphere's poles and its
// seam), each keeping the first one's uv: a software rasteriser shades each distinct vertex of
// an instance once, so a 15-vertex octahedron costs as much as two of 6. Only for spheres a few
// pixels across, where a texture cannot show where its seam went.
std::shared_ptr<Mesh> Welded(const Mesh& mesh) {
  auto out = std::make_shared<Mesh>();
  out->name = mesh.name + " welded";
  constexpr float kSame = 1e-5f;
  auto close = [](const Vector3& a, const Vector3& b) {
    return std::abs(a.x - b.x) < kSame && std::abs(a.y - b.y) < kSame && std::abs(a.z - b.z) < kSame;
  };
  auto same = [&](size_t w, size_t v) {
    return close(out->vertices[w], mesh.vertices[v]) && close(out->normals[w], mesh.normals[v]);
  };
  std::vector<uint32_t> remap(mesh.vertices.size());
  for (size_t v = 0; v < mesh.vertices.size(); ++v) {
    size_t w = 0;
    while (w < out->vertices.size() && !same(w, v)) ++w;
    if (w == out->vertices.size()) {
      out->vertices.push_back(mesh.vertices[v]);
      out->normals.push_back(mesh.normals[v]);
      out->uv.push_back(mesh.uv[v]);
    }
    remap[v] = static_cast<uint32_t>(w);
  }
  for (uint32_t index : mesh.triangles) out->triangles.push_back(remap[index]);
  out->RecalculateBounds();
  return out;
}

// Which side of each of a box's own axes the camera is on, as FacesTowards takes it: the signs
// of the camera's position in the box's frame, read off the inverse's rows (cofactors over the
// determinant), so rotated, scaled and sheared boxes alike get their faces right.
int SideOfCamera(const Matrix4x4& model, const Vector3& camPos) {
  const Vector3 m0(model[0]), m1(model[1]), m2(model[2]);
  const Vector3 d = camPos - Vector3(model[3]);
  const float det = glm::dot(m0, glm::cross(m1, m2));
  const float local[3] = {glm::dot(d, glm::cross(m1, m2)) * det, glm::dot(d, glm::cross(m2, m0)) * det,
                          glm::dot(d, glm::cross(m0, m1)) * det};
  return (local[0] > 0.0f ? 1 : 0) | (local[1] > 0.0f ? 2 : 0) | (local[2] > 0.0f ? 4 : 0);
}

}  // namespace

void CheapMeshes::Make() {
  roundedCube = Mesh::BuiltIn(Mesh::Primitive::RoundedCube).get();
  seamCube = Mesh::CreateCube();
  for (Vector3& v : seamCube->vertices) v.x *= kSeamCubeWidth, v.z *= kSeamCubeWidth;
  seamCube->RecalculateBounds();
  for (int side = 0; side < 8; ++side) seamCubeFacing[side] = FacesTowards(*seamCube, side);
  sphere = Mesh::BuiltIn(Mesh::Primitive::Sphere).get();
  smallSphere = Welded(*Mesh::CreateSphere(6, 4));
  tinySphere = Welded(*Mesh::CreateSphere(4, 2));
}

const std::shared_ptr<Mesh>* CheapMeshes::StandInFor(const std::shared_ptr<Mesh>* mesh, const Matrix4x4& model,
                                                     const Vector3& camPos, float pixels) const {
  if (mesh->get() == roundedCube) mesh = &seamCubeFacing[SideOfCamera(model, camPos)];
  else if (mesh->get() == sphere && pixels < kTinySpherePixels) mesh = &tinySphere;
  else if (mesh->get() == sphere && pixels < kSmallSpherePixels) mesh = &smallSphere;
  else if ((*mesh)->lowDetail) mesh = &(*mesh)->lowDetail;
  return mesh;
}
