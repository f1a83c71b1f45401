/*
 * Checks that a registry lists the objects that are alive and drops each one when it is destroyed,
 * first with a bare type and then with renderers, lights and canvases in a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/scene/light.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/canvas.hpp"
#include "support/scene_fixture.hpp"

namespace {

struct Tracked {
  // Registration is tied to this member's lifetime, so Tracked needs no code of its own to join or
  // leave.
  Registry<Tracked>::Entry entry{this};
};

// Filling gaps from the end changes the registry's order, so both sides are sorted before
// comparing.
std::vector<Tracked*> Sorted(std::vector<Tracked*> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(Registry, HoldsExactlyTheLiveObjectsWhateverOrderTheyLeaveIn) {
  std::vector<std::unique_ptr<Tracked>> items;
  for (int i = 0; i < 5; ++i) items.push_back(std::make_unique<Tracked>());
  // Leave from the middle, the front and the back; each gap is filled from the end.
  for (size_t leaving : {2u, 0u, 2u}) {
    // Index 2 is the middle of five, 0 the front of four and 2 the back of three.
    items.erase(items.begin() + static_cast<long>(leaving));
    std::vector<Tracked*> live;
    for (auto& t : items) live.push_back(t.get());
    EXPECT_EQ(Sorted(Registry<Tracked>::All()), Sorted(live));
  }
  items.clear();
  EXPECT_TRUE(Registry<Tracked>::All().empty());
}

class RegistrySceneTest : public SceneTest {};

TEST_F(RegistrySceneTest, RenderersLightsAndCanvasesLeaveWithTheirScene) {
  // Counts are taken relative to this start, since the registries are shared by the whole process.
  const size_t renderers = Renderer::All().size(), lights = Light::All().size(), canvases = Canvas::All().size();
  for (int i = 0; i < 3; ++i) scene().CreateGameObject("Cube")->AddComponent<MeshRenderer>();
  scene().CreateGameObject("Sun")->AddComponent<Light>();
  Canvas::Create(scene(), "Menu");
  EXPECT_EQ(Renderer::All().size(), renderers + 3);
  EXPECT_EQ(Light::All().size(), lights + 1);
  EXPECT_EQ(Canvas::All().size(), canvases + 1);
  engine.UnloadScene();
  EXPECT_EQ(Renderer::All().size(), renderers);
  EXPECT_EQ(Light::All().size(), lights);
  EXPECT_EQ(Canvas::All().size(), canvases);
}

}  // namespace
