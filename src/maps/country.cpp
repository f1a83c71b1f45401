/*
 * Shows a country as won or not won by putting one of two shared materials on its pieces.
 */
#include "maps/country.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/sprite_renderer.hpp"

namespace {
void SetLook(Renderer* r, const std::shared_ptr<Material>& m) {
  // A null renderer fails both casts, so a country without children needs no test of its own.
  if (auto* mesh = dynamic_cast<MeshRenderer*>(r)) mesh->sharedMaterial = m;
  else if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) sprite->sharedMaterial = m;
}
}  // namespace

void Country::UpdateDone(bool _isDone) {
  IsDone = _isDone;
  Transform* t = transform();
  rend = t->childCount() > 0 ? t->GetChild(0)->gameObject()->GetComponent<Renderer>() : nullptr;
  // Without both looks the pieces keep their materials, but IsDone and rend are already up to
  // date.
  if (!m_country || m_country->size() < 2) return;
  const std::shared_ptr<Material>& look = (*m_country)[_isDone ? 1 : 0];
  SetLook(rend, look);
  for (Renderer* r : extraCountry) SetLook(r, look);
}
