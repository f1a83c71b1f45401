#include "maps/board_framing.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Axes {
  Vector3 right, far;
};

Axes ScreenAxes(float yaw) {
  const float r = yaw * Mathf::Deg2Rad;
  return {Vector3(std::cos(r), 0.0f, -std::sin(r)), Vector3(std::sin(r), 0.0f, std::cos(r))};
}

}  // namespace

float BoardFraming::YawOf(const Vector3& d) {
  float yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
  if (yaw < 0.0f) yaw += 360.0f;
  if (yaw >= 360.0f) yaw -= 360.0f;
  return std::round(yaw * 100.0f) / 100.0f;
}

float BoardFraming::EvenSplit(std::vector<float> values) {
  if (values.empty()) return 0.0f;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  // Candidate thresholds lie halfway between neighbouring distinct values; take the one that
  // leaves the two sides closest in size (the lower one on a tie).
  float best = values[0] - 0.5f;
  size_t bestGap = n;
  for (size_t i = 0; i + 1 < n; ++i) {
    if (values[i] == values[i + 1]) continue;
    const size_t below = i + 1, gap = below > n - below ? below - (n - below) : (n - below) - below;
    if (gap < bestGap) bestGap = gap, best = (values[i] + values[i + 1]) * 0.5f;
  }
  return best;
}

std::vector<CountryBitMap::PlayerStand> BoardFraming::DefaultStands(const std::vector<Vector3>& cells, int players,
                                                                    float yaw) {
  std::vector<CountryBitMap::PlayerStand> stands;
  if (cells.empty()) return stands;
  const Axes a = ScreenAxes(yaw);
  float minR = std::numeric_limits<float>::max(), maxR = -minR, minF = minR, maxF = -minR;
  std::vector<float> rs, fs;
  for (const Vector3& c : cells) {
    const float r = glm::dot(c, a.right), f = glm::dot(c, a.far);
    minR = std::min(minR, r), maxR = std::max(maxR, r);
    minF = std::min(minF, f), maxF = std::max(maxF, f);
    rs.push_back(std::round(r)), fs.push_back(std::round(f));
  }
  // Each cannon stands just beyond its own edge of the board, close enough that shots bouncing
  // off the walls in front of it reach it. Along the edge it sits at the point that splits the
  // cells into even halves, so the start owners (dealt by the players' mean position) stay fair.
  const float m = kStandMargin, U = EvenSplit(rs), Y = EvenSplit(fs);
  std::vector<Vector2> screen;
  switch (players) {
    case 2: screen = {{U, minF - m}, {U, maxF + m}}; break;
    case 3: {
      // The user stands below the board and the two bots beside it, high enough that the three
      // still average to the split point across the board.
      const float e = (Y - (minF - m)) * 0.5f;
      screen = {{U, minF - m}, {minR - m, Y + e}, {maxR + m, Y + e}};
      break;
    }
    default: screen = {{minR - m, minF - m}, {minR - m, maxF + m}, {maxR + m, maxF + m}, {maxR + m, minF - m}}; break;
  }
  const Vector3 centre = a.right * U + a.far * Y;
  for (const Vector2& s : screen) {
    Vector3 p = a.right * s.x + a.far * s.y;
    p = Vector3(std::round(p.x * 100.0f) / 100.0f, 0.0f, std::round(p.z * 100.0f) / 100.0f);
    stands.push_back({p, YawOf(centre - p)});
  }
  return stands;
}

CountryBitMap::OffsetCamera BoardFraming::FrameCamera(const CountryBitMap& map, float yaw) {
  // The points that must be seen: the corners of the box around cells and walls (cube tops
  // stand 1.5 high) and a box around each cannon.
  std::vector<Vector3> points;
  auto addBox = [&points](Vector3 lo, Vector3 hi) {
    for (int k = 0; k < 8; ++k)
      points.emplace_back(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
  };
  if (!map.listCube.empty()) {
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Vector3& c : map.listCube) lo = glm::min(lo, c), hi = glm::max(hi, c);
    for (const Vector3& w : map.listWall) lo = glm::min(lo, w), hi = glm::max(hi, w);
    addBox(Vector3(lo.x - 0.5f, 0.0f, lo.z - 0.5f), Vector3(hi.x + 0.5f, 1.5f, hi.z + 0.5f));
  }
  for (const auto& s : map.listPlayer)
    addBox(s.position + Vector3(-1.5f, 0.0f, -1.5f), s.position + Vector3(1.5f, 3.0f, 1.5f));

  const Quaternion q = Quat::Euler(kPitch, yaw, 0.0f);
  const Vector3 r = q * Vec3::right, u = q * Vec3::up, f = q * Vec3::forward;
  const float tv = std::tan(kFieldOfView * 0.5f * Mathf::Deg2Rad) * kFill;
  const float th = tv * kAspect;

  // In camera axes a point (x, y, z) relative to the camera is seen when |x| <= th z and
  // |y| <= tv z. Each pair of side planes bounds the camera to a wedge; its apex is the closest
  // place along that pair, and backing off along the view keeps the other pair satisfied.
  float aH = std::numeric_limits<float>::max(), bH = aH, aV = aH, bV = aH;
  for (const Vector3& p : points) {
    const float pr = glm::dot(p, r), pu = glm::dot(p, u), pf = glm::dot(p, f);
    aH = std::min(aH, pr + th * pf), bH = std::min(bH, th * pf - pr);
    aV = std::min(aV, pu + tv * pf), bV = std::min(bV, tv * pf - pu);
  }
  const float cfH = (aH + bH) / (2.0f * th), crH = (aH - bH) * 0.5f;
  const float cfV = (aV + bV) / (2.0f * tv), cuV = (aV - bV) * 0.5f;
  const Vector3 camera = r * crH + u * cuV + f * std::min(cfH, cfV);

  CountryBitMap::OffsetCamera offset;
  auto round2 = [](float v) { return std::round(v * 100.0f) / 100.0f; };
  offset.localPosition = Vector3(round2(camera.x), round2(camera.y), round2(camera.z));
  offset.localEulerAngles = Vector3(kPitch, yaw, 0.0f);
  return offset;
}
