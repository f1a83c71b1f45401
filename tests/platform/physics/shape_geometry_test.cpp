/*
 * Checks overlap tests and swept casts between boxes, spheres and capsules on shapes built by
 * hand, with no physics world involved. Three helpers fill in a ShapeGeometry for each kind, and
 * two tables of cases feed ShapeTests::Overlap and ShapeTests::Cast. Many distances sit just on
 * either side of the limit, so a small error in the geometry flips a result. Touching counts as
 * overlap, while a cast that starts inside or overlapping its target reports no hit.
 */
#include "platform/physics/shape_geometry.hpp"

#include <gtest/gtest.h>

namespace {
// The rotation is kept as a matrix whose columns are the box's own axes, and he is measured along
// those. With half extents of 0.5, a 45 degree yaw makes the box reach 0.707 along world x instead
// of 0.5.
ShapeGeometry Box(Vector3 c, Vector3 he, Quaternion r = Quat::identity) {
  ShapeGeometry g;
  g.kind = ShapeGeometry::Kind::Box;
  g.center = c;
  g.halfExtents = he;
  g.axes = glm::mat3_cast(r);
  return g;
}
ShapeGeometry Ball(Vector3 c, float r) {
  ShapeGeometry g;
  g.kind = ShapeGeometry::Kind::Sphere;
  g.center = c;
  g.radius = r;
  return g;
}
// axis picks the capsule's local line, 0 for x, 1 for y and 2 for z, and rot then turns it.
// halfSegment leaves out the round caps, so a tip lies halfSegment + r from the centre: 1 + 0.5 =
// 1.5 in the ray onto a capsule end.
ShapeGeometry Pill(Vector3 c, float r, float halfSegment, int axis, Quaternion rot = Quat::identity) {
  ShapeGeometry g;
  g.kind = ShapeGeometry::Kind::Capsule;
  g.center = c;
  g.radius = r;
  g.halfSegment = halfSegment;
  g.axis = axis;
  g.axes = glm::mat3_cast(rot);
  return g;
}
}  // namespace

