/*
 * Builds the geometry for simple shapes and for tubes that follow a line. Each builder appends
 * vertices with matching normals and texture coordinates, then joins them by index through one
 * helper that settles the winding from an outward normal, so builders need not care in which order
 * they pass corners. The Create functions end by naming the mesh and computing its bounds; the
 * tube builder instead refills an existing mesh and raises its version. Counts and radii that
 * would break a shape are clamped first, and one shared set of meshes is built on first request.
 */
#include "platform/scene/mesh.hpp"

#include <array>
#include <cmath>

namespace {
// Appends a triangle whose front faces the outward normal n, whichever way a, b, c came.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, const Vector3& n) {
  // The cross product must point against n for a front face. With a = (0,0,0), b = (1,0,0), c =
  // (0,1,0) it is (0,0,1): for n = (0,0,-1) the order stays, for n = (0,0,1) b and c are swapped.
  // A triangle without area gives zero and keeps its order.
  Vector3 cr = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
  if (glm::dot(cr, n) > 0.0f) std::swap(b, c);
  m.triangles.insert(m.triangles.end(), {a, b, c});
}

// The corners must go round the outline in either direction, because the quad is split along the
// diagonal a-c. Each half is wound on its own, so n has to lie on the outer side of both.
void AddQuadFacing(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d, const Vector3& n) {
  AddTriangle(m, a, b, c, n);
  AddTriangle(m, a, c, d, n);
}

// Pushing to all three lists together keeps them parallel: one index addresses a vertex, its
// normal and its texture coordinate.
uint32_t AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& t) {
  m.vertices.push_back(p);
  m.normals.push_back(n);
  m.uv.push_back(t);
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Bounds are computed from the vertices present now, so this has to be the last step of a builder.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
  m->name = name;
  m->RecalculateBounds();
  return m;
}

// The six faces of a box: outward normal and the two in-face axes (u, v) so that u x v
// is the normal in the left-handed sense used for texture orientation.
struct Face {
  Vector3 n, u, v;
};
// Computed by components, u x v is -n in every row, so corners taken in the order -u-v, +u-v,
// +u+v, -u+v already wind clockwise.
constexpr std::array<Face, 6> kFaces{{
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (seen from -z)
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
}};
}  // namespace

void Mesh::RecalculateBounds() {
  // Without vertices there is no first element to start from, so the box becomes zero-sized at the
  // origin.
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const Vector3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // Midpoint and half the span: x running from -1 to 3 gives centre 1 and extent 2.
  bounds.center = (lo + hi) * 0.5f;
  bounds.extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateNormals() {
  // Starts from zero because each triangle adds its share. Vertices that share a position but not
  // an index are not merged, so hard edges and texture seams stay split.
  normals.assign(vertices.size(), Vector3(0.0f));
  // Testing i + 2 against the size skips an incomplete last triangle and avoids the unsigned wrap
  // that size() - 2 would give on an empty list.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // Clockwise front faces: the outward normal is the negated cross product.
    Vector3 n = -glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // The sum is left unnormalised on purpose: the cross product is twice the triangle's area
    // long, so large triangles weigh more.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = Vec3::Normalized(n);
}

// The name, lowDetail and the version stay as they are; a caller that refills the lists has to
// call MarkChanged itself.
void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  triangles.clear();
  bounds = {};
}

std::shared_ptr<Mesh> Mesh::CreateCube() {
  auto m = std::make_shared<Mesh>();
  // Each face gets four vertices of its own, 24 in all, because a corner shared by three faces
  // would need three different normals.
  for (const Face& f : kFaces) {
    Vector3 c = f.n * 0.5f;
    uint32_t a = AddVertex(*m, c - f.u * 0.5f - f.v * 0.5f, f.n, {0, 0});
    uint32_t b = AddVertex(*m, c + f.u * 0.5f - f.v * 0.5f, f.n, {1, 0});
    uint32_t cc = AddVertex(*m, c + f.u * 0.5f + f.v * 0.5f, f.n, {1, 1});
    uint32_t d = AddVertex(*m, c - f.u * 0.5f + f.v * 0.5f, f.n, {0, 1});
    AddQuadFacing(*m, a, b, cc, d, f.n);
  }
  return Finish(m, "Cube");
}

