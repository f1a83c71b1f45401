#include "platform/physics/shape_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kParallel = 1e-12f;

float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }

Vector3 ToLocal(const ShapeGeometry& s, const Vector3& p) { return glm::transpose(s.axes) * (p - s.center); }
Vector3 ToLocalDir(const ShapeGeometry& s, const Vector3& d) { return glm::transpose(s.axes) * d; }

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  Vector3 ab = b - a;
  float len2 = Dot(ab, ab);
  if (len2 <= kParallel) return a;
  float t = Mathf::Clamp01(Dot(p - a, ab) / len2);
  return a + ab * t;
}

// Point of the box nearest to p, in the box's own frame.
Vector3 ClampToBoxLocal(const Vector3& local, const Vector3& h) { return glm::clamp(local, -h, h); }

float DistanceSquaredToBox(const ShapeGeometry& box, const Vector3& p) {
  Vector3 local = ToLocal(box, p);
  Vector3 d = local - ClampToBoxLocal(local, box.halfExtents);
  return Dot(d, d);
}

// Squared distance between segments p1-q1 and p2-q2 (closest points of two segments).
float SegmentSegmentDistanceSquared(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kParallel && e <= kParallel) return Dot(r, r);
  if (a <= kParallel) {
    t = Mathf::Clamp01(f / e);
  } else {
    float c = Dot(d1, r);
    if (e <= kParallel) {
      s = Mathf::Clamp01(-c / a);
    } else {
      float b = Dot(d1, d2);
      float denom = a * e - b * b;
      s = denom > kParallel ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = Mathf::Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Mathf::Clamp01((b - c) / a);
      }
    }
  }
  Vector3 diff = (p1 + d1 * s) - (p2 + d2 * t);
  return Dot(diff, diff);
}

// Separating axis test of two oriented boxes (15 axes); touching counts as overlapping.
bool BoxBox(const ShapeGeometry& a, const ShapeGeometry& b) {
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Dot(a.axes[i], b.axes[j]);
      AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
    }
  Vector3 tw = b.center - a.center;
  float t[3] = {Dot(tw, a.axes[0]), Dot(tw, a.axes[1]), Dot(tw, a.axes[2])};
  const Vector3& ea = a.halfExtents;
  const Vector3& eb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    float ra = ea[i];
    float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
    float rb = eb[j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
      float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
      float dist = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
      if (dist > ra + rb) return false;
    }
  }
  return true;
}

// Whether a segment comes within sqrt(r2) of a box. The distance from a point moving along the
// segment to the box is convex in the segment parameter, so a golden-section search closes in on
// its minimum; the answer is that of the search's best point (or an end), as always. Most pairs
// are settled long before the search ends: as soon as a point it tries is close enough, and as
// soon as even the nearest the bracket could hold is too far (the distance changes by at most
// the segment's length per unit of the parameter).
bool SegmentBoxWithin(const Vector3& a, const Vector3& b, const ShapeGeometry& box, float r2) {
  auto f = [&](float t) { return DistanceSquaredToBox(box, a + (b - a) * t); };
  if (f(0.0f) <= r2 || f(1.0f) <= r2) return true;
  const float length = glm::length(b - a);
  const float r = std::sqrt(r2);
  // Slack for rounding, so a pair the full search would call touching is never cut short.
  const float slack = 1e-4f * (1.0f + r + length);
  const float g = 0.61803398875f;
  float lo = 0.0f, hi = 1.0f;
  float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
  float f1 = f(x1), f2 = f(x2);
  if (f1 <= r2 || f2 <= r2) return true;
  for (int i = 0; i < 40; ++i) {
    if (std::sqrt(std::min(f1, f2)) - length * (hi - lo) > r + slack) return false;
    if (f1 > f2) {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + g * (hi - lo);
      f2 = f(x2);
      if (f2 <= r2) return true;
    } else {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - g * (hi - lo);
      f1 = f(x1);
      if (f1 <= r2) return true;
    }
  }
  return false;
}

