#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "maps/bitmap_editor.hpp"
#include "maps/board_framing.hpp"
#include "platform/assets/texture2d.hpp"

namespace {

CountryBitMap Board(int w, int h, int players, float yaw) {
  Texture2D t(w, h, Color::FromBytes(34, 177, 76));
  CountryBitMap m;
  BitmapEditor().Generete(t, m);
  m.listPlayer = BoardFraming::DefaultStands(m.listCube, players, yaw);
  m.offsetCamera = BoardFraming::FrameCamera(m, yaw);
  return m;
}

// Where a point lands on a 9:16 screen with a 60 degree vertical field of view, seen from the
// play pose (the framed pose raised along its up): x and y in -1..1 when seen, z the depth.
Vector3 Project(const CountryBitMap::OffsetCamera& cam, const Vector3& p) {
  const Quaternion q = Quat::Euler(cam.localEulerAngles);
  const Vector3 eye = cam.localPosition + q * Vec3::up * BoardFraming::kPlayRaise;
  const Vector3 d = Quat::Inverse(q) * (p - eye);
  const float tv = std::tan(30.0f * Mathf::Deg2Rad), th = tv * 9.0f / 16.0f;
  return {d.x / (d.z * th), d.y / (d.z * tv), d.z};
}

}  // namespace

TEST(BoardFramingTest, TheCameraSeesEveryCellWallCannonFigureAndNameBetweenTheBarsAndNoMore) {
  struct Case {
    int w, h, players;
    float yaw, cannonScale;
  };
  // Three players stand beside a wide board, where the figures behind them are the outermost
  // things on screen; the cannons of pixel-hidden boards are drawn larger.
  const Case cases[] = {{12, 14, 2, 0, 1},   {40, 38, 4, 0, 1}, {20, 10, 3, 0, 1}, {34, 16, 3, 0, 1},
                        {30, 14, 2, 270, 1}, {9, 9, 4, 270, 1}, {16, 13, 2, 0, 1.3f}};
  const float top = 1.0f - 2.0f * BoardFraming::kTopBars, bottom = 1.0f - 2.0f * BoardFraming::kBottomBanner;
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " yaw " + std::to_string(c.yaw);
    CountryBitMap m = Board(c.w, c.h, c.players, c.yaw);
    m.offsetCamera = BoardFraming::FrameCamera(m, c.yaw, c.cannonScale);
    ASSERT_EQ(m.listPlayer.size(), static_cast<size_t>(c.players));
    EXPECT_EQ(m.offsetCamera.localEulerAngles, Vector3(BoardFraming::kPitch, c.yaw, 0)) << what;
    // How far toward its limit a point lies: the fill share at the sides, the banner's edge
    // below, the top bars' edge above.
    float reach = 0.0f;
    auto check = [&](const Vector3& p, const char* part) {
      Vector3 s = Project(m.offsetCamera, p);
      EXPECT_GT(s.z, 0.0f) << what << " " << part;
      const float r = std::max({std::fabs(s.x) / BoardFraming::kFill, s.y / top, -s.y / bottom});
      EXPECT_LE(r, 1.0f + 1e-3f) << what << " " << part << " at " << s.x << ", " << s.y;
      reach = std::max(reach, r);
    };
    for (const Vector3& cell : m.listCube) check(Vector3(cell.x, 1.5f, cell.z), "cell");
    for (const Vector3& wall : m.listWall)
      for (float dx : {-0.5f, 0.5f})
        for (float dz : {-0.5f, 0.5f}) check(Vector3(wall.x + dx, 1.5f, wall.z + dz), "wall");
    const float k = c.cannonScale;
    for (const auto& s : m.listPlayer) {
      // A cannon stands on rings over four cells across and is three high; its figure stands
      // behind it and its name floats above it.
      const float a = s.yaw * Mathf::Deg2Rad;
      const Vector3 figure = s.position - Vector3(std::sin(a), 0.0f, std::cos(a)) * BoardFraming::kFigureBehind;
      for (float dx : {-1.0f, 1.0f})
        for (float dz : {-1.0f, 1.0f})
          for (float y : {0.0f, 1.0f}) {
            check(s.position + Vector3(2.1f * dx, 3.0f * y, 2.1f * dz) * k, "cannon");
            check(figure + Vector3(BoardFraming::kFigureHalfWidth * dx, BoardFraming::kFigureHeight * y,
                                   BoardFraming::kFigureHalfWidth * dz) * k,
                  "figure");
            check(s.position + Vector3(1.8f * dx, 4.4f + y, 1.4f * dz) * k, "name");
          }
    }
    // Framed closely: something reaches near its limit.
    EXPECT_GT(reach, 0.95f) << what;
  }
}

// Two cannons on one edge of a narrow board step apart so their rings and names do not
// overlap; on a wide one each stays before its own half of the edge.
TEST(BoardFramingTest, CannonsOnOneEdgeKeepTheirSpacingAtTheirSize) {
  struct Case {
    int w;
    float cannonScale, spacing;
  } cases[] = {{9, 1.0f, 7.0f}, {16, 1.0f, 8.0f}, {16, 1.335f, 7.0f * 1.335f}, {40, 1.0f, 20.0f}};
  for (const Case& c : cases) {
    Texture2D t(c.w, 12, Color::FromBytes(34, 177, 76));
    CountryBitMap m;
    BitmapEditor().Generete(t, m);
    const auto stands = BoardFraming::DefaultStands(m.listCube, 4, 0.0f, BoardFraming::kStandMargin, c.cannonScale);
    ASSERT_EQ(stands.size(), 4u);
    // 0 and 3 share the near edge, 1 and 2 the far one.
    EXPECT_NEAR(Vec3::Distance(stands[0].position, stands[3].position), c.spacing, 0.02f) << c.w << " " << c.cannonScale;
    EXPECT_NEAR(Vec3::Distance(stands[1].position, stands[2].position), c.spacing, 0.02f) << c.w << " " << c.cannonScale;
  }
}

TEST(BoardFramingTest, TheUserStandsNearestTheCameraAndEveryCannonFacesTheBoard) {
  for (float yaw : {0.0f, 270.0f}) {
    for (int players = 2; players <= 4; ++players) {
      CountryBitMap m = Board(16, 12, players, yaw);
      Vector3 centre(7.5f, 0, 5.5f), mean(0.0f);
      for (const auto& s : m.listPlayer) mean += s.position;
      mean /= static_cast<float>(players);
      EXPECT_NEAR(Vec3::Distance(mean, centre), 0.0f, 0.02f) << players << " players, yaw " << yaw;

      // Player 0 is in the lower half of the screen and no other player is nearer the camera
      // or lower on the screen.
      const Vector3 cam = m.offsetCamera.localPosition;
      const float d0 = Vec3::Distance(cam, m.listPlayer[0].position);
      const float y0 = Project(m.offsetCamera, m.listPlayer[0].position).y;
      EXPECT_LT(y0, 0.0f);
      for (const auto& s : m.listPlayer) {
        EXPECT_GE(Vec3::Distance(cam, s.position) + 1e-3f, d0);
        EXPECT_GE(Project(m.offsetCamera, s.position).y + 1e-3f, y0);
      }

      for (const auto& s : m.listPlayer) {
        const Vector3 facing(std::sin(s.yaw * Mathf::Deg2Rad), 0, std::cos(s.yaw * Mathf::Deg2Rad));
        EXPECT_LT(Vec3::Angle(facing, centre - s.position), 0.5f);
      }
    }
  }
}