std::shared_ptr<Mesh> Mesh::CreateChamferedCube(float chamfer) {
  chamfer = Mathf::Clamp(chamfer, 0.0f, 0.5f);
  if (chamfer <= 0.0f) return CreateCube();
  // The flat part of each face reaches from -in to in: a chamfer of 0.12 gives 0.38. At 0.5 it is
  // 0, the faces and strips shrink to no area and the corner triangles form an octahedron.
  const float h = 0.5f, in = h - chamfer;
  auto m = std::make_shared<Mesh>();
  // Flat faces, inset by the chamfer.
  for (const Face& f : kFaces) {
    Vector3 c = f.n * h;
    uint32_t a = AddVertex(*m, c - f.u * in - f.v * in, f.n, {0, 0});
    uint32_t b = AddVertex(*m, c + f.u * in - f.v * in, f.n, {1, 0});
    uint32_t cc = AddVertex(*m, c + f.u * in + f.v * in, f.n, {1, 1});
    uint32_t d = AddVertex(*m, c - f.u * in + f.v * in, f.n, {0, 1});
    AddQuadFacing(*m, a, b, cc, d, f.n);
  }
  // A 45-degree strip along each of the twelve edges: the edge's two axes at (+-h, +-in) and
  // (+-in, +-h), running along the third axis between -in and in.
  for (int along = 0; along < 3; ++along) {
    // The two axes across the edge: along = 0 gives p = 1 and q = 2, along = 1 gives p = 2 and q =
    // 0. The four sign pairs below then pick the four parallel edges.
    const int p = (along + 1) % 3, q = (along + 2) % 3;
    for (int sp = -1; sp <= 1; sp += 2)
      for (int sq = -1; sq <= 1; sq += 2) {
        Vector3 n(0.0f);
        n[p] = static_cast<float>(sp);
        n[q] = static_cast<float>(sq);
        n = glm::normalize(n);
        Vector3 e0(0.0f), e1(0.0f);
        // These points meet the inset corners of the two neighbouring faces. For along = 0, both
        // signs positive and chamfer 0.12, e0 is (0, 0.5, 0.38) and e1 is (0, 0.38, 0.5), before
        // the first component is set to -in or in.
        e0[p] = sp * h, e0[q] = sq * in;
        e1[p] = sp * in, e1[q] = sq * h;
        Vector3 lo = e0, hi = e0, lo1 = e1, hi1 = e1;
        lo[along] = lo1[along] = -in;
        hi[along] = hi1[along] = in;
        uint32_t a = AddVertex(*m, lo, n, {0, 0}), b = AddVertex(*m, hi, n, {1, 0});
        uint32_t c = AddVertex(*m, hi1, n, {1, 1}), d = AddVertex(*m, lo1, n, {0, 1});
        AddQuadFacing(*m, a, b, c, d, n);
      }
  }
  // A triangle at each corner joining the three strips.
  for (int sx = -1; sx <= 1; sx += 2)
    for (int sy = -1; sy <= 1; sy += 2)
      for (int sz = -1; sz <= 1; sz += 2) {
        // Multiplying by the signs mirrors one corner into all eight. An odd number of negative
        // signs reverses the winding, which AddTriangle puts right from n.
        const Vector3 s(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz));
        const Vector3 n = glm::normalize(s);
        uint32_t a = AddVertex(*m, Vector3(h, in, in) * s, n, {0, 0});
        uint32_t b = AddVertex(*m, Vector3(in, h, in) * s, n, {1, 0});
        uint32_t c = AddVertex(*m, Vector3(in, in, h) * s, n, {0, 1});
        AddTriangle(*m, a, b, c, n);
      }
  return Finish(m, "ChamferedCube");
}

