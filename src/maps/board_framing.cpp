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
                                                                    float yaw, float margin, float cannonScale) {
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
  // The start owners are dealt around the stands' mean point. Each cannon stands just beyond its
  // own edge of the board, close enough that a shot bouncing off the walls near it can reach
  // it, at the point of that edge that splits its cells evenly. Across the board the stands
  // keep that distance from their edges rather than stepping back to move the mean: a cannon
  // further out could not be reached, so the maps themselves are drawn to split fairly.
  const float m = margin, U = EvenSplit(rs);
  const float nearF = minF - m, farF = maxF + m;
  float Y = (nearF + farF) * 0.5f;
  std::vector<Vector2> screen;
  switch (players) {
    case 2: screen = {{U, nearF}, {U, farF}}; break;
    case 3: {
      // The user stands below the board and the two bots beside it, at the height that splits
      // the cells evenly across; the three average to that point.
      Y = EvenSplit(fs);
      const float side = (3.0f * Y - nearF) * 0.5f;
      screen = {{U, nearF}, {minR - m, side}, {maxR + m, side}};
      break;
    }
    default: {
      // Two cannons on the near edge and two on the far one, each in front of its own half of
      // that edge at the point that splits the half's columns evenly.
      std::vector<float> leftCols, rightCols;
      for (float r : rs) (r <= U ? leftCols : rightCols).push_back(r);
      const float l = leftCols.empty() ? minR : EvenSplit(leftCols);
      const float r = rightCols.empty() ? maxR : EvenSplit(rightCols);
      // On a narrow board the two cannons of an edge step apart so that neither their rings
      // nor their names overlap.
      const float half = std::max(0.5f * (r - l), 0.5f * kStandSpacing * cannonScale);
      screen = {{U - half, nearF}, {U - half, farF}, {U + half, farF}, {U + half, nearF}};
      break;
    }
  }
  const Vector3 centre = a.right * U + a.far * Y;
  for (const Vector2& st : screen) {
    Vector3 p = a.right * st.x + a.far * st.y;
    p = Vector3(std::round(p.x * 100.0f) / 100.0f, 0.0f, std::round(p.z * 100.0f) / 100.0f);
    stands.push_back({p, YawOf(centre - p)});
  }
  return stands;
}

CountryBitMap::OffsetCamera BoardFraming::FrameCamera(const CountryBitMap& map, float yaw, float cannonScale) {
  // The points that must be seen: the corners of the box around cells and walls (cube tops
  // stand 1.5 high), a box around each cannon and one around the figure behind it. A figure
  // beside the board is the outermost thing on screen on boards with cannons at the sides.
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
  const float k = cannonScale;
  for (const auto& s : map.listPlayer) {
    const float ring = kCannonFootprint;
    addBox(s.position + Vector3(-ring, 0.0f, -ring) * k, s.position + Vector3(ring, 3.0f, ring) * k);
    const float a = s.yaw * Mathf::Deg2Rad;
    const Vector3 figure = s.position - Vector3(std::sin(a), 0.0f, std::cos(a)) * kFigureBehind;
    const float w = kFigureHalfWidth * k;
    addBox(figure + Vector3(-w, 0.0f, -w), figure + Vector3(w, kFigureHeight * k, w));
    // The name floats above the cannon.
    addBox(s.position + Vector3(-2.0f, 3.9f, -1.5f) * k, s.position + Vector3(2.0f, 5.9f, 1.5f) * k);
  }

  const Quaternion q = Quat::Euler(kPitch, yaw, 0.0f);
  const Vector3 r = q * Vec3::right, u = q * Vec3::up, f = q * Vec3::forward;
  const float t = std::tan(kFieldOfView * 0.5f * Mathf::Deg2Rad);
  const float th = t * kFill * kAspect;
  // The view ends above the banner below and under the top bars above.
  const float tDown = t * (1.0f - 2.0f * kBottomBanner), tUp = t * (1.0f - 2.0f * kTopBars);

  // The camera that sees them is kPlayRaise above the pose found here: frame the points as
  // they lie from there.
  for (Vector3& p : points) p -= u * kPlayRaise;

  // In camera axes a point (x, y, z) relative to the camera is seen when |x| <= th z and
  // -tDown z <= y <= tUp z. Each pair of side planes bounds the camera to a wedge; its apex is
  // the closest place along that pair, and backing off along the view keeps the other pair
  // satisfied.
  float aH = std::numeric_limits<float>::max(), bH = aH, aV = aH, bV = aH;
  for (const Vector3& p : points) {
    const float pr = glm::dot(p, r), pu = glm::dot(p, u), pf = glm::dot(p, f);
    aH = std::min(aH, pr + th * pf), bH = std::min(bH, th * pf - pr);
    aV = std::min(aV, pu + tDown * pf), bV = std::min(bV, tUp * pf - pu);
  }
  const float cfH = (aH + bH) / (2.0f * th), crH = (aH - bH) * 0.5f;
  const float cfV = (aV + bV) / (tUp + tDown), cuV = tUp * cfV - bV;
  const Vector3 camera = r * crH + u * cuV + f * std::min(cfH, cfV);

  CountryBitMap::OffsetCamera offset;
  auto round2 = [](float v) { return std::round(v * 100.0f) / 100.0f; };
  offset.localPosition = Vector3(round2(camera.x), round2(camera.y), round2(camera.z));
  offset.localEulerAngles = Vector3(kPitch, yaw, 0.0f);
  return offset;
}
