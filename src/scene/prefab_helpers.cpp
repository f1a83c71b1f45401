/*
 * Makes the one-colour materials and cube blocks that models are put together from: a material
 * from Paint is handed to Block, which sets it on the renderer.
 */
#include "scene/prefab_helpers.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/scene/mesh.hpp"
#include "platform/scene/mesh_filter.hpp"
#include "platform/scene/mesh_renderer.hpp"

std::shared_ptr<Material> Paint(const Color& c, const std::string& name, bool unlit) {
  auto m = std::make_shared<Material>(c, name);
  if (unlit) m->shading = Material::Shading::Unlit;
  return m;
}

GameObject* Block(Scene& scene, const std::string& name, Transform* parent, const Vector3& centre, const Vector3& size,
                  const std::shared_ptr<Material>& paint) {
  GameObject* go = scene.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(centre);
  // Children parented to the block inherit this scale: under a size of (2, 1, 1) they stretch
  // twofold along x.
  go->transform()->SetLocalScale(size);
  go->AddComponent<MeshFilter>(Mesh::BuiltIn(Mesh::Primitive::Cube));
  go->AddComponent<MeshRenderer>(paint);
  return go;
}