std::shared_ptr<Mesh> Mesh::CreateRoundedCube(float radius, int segments) {
  radius = Mathf::Clamp(radius, 0.0f, 0.5f);
  if (radius <= 0.0f) return CreateCube();
  segments = std::max(1, segments);
  const float h = 0.5f, inner = h - radius;
  // Grid coordinates along one face axis: the rounded band at each end, flat between. Each
  // grid point is pushed out from the inner box, so the bands bend round the edges.
  std::vector<float> axis;
  // The cosine runs from 1 to 0, so the values climb from -0.5 to -inner, closer together near the
  // outer end.
  for (int i = 0; i <= segments; ++i)
    axis.push_back(-inner - radius * std::cos(static_cast<float>(i) / segments * Mathf::PI * 0.5f));
  for (int i = 0; i <= segments; ++i) {
    float v = inner + radius * std::sin(static_cast<float>(i) / segments * Mathf::PI * 0.5f);
    // At radius 0.5 inner is 0 and both bands meet there, so the repeated value is dropped.
    // Otherwise the step from -inner to inner is the flat middle. The defaults give 6 values,
    // hence 36 vertices and 50 triangles a face.
    if (v - axis.back() > 1e-5f) axis.push_back(v);
  }
  const int n = static_cast<int>(axis.size());
  auto m = std::make_shared<Mesh>();
  for (const Face& f : kFaces) {
    // Grid indices restart on each face, so they are offset by the vertices already stored.
    uint32_t base = static_cast<uint32_t>(m->vertices.size());
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < n; ++i) {
        Vector3 p = f.n * h + f.u * axis[i] + f.v * axis[j];
        // The component along f.n is 0.5 and gets clamped to inner, so p - core is at least radius
        // long and can be normalised. On the flat middle the point stays where it is. Along a
        // border two faces compute the same point and normal, so shading runs on smoothly.
        Vector3 core = glm::clamp(p, Vector3(-inner), Vector3(inner));
        Vector3 nrm = glm::normalize(p - core);
        AddVertex(*m, core + nrm * radius, nrm, {axis[i] + h, axis[j] + h});
      }
    }
    for (int j = 0; j + 1 < n; ++j)
      for (int i = 0; i + 1 < n; ++i) {
        uint32_t a = base + j * n + i, b = a + 1, c = a + n + 1, d = a + n;
        // A bent cell has no single normal, so the sum of its corner normals tells which side is
        // outside.
        AddQuadFacing(*m, a, b, c, d, m->normals[a] + m->normals[b] + m->normals[c] + m->normals[d]);
      }
  }
  return Finish(m, "RoundedCube");
}

std::shared_ptr<Mesh> Mesh::CreateSphere(int longitude, int latitude) {
  auto m = std::make_shared<Mesh>();
  longitude = std::max(3, longitude);
  latitude = std::max(2, latitude);
  for (int j = 0; j <= latitude; ++j) {
    float v = static_cast<float>(j) / latitude;
    float phi = v * Mathf::PI;
    // The last column repeats the first position with u = 1; sharing the vertices would squeeze
    // the whole texture backwards into the last strip.
    for (int i = 0; i <= longitude; ++i) {
      float u = static_cast<float>(i) / longitude;
      float th = u * 2.0f * Mathf::PI;
      // Rows start at the bottom pole, where phi = 0 gives (0,-1,0), and end at the top one.
      Vector3 n(std::sin(phi) * std::cos(th), -std::cos(phi), std::sin(phi) * std::sin(th));
      AddVertex(*m, n * 0.5f, n, {u, v});
    }
  }
  for (int j = 0; j < latitude; ++j) {
    for (int i = 0; i < longitude; ++i) {
      uint32_t a = j * (longitude + 1) + i, b = a + 1, c = a + longitude + 2, d = a + longitude + 1;
      Vector3 fn = m->normals[a] + m->normals[b] + m->normals[c] + m->normals[d];
      // In the bottom row a and b coincide at the pole, and in the top row c and d do, so the
      // triangle without area is left out there. That leaves longitude * (2 * latitude - 2)
      // triangles: 288 for 16 by 10.
      if (j > 0) AddTriangle(*m, a, b, c, fn);
      if (j + 1 < latitude) AddTriangle(*m, a, c, d, fn);
    }
  }
  return Finish(m, "Sphere");
}