// First entry of a ray into a sphere, or kInf; the origin is known to be outside.
float RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r) {
  Vector3 m = o - c;
  float b = Dot(m, d);
  float cc = Dot(m, m) - r * r;
  if (cc > 0.0f && b > 0.0f) return kInf;
  float disc = b * b - cc;
  if (disc < 0.0f) return kInf;
  float t = -b - std::sqrt(disc);
  return t >= 0.0f ? t : kInf;
}

// First entry through the side of the finite cylinder a-b of radius r, or kInf.
float RayCylinderSide(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r) {
  Vector3 axis = b - a;
  float len = glm::length(axis);
  if (len <= 1e-7f) return kInf;
  Vector3 u = axis / len;
  Vector3 m = o - a;
  Vector3 mp = m - u * Dot(m, u);
  Vector3 dp = d - u * Dot(d, u);
  float A = Dot(dp, dp);
  if (A <= kParallel) return kInf;
  float B = Dot(mp, dp);
  float C = Dot(mp, mp) - r * r;
  float disc = B * B - A * C;
  if (disc < 0.0f) return kInf;
  float t = (-B - std::sqrt(disc)) / A;
  if (t < 0.0f) return kInf;
  float s = Dot(m + d * t, u);
  return (s >= 0.0f && s <= len) ? t : kInf;
}

// Slab test of a ray against the box |x| <= h (own frame); gives the entry time and axis.
float RayBoxLocal(const Vector3& o, const Vector3& d, const Vector3& h, int* entryAxis) {
  float tNear = -kInf, tFar = kInf;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-9f) {
      if (o[i] < -h[i] || o[i] > h[i]) return kInf;
      continue;
    }
    float inv = 1.0f / d[i];
    float t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tNear) {
      tNear = t1;
      axis = i;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return kInf;
  }
  if (tFar < 0.0f || tNear < 0.0f || axis < 0) return kInf;
  if (entryAxis) *entryAxis = axis;
  return tNear;
}

// Sweep of a sphere of radius r against a box in its own frame: the ray against the box grown
// by r, which is the union of three face-grown boxes, twelve edge cylinders and eight corner
// spheres.
float RayRoundedBoxLocal(const Vector3& o, const Vector3& d, const Vector3& h, float r) {
  float best = kInf;
  for (int i = 0; i < 3; ++i) {
    Vector3 grown = h;
    grown[i] += r;
    best = std::min(best, RayBoxLocal(o, d, grown, nullptr));
  }
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3, k = (i + 2) % 3;
    for (int sj = -1; sj <= 1; sj += 2)
      for (int sk = -1; sk <= 1; sk += 2) {
        Vector3 a, b;
        a[i] = -h[i];
        b[i] = h[i];
        a[j] = b[j] = sj * h[j];
        a[k] = b[k] = sk * h[k];
        best = std::min(best, RayCylinderSide(o, d, a, b, r));
      }
  }
  for (int c = 0; c < 8; ++c) {
    Vector3 corner((c & 1) ? h.x : -h.x, (c & 2) ? h.y : -h.y, (c & 4) ? h.z : -h.z);
    best = std::min(best, RaySphere(o, d, corner, r));
  }
  return best;
}
}  // namespace

