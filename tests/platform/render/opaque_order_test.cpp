#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/mesh_batcher.hpp"
#include "platform/scene/material.hpp"
#include "platform/scene/mesh.hpp"

// The opaque pass groups draws by mesh. Grouped by address, which of two meshes drew first
// depended on where the heap had put them, and with it which of two faces at one depth won.
TEST(OpaqueOrderTest, MeshesGroupInTheOrderTheyWereMadeAndTiesKeepTheScenesOrder) {
  // The older mesh at the higher address of two neighbouring slots.
  std::array<std::optional<Mesh>, 2> slots;
  slots[1].emplace();
  slots[0].emplace();
  const std::shared_ptr<Mesh> older(std::shared_ptr<void>(), &*slots[1]);
  const std::shared_ptr<Mesh> younger(std::shared_ptr<void>(), &*slots[0]);
  ASSERT_LT(younger.get(), older.get());

  Material look(Color::white());
  std::vector<MeshItem> items;
  // The younger mesh first in the scene, every item at one depth, two items per mesh.
  uint32_t data = 0;
  for (const std::shared_ptr<Mesh>* mesh : {&younger, &younger, &older, &older})
    items.push_back({mesh, &look, nullptr, 5.0f, data++, true, true});
  MeshBatcher::SortOpaque(items);

  std::vector<uint32_t> order;
  for (const MeshItem& item : items) order.push_back(item.data);
  EXPECT_EQ(order, (std::vector<uint32_t>{2, 3, 0, 1})) << "the older mesh first, each mesh's items in the scene's order";
}

TEST(OpaqueOrderTest, ACopyIsYoungerThanItsOriginal) {
  auto mesh = Mesh::CreateCube();
  const Mesh copy = *mesh;
  EXPECT_GT(copy.serial(), mesh->serial());
}