std::shared_ptr<Mesh> Mesh::CreateCylinder(int sides) {
  auto m = std::make_shared<Mesh>();
  sides = std::max(3, sides);
  for (int i = 0; i <= sides; ++i) {
    float u = static_cast<float>(i) / sides, th = u * 2.0f * Mathf::PI;
    Vector3 n(std::cos(th), 0, std::sin(th));
    // Vertices come in pairs, bottom at 2i and top at 2i + 1, which the index sums below rely on.
    AddVertex(*m, n * 0.5f + Vector3(0, -1, 0), n, {u, 0});
    AddVertex(*m, n * 0.5f + Vector3(0, 1, 0), n, {u, 1});
  }
  for (int i = 0; i < sides; ++i) {
    uint32_t a = 2 * i, b = a + 2, c = a + 3, d = a + 1;
    AddQuadFacing(*m, a, b, c, d, m->normals[a] + m->normals[b]);
  }
  // The caps have rims of their own, because their normals point along y while the wall's point
  // outwards.
  for (float y : {1.0f, -1.0f}) {
    Vector3 n(0, y, 0);
    uint32_t center = AddVertex(*m, {0, y, 0}, n, {0.5f, 0.5f});
    // Must be read after the centre is added, so that it names the first rim vertex.
    uint32_t first = static_cast<uint32_t>(m->vertices.size());
    for (int i = 0; i <= sides; ++i) {
      float th = static_cast<float>(i) / sides * 2.0f * Mathf::PI;
      AddVertex(*m, {0.5f * std::cos(th), y, 0.5f * std::sin(th)}, n, {0.5f + 0.5f * std::cos(th), 0.5f + 0.5f * std::sin(th)});
    }
    for (int i = 0; i < sides; ++i) AddTriangle(*m, center, first + i, first + i + 1, n);
  }
  return Finish(m, "Cylinder");
}

std::shared_ptr<Mesh> Mesh::CreatePlane(int cells) {
  auto m = std::make_shared<Mesh>();
  // More cells only divide the same 10 by 10 area more finely; 10 cells make 121 vertices and 200
  // triangles.
  cells = std::max(1, cells);
  const Vector3 n(0, 1, 0);
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      float u = static_cast<float>(i) / cells, v = static_cast<float>(j) / cells;
      AddVertex(*m, {(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f}, n, {u, v});
    }
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      // Rows are cells + 1 vertices long, so a + cells + 1 lies directly across from a in the next
      // row.
      uint32_t a = j * (cells + 1) + i;
      AddQuadFacing(*m, a, a + 1, a + cells + 2, a + cells + 1, n);
    }
  return Finish(m, "Plane");
}

std::shared_ptr<Mesh> Mesh::CreateQuad() {
  auto m = std::make_shared<Mesh>();
  const Vector3 n(0, 0, -1);
  uint32_t a = AddVertex(*m, {-0.5f, -0.5f, 0}, n, {0, 0});
  uint32_t b = AddVertex(*m, {0.5f, -0.5f, 0}, n, {1, 0});
  uint32_t c = AddVertex(*m, {0.5f, 0.5f, 0}, n, {1, 1});
  uint32_t d = AddVertex(*m, {-0.5f, 0.5f, 0}, n, {0, 1});
  AddQuadFacing(*m, a, b, c, d, n);
  return Finish(m, "Quad");
}

std::shared_ptr<Mesh> Mesh::CreateDisc(int sides) {
  auto m = std::make_shared<Mesh>();
  sides = std::max(3, sides);
  const Vector3 n(0, 1, 0);
  uint32_t center = AddVertex(*m, {0, 0, 0}, n, {0.5f, 0.5f});
  for (int i = 0; i <= sides; ++i) {
    float th = static_cast<float>(i) / sides * 2.0f * Mathf::PI;
    AddVertex(*m, {0.5f * std::cos(th), 0, 0.5f * std::sin(th)}, n, {0.5f + 0.5f * std::cos(th), 0.5f + 0.5f * std::sin(th)});
  }
  // The centre is vertex 0 and the rim starts at 1. The last triangle ends on vertex sides + 1,
  // the repeated rim point.
  for (int i = 0; i < sides; ++i) AddTriangle(*m, center, 1 + i, 2 + i, n);
  return Finish(m, "Disc");
}

std::shared_ptr<Mesh> Mesh::CreateRing(float innerRadius, int sides) {
  auto m = std::make_shared<Mesh>();
  sides = std::max(3, sides);
  innerRadius = Mathf::Clamp(innerRadius, 0.0f, 0.5f);
  const Vector3 n(0, 1, 0);
  for (int i = 0; i <= sides; ++i) {
    float u = static_cast<float>(i) / sides, th = u * 2.0f * Mathf::PI;
    Vector3 d(std::cos(th), 0, std::sin(th));
    // Inner and outer points alternate, so a + 1 is the outer partner of a and a + 2 the next
    // inner point. The texture's u runs round the ring and v from the inner to the outer edge.
    AddVertex(*m, d * innerRadius, n, {u, 0});
    AddVertex(*m, d * 0.5f, n, {u, 1});
  }
  for (int i = 0; i < sides; ++i) {
    uint32_t a = 2 * i;
    AddQuadFacing(*m, a, a + 2, a + 3, a + 1, n);
  }
  return Finish(m, "Ring");
}