TEST(ShapeOverlap, PairsOfEveryKind) {
  const Quaternion yaw45 = Quat::Euler(0, 45, 0);
  // The sphere off the corner is 0.15 away on each axis, which is 0.26 in a straight line and
  // beyond its radius of 0.2, though it would pass a check of bounds alone. The long capsules have
  // both ends about 3 units out, so testing the end points is not enough: at height 0.695 the
  // middle reaches down to 0.495, just under the box top at 0.5, and at 0.705 only to 0.505.
  struct Case {
    const char* what;
    ShapeGeometry a, b;
    bool overlap;
  } cases[] = {
      {"sphere on a box face", Ball({0.7f, 0, 0}, 0.2f), Box({0, 0, 0}, Vector3(0.5f)), true},
      {"sphere just off a box face", Ball({0.71f, 0, 0}, 0.2f), Box({0, 0, 0}, Vector3(0.5f)), false},
      {"sphere off a box corner, inside its bounds", Ball({0.65f, 0.65f, 0.65f}, 0.2f), Box({0, 0, 0}, Vector3(0.5f)),
       false},
      {"sphere against a turned box", Ball({0.65f, 0, 0}, 0.05f), Box({0, 0, 0}, Vector3(0.5f), yaw45), true},
      {"boxes sharing a face", Box({1, 0, 0}, Vector3(0.5f)), Box({0, 0, 0}, Vector3(0.5f)), true},
      {"turned box clear of a box along the diagonal", Box({1.3f, 0, 1.3f}, Vector3(0.5f), yaw45),
       Box({0, 0, 0}, Vector3(0.5f)), false},
      {"turned box corner into a box face", Box({1.15f, 0, 0}, Vector3(0.5f), yaw45), Box({0, 0, 0}, Vector3(0.5f)),
       true},
      {"spheres touching", Ball({0, 0, 0}, 0.5f), Ball({1, 0, 0}, 0.5f), true},
      {"spheres apart", Ball({0, 0, 0}, 0.5f), Ball({1.01f, 0, 0}, 0.5f), false},
      {"sphere by a capsule's side", Ball({0.55f, 0.4f, 0}, 0.3f), Pill({0, 0, 0}, 0.3f, 0.5f, 1), true},
      {"sphere beyond a capsule's end", Ball({0, 1.35f, 0}, 0.1f), Pill({0, 0, 0}, 0.3f, 1.0f, 1), true},
      {"sphere clear of a capsule's end", Ball({0.4f, 1.4f, 0}, 0.1f), Pill({0, 0, 0}, 0.3f, 1.0f, 1), false},
      {"crossing capsules", Pill({0, 0, 0}, 0.1f, 1.0f, 0), Pill({0, 0.15f, 0}, 0.1f, 1.0f, 2), true},
      {"parallel capsules apart", Pill({0, 0, 0}, 0.1f, 1.0f, 0), Pill({0, 0.25f, 0}, 0.1f, 1.0f, 0), false},
      {"capsule lying on a box", Pill({0, 0.75f, 0}, 0.25f, 2.0f, 0), Box({0, 0, 0}, Vector3(0.5f)), true},
      {"capsule past a box corner", Pill({1.0f, 1.0f, 0}, 0.2f, 0.3f, 2), Box({0, 0, 0}, Vector3(0.5f)), false},
      // Long capsules whose ends are far off and whose middle passes over a box top.
      {"long capsule's middle just into a box", Pill({0, 0.695f, 0.3f}, 0.2f, 3.0f, 0), Box({0, 0, 0}, Vector3(0.5f)),
       true},
      {"long capsule's middle just over a box", Pill({0, 0.705f, 0.3f}, 0.2f, 3.0f, 0), Box({0, 0, 0}, Vector3(0.5f)),
       false},
      {"turned long capsule over a box corner", Pill({0.45f, 0.69f, 0.45f}, 0.2f, 3.0f, 0, yaw45),
       Box({0, 0, 0}, Vector3(0.5f)), true},
      {"turned long capsule beside a box corner", Pill({0.8f, 0.6f, 0.8f}, 0.2f, 3.0f, 0, yaw45),
       Box({0, 0, 0}, Vector3(0.5f)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShapeTests::Overlap(c.a, c.b), c.overlap);
    // The swapped call must agree, because a pair of different kinds may arrive in either order.
    EXPECT_EQ(ShapeTests::Overlap(c.b, c.a), c.overlap);
  }
}

TEST(ShapeCast, RaysAndSpheresAgainstEveryKind) {
  // A radius of 0 makes the cast a ray. distance is how far the centre travels, while point lies
  // on the surface of the shape. For the grazing sphere the centre passes 0.3 beside the edge, so
  // with radius 0.5 it stops 0.4 above it: distance 4.5 - 0.4 = 4.1 and normal (0.3, 0.4) / 0.5 =
  // (0.6, 0.8).
  struct Case {
    const char* what;
    ShapeGeometry shape;
    Vector3 origin, dir;
    float radius, maxDistance;
    bool hit;
    float distance;
    Vector3 point, normal;
  } cases[] = {
      {"ray onto a box top", Box({0, 0, 0}, Vector3(0.5f)), {0.2f, 5, 0}, {0, -1, 0}, 0, 100, true, 4.5f,
       {0.2f, 0.5f, 0}, {0, 1, 0}},
      {"ray too short", Box({0, 0, 0}, Vector3(0.5f)), {0, 5, 0}, {0, -1, 0}, 0, 4.4f, false, 0, {}, {}},
      {"ray from inside a box", Box({0, 0, 0}, Vector3(0.5f)), {0, 0, 0}, {1, 0, 0}, 0, 10, false, 0, {}, {}},
      {"ray past a box", Box({0, 0, 0}, Vector3(0.5f)), {0.6f, 5, 0}, {0, -1, 0}, 0, 100, false, 0, {}, {}},
      {"ray onto a sphere", Ball({0, 0, 3}, 1), {0, 0, 0}, {0, 0, 1}, 0, 100, true, 2, {0, 0, 2}, {0, 0, -1}},
      {"ray onto a capsule side", Pill({3, 0, 0}, 0.5f, 1, 1), {0, 0.8f, 0}, {1, 0, 0}, 0, 100, true, 2.5f,
       {2.5f, 0.8f, 0}, {-1, 0, 0}},
      {"ray onto a capsule end", Pill({0, 0, 0}, 0.5f, 1, 1), {0, 5, 0}, {0, -1, 0}, 0, 100, true, 3.5f,
       {0, 1.5f, 0}, {0, 1, 0}},
      {"sphere onto a box face", Box({0, 0, 0}, Vector3(0.5f)), {0, 5, 0}, {0, -1, 0}, 0.5f, 100, true, 4.0f,
       {0, 0.5f, 0}, {0, 1, 0}},
      {"sphere grazing a box edge", Box({0, 0, 0}, Vector3(0.5f)), {0.5f + 0.3f, 5, 0}, {0, -1, 0}, 0.5f, 100,
       true, 4.5f - 0.4f, {0.5f, 0.5f, 0}, {0.6f, 0.8f, 0}},
      {"sphere past a box edge", Box({0, 0, 0}, Vector3(0.5f)), {1.01f, 5, 0}, {0, -1, 0}, 0.5f, 100, false, 0,
       {}, {}},
      {"sphere starting on a box", Box({0, 0, 0}, Vector3(0.5f)), {0, 0.9f, 0}, {0, -1, 0}, 0.5f, 100, false, 0,
       {}, {}},
      {"sphere onto a sphere", Ball({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 1, 100, true, 3, {0, 0, 4}, {0, 0, -1}},
      {"sphere onto a capsule", Pill({0, 0, 0}, 0.5f, 1, 0), {0, 4, 0}, {0, -1, 0}, 0.5f, 100, true, 3,
       {0, 0.5f, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShapeCastHit h;
    bool hit = ShapeTests::Cast(c.shape, c.origin, c.dir, c.radius, c.maxDistance, h);
    ASSERT_EQ(hit, c.hit);
    // On a miss the expected distance, point and normal are only placeholders, so h is not
    // compared.
    if (!hit) continue;
    EXPECT_NEAR(h.distance, c.distance, 1e-4f);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(h.point[k], c.point[k], 1e-4f);
      EXPECT_NEAR(h.normal[k], c.normal[k], 1e-4f);
    }
  }
}
