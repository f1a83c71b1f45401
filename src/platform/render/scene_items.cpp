#include "platform/render/scene_items.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/particle_system.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/canvas.hpp"

namespace {
Vector4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

void SceneItems::AddMesh(const std::shared_ptr<Mesh>* mesh, const Material* mat, const Matrix4x4& model,
                         const Color& color, bool castShadows, bool receiveShadows) {
  // Static because the item keeps a pointer to its material beyond this call.
  static const Material kDefault;
  if (!mat) mat = &kDefault;
  // The bounding sphere, for culling against the view's planes and the size on screen.
  const Bounds& b = (*mesh)->bounds;
  const Vector3 centre(model * Vector4(b.center, 1.0f));
  // The longest model axis scales the radius, so the sphere still encloses a mesh stretched
  // unevenly: scales of 1, 2 and 3 give 3.
  const float scale = std::sqrt(std::max({glm::dot(Vector3(model[0]), Vector3(model[0])), glm::dot(Vector3(model[1]), Vector3(model[1])),
                                          glm::dot(Vector3(model[2]), Vector3(model[2]))}));
  const float radius = glm::length(b.extents) * scale;
  if (tier_ == RenderTier::Cheap && *mesh) {
    const float depthOfCentre = glm::dot(centre - view_.camPos, view_.camForward);
    // A sphere's own radius on screen (the bounding box's half diagonal is sqrt 3 times it).
    const float sphereRadius = b.extents.x * scale;
    // Radius 0.5 at depth 20 with 800 pixels per unit gives 20 pixels. A centre level with or
    // behind the camera has no usable projection and counts as huge.
    const float pixels = depthOfCentre > 0.0f ? sphereRadius * view_.pixelsPerUnit / depthOfCentre : 1e30f;
    mesh = cheap_.StandInFor(mesh, model, view_.camPos, pixels);
  }
  bool inView = true;
  // Outside means wholly behind at least one plane. The item is kept even then, only marked,
  // because it may still cast a shadow into view.
  for (const Vector4& p : view_.frustum) inView = inView && glm::dot(Vector3(p), centre) + p.w >= -radius;
  // Taken before the push, so it is the new record's own position; sorting the items later leaves
  // this link intact.
  const uint32_t index = static_cast<uint32_t>(instanceData.size());
  const float unlit = mat->shading == Material::Shading::Unlit ? 1.0f : 0.0f;
  instanceData.push_back({model, ToVec(color), Vector4(receiveShadows ? 1.0f : 0.0f, unlit, 0, 0)});
  Vector3 pos(model[3]);
  float depth = glm::dot(pos - view_.camPos, view_.camForward);
  MeshItem item{mesh, mat, &mat->mainTexture, depth, index, castShadows, inView};
  (mat->transparent ? blendedMeshes : opaque).push_back(item);
}

void SceneItems::Collect(const Camera* cam) {
  instanceData.clear();
  opaque.clear();
  blendedMeshes.clear();
  blended.clear();
  const Scene* scene = Scene::current;
  for (Renderer* r : Renderer::All()) {
    // With no current scene set, visible renderers of all scenes pass.
    if (!r->isVisible() || (scene && r->gameObject()->scene() != scene)) continue;
    const Transform* t = r->transform();
    switch (r->kind()) {
      case Renderer::Kind::Mesh: {
        auto* mr = static_cast<MeshRenderer*>(r);
        if (!mr->mesh()) break;
        const MeshFilter* f = mr->gameObject()->GetComponent<MeshFilter>();
        AddMesh(&f->mesh, mr->sharedMaterial.get(), t->localToWorldMatrix(), mr->drawColor(), mr->castShadows,
                mr->receiveShadows);
        break;
      }
      case Renderer::Kind::Particles: {
        auto* ps = static_cast<ParticleSystem*>(r);
        if (ps->mesh) {
          // Lit copies of a mesh (cube debris): instanced like any other mesh.
          const ParticleSystem::Particle* p = ps->particles();
          for (int i = 0; i < ps->particleCount(); ++i) {
            float life = p[i].age / p[i].lifetime;
            // The size runs from full at birth to sizeAtEnd at the end of life: size 0.4 with
            // sizeAtEnd 0.25 is 0.25 halfway through (0.4 * 0.625).
            float size = p[i].size * Mathf::LerpUnclamped(1.0f, ps->sizeAtEnd, life);
            Matrix4x4 m = MakeTRS(p[i].position, Quat::AngleAxis(p[i].rotation, p[i].spinAxis), Vector3(size));
            Color c = p[i].color;
            // The tint goes into the instance colour, as batches may mix materials of different
            // colours.
            if (ps->material) c = Color::Mul(c, ps->material->color);
            AddMesh(&ps->mesh, ps->material.get(), m, c, false, true);
          }
        } else if (ps->particleCount() > 0) {
          // The whole system is one item, sorted by its object's position and not by each
          // particle's.
          blended.push_back({r, 0, r->sortingOrder, glm::dot(t->position() - view_.camPos, view_.camForward)});
        }
        break;
      }
      default:
        blended.push_back({r, 0, r->sortingOrder, glm::dot(t->position() - view_.camPos, view_.camForward)});
        break;
    }
  }
  Canvas::RootsInOrder(canvases);
  for (Canvas* c : canvases) {
    if (c->renderMode != Canvas::RenderMode::WorldSpace || !c->gameObject()->activeInHierarchy()) continue;
    if (scene && c->gameObject()->scene() != scene) continue;
    // Kind 1 marks the pointer as a Canvas; reading it as a Renderer, as DrawsOnTop does for kind
    // 0, would be wrong.
    blended.push_back({c, 1, c->sortingOrder, glm::dot(c->transform()->position() - view_.camPos, view_.camForward)});
  }
}
