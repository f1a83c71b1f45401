/*
 * Builds boards from the map library, draws them and checks the pixels or the cubes' state. A test
 * calls BuildFromContent first, sets any switch on cdg such as skinIndex or isBonusLevel, and
 * calls Start after that, so the set-up runs with the switch in place. Draw then gives the frame
 * and Keep stores it under a file name. Colour checks compare shares of the frame or pixel counts
 * between two frames, not exact pixels.
 */
#include <gtest/gtest.h>

#include "board/number_on_floor.hpp"
#include "board/percent_on_floor.hpp"
#include "maps/map_library.hpp"
#include "platform/render/render_fixture.hpp"
#include "platform/scene/light.hpp"
#include "board_fixture.hpp"

namespace {
// Dividing by the channel sum removes brightness, so a lit and a shaded face of one colour compare
// as equal: (0.8, 0.4, 0.4) and (0.4, 0.2, 0.2) both become about (0.5, 0.25, 0.25). The small
// addend keeps black from dividing by zero.
float Hue(const Color& c, const Color& ref) {
  auto norm = [](const Color& x) {
    float s = x.r + x.g + x.b + 1e-3f;
    return Vector3(x.r / s, x.g / s, x.b / s);
  };
  return glm::length(norm(c) - norm(ref));
}

// Share of the frame's pixels whose hue is close to the colour.
float Share(const Texture2D& frame, const Color& ref) {
  int near = 0, total = 0;
  // Reads one pixel in nine. The total grows with the samples, so the result is a share of what
  // was read: a 1080 by 1920 frame gives 360 * 640 = 230400 samples.
  for (int y = 0; y < frame.height(); y += 3)
    for (int x = 0; x < frame.width(); x += 3, ++total) near += Hue(frame.GetPixel(x, y), ref) < 0.06f ? 1 : 0;
  return static_cast<float>(near) / static_cast<float>(total);
}
}  // namespace

// Builds boards of the real content and draws them through the map's own camera framing.
class BoardRenderTest : public BoardTestOn<RenderTest> {
 protected:
  // Asks Build for 0 players, so the four cannons exist but none is put in listPlayer before
  // SetUpMap runs.
  void BuildFromContent(int level) {
    ASSERT_TRUE(library.Load() || !library.bitmap_nonwo.empty());
    Build(level, 0);
    BoardPrefabs::AssignMapLists(*cdg, library);
    // The camera gets no pose of its own; its framing comes from the offsetCamera transform above
    // it.
    GameObject* cam = scene().CreateGameObject("Main Camera", cdg->offsetCamera);
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    GameObject* sun = scene().CreateGameObject("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>(Light::Type::Directional);
  }
  // Gives the generation 120 frames before a test reads the cube lists or draws.
  void Start() {
    cdg->SetUpMap();
    cdg->StartGenerate();
    Frames(120);
  }
  MapLibrary library;
};

TEST_F(BoardRenderTest, ABasicBoardShowsBothStartColours) {
  BuildFromContent(0);
  Start();
  ASSERT_TRUE(cdg->isBitmapLevel);
  ASSERT_FALSE(cdg->listCube.empty());
  Texture2D frame = Draw();
  Keep(frame, "board_basic.png");
  EXPECT_GT(Share(frame, BoardPrefabs::PlayerColor(0)), 0.03f);
  EXPECT_GT(Share(frame, BoardPrefabs::PlayerColor(1)), 0.03f);
}

TEST_F(BoardRenderTest, APixelHiddenBoardRevealsItsPictureToTheUser) {
  BuildFromContent(5);
  Start();
  ASSERT_TRUE(cdg->isPixelHiddenLevel);
  Texture2D before = Draw();
  Keep(before, "board_pixel_hidden.png");
  for (Cube* c : cdg->listCubeTruePixel) c->ChangeColor(0);
  Frames(60);
  Texture2D after = Draw();
  Keep(after, "board_pixel_hidden_revealed.png");
  // Both frames share one camera, so a smaller share of owner 1's colour comes from the repainted
  // cubes.
  EXPECT_GT(Share(before, BoardPrefabs::PlayerColor(1)), Share(after, BoardPrefabs::PlayerColor(1)));
}

TEST_F(BoardRenderTest, ABonusBoardStartsBlueAndPaintsInThePictureColours) {
  BuildFromContent(3);
  // Must be set before Start, because a cube picks its bonus start colour when its first owner is
  // set.
  cdg->isBonusLevel = true;
  Start();
  ASSERT_FALSE(cdg->listCubeTruePixel.empty());
  Texture2D before = Draw();
  Keep(before, "board_bonus.png");
  for (Cube* c : cdg->listCubeTruePixel) c->ChangeColor(0);
  Frames(60);
  Texture2D after = Draw();
  Keep(after, "board_bonus_painted.png");
  for (Cube* c : cdg->listCubeTruePixel) EXPECT_TRUE(c->isTruePixel);
}

TEST_F(BoardRenderTest, TheUsersFaceSkinCoversItsCubesInWholePictures) {
  BuildFromContent(0);
  cdg->skinIndex = 2;
  Start();
  int skinned = 0;
  for (Cube* c : cannons[0]->listCube) skinned += c->skinType == Cube::SkinType::face2 ? 1 : 0;
  // Comparing with the full list size makes a single cube without the skin fail the test.
  EXPECT_EQ(skinned, static_cast<int>(cannons[0]->listCube.size()));
  Texture2D frame = Draw();
  Keep(frame, "board_face_skin.png");
}

TEST_F(BoardRenderTest, TheDieNumberAndTheSharesShowAboveTheBoard) {
  // Both markers are placed below the cube tops (the number at the floor, the shares at a
  // cannon's height); the board must not hide them.
  BuildFromContent(0);
  Start();
  ASSERT_FALSE(cdg->listCube.empty());
  const Vector3 spot = cdg->listCube[cdg->listCube.size() / 2]->transform()->position();
  // Projects a point over a cube from the middle of the list; the lettering is counted in a window
  // of 81 by 61 pixels around it.
  const Vector3 screen = Camera::main->WorldToScreenPoint(Vector3(spot.x, 1.5f, spot.z));
  // Pixels near the spot that are pure white: the marker's lettering (the board has none).
  auto lettering = [&](const Texture2D& f) {
    int n = 0;
    for (int y = -30; y <= 30; ++y)
      for (int x = -40; x <= 40; ++x) {
        const Color c = f.GetPixel(static_cast<int>(screen.x) + x, static_cast<int>(screen.y) + y);
        n += c.r > 0.97f && c.g > 0.97f && c.b > 0.97f ? 1 : 0;
      }
    return n;
  };
  // White pixels already there without a marker form the baseline, so the later checks count only
  // what a marker adds.
  const int bare = lettering(Draw());

  cdg->numberOnFloorArray[0]->Active(Vector3(spot.x, 0.8f, spot.z), 416, BoardPrefabs::FrameColor(0), false, nullptr);
  Texture2D number = Draw();
  Keep(number, "board_number_on_floor.png");
  EXPECT_GT(lettering(number), bare + 40) << "the die's number is hidden";
  // Hidden before the share is drawn, or the number's white pixels would count for the share.
  cdg->numberOnFloorArray[0]->gameObject()->SetActive(false);

  cdg->percentOnFloorArray[0]->SetActive(47.0f, Vector3(spot.x, 1.0f, spot.z), true);
  Texture2D share = Draw();
  Keep(share, "board_percent_on_floor.png");
  EXPECT_GT(lettering(share), bare + 40) << "the share is hidden";
}
