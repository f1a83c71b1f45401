/*
 * Keeps one shared tube that is rebuilt from a line renderer's points whenever the arc is shown.
 * Awake prepares the mesh and hides the tube, and UpdateStep does nothing until that has happened.
 */
#include "players/trajectory_3d.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/scene/line_renderer.hpp"
#include "platform/scene/mesh.hpp"
#include "platform/scene/mesh_renderer.hpp"

void Trajectory3D::Awake() {
  Instance = this;
  if (!pmg) pmg = gameObject()->GetComponent<MeshRenderer>();
  MeshFilter* filter = gameObject()->GetComponent<MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
  if (!filter->mesh) filter->mesh = std::make_shared<Mesh>();
  // Shared with the filter, so rebuilding mesh_ changes the mesh the filter holds.
  mesh_ = filter->mesh;
  if (pmg) pmg->enabled = false;
}

void Trajectory3D::OnDestroy() {
  // A newer instance may have registered since; it must not be cleared.
  if (Instance == this) Instance = nullptr;
}

void Trajectory3D::UpdateStep(LineRenderer* _lineRenderer) {
  if (!pmg || !mesh_ || !_lineRenderer) return;
  pmg->enabled = true;
  // The tube is built in world space, so this object stays at the origin unturned.
  transform()->SetPosition(Vec3::zero);
  transform()->SetRotation(Quat::identity);
  transform()->SetLocalScale(Vec3::one);
  const auto& points = _lineRenderer->positions();
  mesh_->SetTube(points.data(), static_cast<int>(points.size()), radius);
}

void Trajectory3D::Hide() {
  if (pmg) pmg->enabled = false;
}
