/*
 * Builds a scene object from a map record with three stands, then finds its camera node and
 * cannons again through MapObject::GetReferences and compares them with the record.
 */
#include <gtest/gtest.h>

#include "maps/map_object.hpp"
#include "support/scene_fixture.hpp"

namespace {

struct FakeCannon : Behaviour {
  // Numbers the copies as the prefab makes them, so the test can tell which cannon belongs to
  // which stand.
  int built = 0;
};

}  // namespace

class MapObjectTest : public SceneTest {};

TEST_F(MapObjectTest, ACameraNodeAndThreeCannonsGiveThreePlayersInChildOrder) {
  CountryBitMap map;
  map.nameCountry = "Three";
  map.listCube = {{0, 500, 0}};
  map.offsetCamera = {{2, 30, -14}, {60, 270, 0}};
  map.listPlayer = {{{1, 0, -3}, 0}, {{-3, 0, 1}, 90}, {{5, 0, 1}, 270}};
  int copies = 0;
  Prefab cannon = [&copies](Scene& s, Transform* parent) {
    GameObject* go = s.CreateGameObject("Cannon", parent);
    go->AddComponent<FakeCannon>()->built = ++copies;
    GameObject* barrel = s.CreateGameObject("Barrel", go->transform());
    // A second FakeCannon deeper in each copy. It must not be taken for a player, or the list
    // would hold six entries instead of three.
    barrel->AddComponent<FakeCannon>();
    return go;
  };
  GameObject* root = MapObject::Build(scene(), map, cannon);

  Transform* offsetCamera = nullptr;
  // Starts with a leftover entry: GetReferences has to replace the list's contents, since
  // appending would give four.
  std::vector<FakeCannon*> listPlayer{nullptr};
  MapObject::GetReferences(root, offsetCamera, listPlayer);
  ASSERT_NE(offsetCamera, nullptr);
  EXPECT_EQ(offsetCamera->gameObject()->name, "offsetCamera");
  EXPECT_EQ(offsetCamera->localPosition(), Vector3(2, 30, -14));
  EXPECT_NEAR(offsetCamera->localEulerAngles().y, 270.0f, 1e-3f);
  ASSERT_EQ(listPlayer.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(listPlayer[k]->built, k + 1);
    EXPECT_EQ(listPlayer[k]->gameObject()->name, "Player " + std::to_string(k));
    EXPECT_EQ(listPlayer[k]->transform()->localPosition(), map.listPlayer[k].position);
  }
  // A stand's yaw turns the cannon: 90 degrees faces +x.
  const Vector3 f = listPlayer[1]->transform()->forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-4f);
  EXPECT_NEAR(f.z, 0.0f, 1e-4f);
}