const std::shared_ptr<Mesh>& Mesh::BuiltIn(Primitive p) {
  // Built once, on the first call, and shared from then on. The list has to keep the order of the
  // Primitive enumerators, since the value is used directly as the index.
  static const std::array<std::shared_ptr<Mesh>, 8> meshes = [] {
    std::array<std::shared_ptr<Mesh>, 8> m{CreateCube(), CreateRoundedCube(), CreateSphere(), CreateCylinder(),
                                           CreatePlane(), CreateQuad(), CreateDisc(), CreateRing()};
    m[static_cast<size_t>(Primitive::RoundedCube)]->lowDetail = CreateChamferedCube(0.12f);
    m[static_cast<size_t>(Primitive::Sphere)]->lowDetail = CreateSphere(8, 6);
    m[static_cast<size_t>(Primitive::Cylinder)]->lowDetail = CreateCylinder(10);
    return m;
  }();
  return meshes[static_cast<size_t>(p)];
}

void Mesh::SetTube(const Vector3* points, int count, float radius, int sides) {
  Clear();
  sides = std::max(3, sides);
  // Clear has already emptied the lists, so marking the change is enough to make the old tube
  // disappear.
  if (!points || count < 2) {
    MarkChanged();
    return;
  }
  // A frame carried along the line (parallel transport) keeps the tube from twisting.
  Vector3 tangent = Vec3::Normalized(points[1] - points[0]);
  if (glm::length(tangent) < 0.5f) tangent = Vec3::forward;
  // The helper axis must not be nearly parallel to the tangent, or the cross product would vanish;
  // a steep start therefore uses right instead of up.
  Vector3 side = std::fabs(tangent.y) < 0.9f ? glm::cross(Vec3::up, tangent) : glm::cross(Vec3::right, tangent);
  side = Vec3::Normalized(side);
  float along = 0.0f;
  for (int k = 0; k < count; ++k) {
    // The last point has no following segment and the first no preceding one, so each uses its
    // single neighbour for both. Between them t halves the bend: a turn from +x to +z gives about
    // (0.71, 0, 0.71).
    Vector3 next = k + 1 < count ? points[k + 1] - points[k] : points[k] - points[k - 1];
    Vector3 prev = k > 0 ? points[k] - points[k - 1] : next;
    Vector3 t = Vec3::Normalized(Vec3::Normalized(prev) + Vec3::Normalized(next));
    // Directions cancel where the line folds straight back, and then the previous ring's tangent
    // is kept.
    if (glm::length(t) < 0.5f) t = tangent;
    // Removing the part along t turns the previous side just enough to stand square to the new
    // tangent; starting afresh at each point could make the rings jump.
    side = Vec3::Normalized(side - t * glm::dot(side, t));
    if (glm::length(side) < 0.5f) side = Vec3::Normalized(std::fabs(t.y) < 0.9f ? glm::cross(Vec3::up, t) : glm::cross(Vec3::right, t));
    Vector3 up = glm::cross(t, side);
    // The texture's v is the distance travelled in world units, not a 0 to 1 share, so the pattern
    // does not stretch as the line grows.
    if (k > 0) along += glm::length(points[k] - points[k - 1]);
    for (int s = 0; s <= sides; ++s) {
      float th = static_cast<float>(s) / sides * 2.0f * Mathf::PI;
      Vector3 n = side * std::cos(th) + up * std::sin(th);
      AddVertex(*this, points[k] + n * radius, n, {static_cast<float>(s) / sides, along});
    }
    tangent = t;
  }
  // Each ring holds sides + 1 vertices because its first point is repeated with u = 1. Only the
  // wall is built; the ends stay open.
  const uint32_t ring = static_cast<uint32_t>(sides + 1);
  for (int k = 0; k + 1 < count; ++k)
    for (int s = 0; s < sides; ++s) {
      uint32_t a = k * ring + s, b = a + 1, c = a + ring + 1, d = a + ring;
      AddQuadFacing(*this, a, b, c, d, normals[a] + normals[b] + normals[c] + normals[d]);
    }
  RecalculateBounds();
  MarkChanged();
}