namespace ShapeTests {

float DistanceSquared(const ShapeGeometry& s, const Vector3& p) {
  switch (s.kind) {
    case ShapeGeometry::Kind::Sphere: {
      float d = std::max(0.0f, glm::length(p - s.center) - s.radius);
      return d * d;
    }
    case ShapeGeometry::Kind::Capsule: {
      float d = std::max(0.0f, glm::length(p - ClosestOnSegment(p, s.SegmentA(), s.SegmentB())) - s.radius);
      return d * d;
    }
    case ShapeGeometry::Kind::Box:
      return DistanceSquaredToBox(s, p);
  }
  return 0.0f;
}

bool Overlap(const ShapeGeometry& a, const ShapeGeometry& b) {
  using K = ShapeGeometry::Kind;
  // Order the pair so that a's kind <= b's kind: Box < Sphere < Capsule.
  if (static_cast<int>(a.kind) > static_cast<int>(b.kind)) return Overlap(b, a);
  if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b);
  if (a.kind == K::Box && b.kind == K::Sphere) return DistanceSquaredToBox(a, b.center) <= b.radius * b.radius;
  if (a.kind == K::Box && b.kind == K::Capsule)
    return SegmentBoxWithin(b.SegmentA(), b.SegmentB(), a, b.radius * b.radius);
  if (a.kind == K::Sphere && b.kind == K::Sphere) {
    Vector3 d = a.center - b.center;
    float r = a.radius + b.radius;
    return Dot(d, d) <= r * r;
  }
  if (a.kind == K::Sphere && b.kind == K::Capsule) {
    Vector3 d = a.center - ClosestOnSegment(a.center, b.SegmentA(), b.SegmentB());
    float r = a.radius + b.radius;
    return Dot(d, d) <= r * r;
  }
  float r = a.radius + b.radius;
  return SegmentSegmentDistanceSquared(a.SegmentA(), a.SegmentB(), b.SegmentA(), b.SegmentB()) <= r * r;
}

bool Cast(const ShapeGeometry& s, const Vector3& origin, const Vector3& direction, float castRadius,
          float maxDistance, ShapeCastHit& hit) {
  float r = std::max(0.0f, castRadius);
  if (DistanceSquared(s, origin) <= r * r) return false;  // starts touching or inside
  float t = kInf;
  switch (s.kind) {
    case ShapeGeometry::Kind::Sphere: {
      t = RaySphere(origin, direction, s.center, s.radius + r);
      if (t == kInf || t > maxDistance) return false;
      Vector3 n = Vec3::Normalized(origin + direction * t - s.center);
      hit = {t, s.center + n * s.radius, n};
      return true;
    }
    case ShapeGeometry::Kind::Capsule: {
      Vector3 a = s.SegmentA(), b = s.SegmentB();
      float R = s.radius + r;
      t = std::min({RayCylinderSide(origin, direction, a, b, R), RaySphere(origin, direction, a, R),
                    RaySphere(origin, direction, b, R)});
      if (t == kInf || t > maxDistance) return false;
      Vector3 p = origin + direction * t;
      Vector3 q = ClosestOnSegment(p, a, b);
      Vector3 n = Vec3::Normalized(p - q);
      hit = {t, q + n * s.radius, n};
      return true;
    }
    case ShapeGeometry::Kind::Box: {
      Vector3 o = ToLocal(s, origin);
      Vector3 d = ToLocalDir(s, direction);
      const Vector3& h = s.halfExtents;
      int axis = -1;
      if (r > 0.0f) {
        // The box grown by r on every axis holds the rounded box: a cheap first rejection.
        Vector3 grown = h + Vector3(r);
        bool outside = glm::any(glm::greaterThan(glm::abs(o), grown));
        if (outside) {
          float tGrown = RayBoxLocal(o, d, grown, nullptr);
          if (tGrown == kInf || tGrown > maxDistance) return false;
        }
        t = RayRoundedBoxLocal(o, d, h, r);
      } else {
        t = RayBoxLocal(o, d, h, &axis);
      }
      if (t == kInf || t > maxDistance) return false;
      Vector3 p = o + d * t;
      Vector3 q = ClampToBoxLocal(p, h);
      Vector3 nLocal(0.0f);
      Vector3 gap = p - q;
      if (Dot(gap, gap) > 1e-12f) {
        nLocal = glm::normalize(gap);
      } else {
        // A ray touches the surface itself: the face it entered through gives the normal.
        if (axis < 0) {
          Vector3 rel = glm::abs(p) - h;
          axis = rel.x >= rel.y && rel.x >= rel.z ? 0 : (rel.y >= rel.z ? 1 : 2);
        }
        nLocal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
      }
      hit = {t, s.center + s.axes * q, s.axes * nLocal};
      return true;
    }
  }
  return false;
}

}  // namespace ShapeTests
