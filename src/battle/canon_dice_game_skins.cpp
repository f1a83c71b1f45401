/*
 * Changes the looks of the battle: block skin, turret, background colours, and test swaps of the
 * cubes' mesh and rotation. The button handlers step an index that goes back to 0 after its last
 * value, and the index stays in the battle for pieces that read it later. The mesh test needs
 * GetAllMeshFromParentMesh first, since that fills the two lists Test_ChangeMeshCube steps
 * through.
 */
#include <string>

#include "battle/canon_dice_game.hpp"
#include "board/cube.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/material.hpp"
#include "platform/scene/mesh_filter.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/ui/text.hpp"
#include "players/player.hpp"

namespace {
// Entry 0 of the board's looks takes the colour of a style's source entry.
void CopyColour(const std::vector<std::shared_ptr<Material>>& to, const std::vector<std::shared_ptr<Material>>& from,
                size_t source) {
  // A short table or an empty entry leaves the present colour as it is.
  if (to.empty() || source >= from.size() || !to[0] || !from[source]) return;
  to[0]->SetColor("_Color", from[source]->GetColor("_Color"));
}
}  // namespace

void CanonDiceGame::UpdateBlockSkin(int _n) {
  skinIndex = _n;
  // Each cube decides for itself: outside bonus levels the user's cubes take the skin, and the
  // others fall back to skin 0.
  for (Cube* cube : listCube)
    if (cube) cube->SetSkinType(skinIndex, false);
  if (_skinIndexText) _skinIndexText->text = std::to_string(skinIndex);
}

void CanonDiceGame::UpdateTurretPlayer(int _n) {
  TurretIndex = _n;
  // Before any battle there is no cannon to dress; it takes TurretIndex when switched on.
  if (!listPlayer.empty() && listPlayer[0]) listPlayer[0]->UpdateTurret(_n);
}

void CanonDiceGame::OnClick_NextSkin() { UpdateBlockSkin(skinIndex >= kLastSkin ? 0 : skinIndex + 1); }

void CanonDiceGame::OnClick_NextDefaultSkin() {
  defaultSkinIndex = defaultSkinIndex >= kLastDefaultSkin ? 0 : defaultSkinIndex + 1;
  if (_defaultSkinIndexText) _defaultSkinIndexText->text = std::to_string(defaultSkinIndex);
}

void CanonDiceGame::OnClick_NextBackGround() {
  CurrentBGIndex = CurrentBGIndex >= kLastBackGround ? 0 : CurrentBGIndex + 1;
  // Water goes off for every background and comes back only for number 2, which leaves the colours
  // untouched.
  if (waterObject) waterObject->SetActive(false);
  if (CurrentBGIndex == 2) {
    if (waterObject) waterObject->SetActive(true);
    return;
  }
  // Entry 0 is the one being overwritten, so the styles start at 1: background 0 reads entry 1,
  // the others entry 2.
  const size_t source = CurrentBGIndex == 0 ? 1 : 2;
  CopyColour(m_bang, m_bang, source);
  CopyColour(m_vienbang, m_vienbang, source);
  CopyColour(m_CubeOutline, m_vienbang, source);
}

void CanonDiceGame::GetAllMeshFromParentMesh() {
  Test_AllMesh.clear();
  Test_AllMaterial.clear();
  if (!parentMesh) return;
  for (Transform* child : parentMesh->children())
    for (Transform* grandchild : child->children()) {
      auto* filter = grandchild->gameObject()->GetComponent<MeshFilter>();
      auto* renderer = grandchild->gameObject()->GetComponent<MeshRenderer>();
      // Missing parts are stored as nullptr so that both lists keep the same length and one index
      // fits both.
      Test_AllMesh.push_back(filter ? filter->mesh : nullptr);
      Test_AllMaterial.push_back(renderer ? renderer->sharedMaterial : nullptr);
    }
}

void CanonDiceGame::Test_ChangeMeshCube() {
  if (Test_AllMesh.empty()) return;
  // The lists may have been refilled with fewer entries since the last step.
  if (Test_MeshIndex < 0 || Test_MeshIndex >= static_cast<int>(Test_AllMesh.size())) Test_MeshIndex = 0;
  const auto& mesh = Test_AllMesh[static_cast<size_t>(Test_MeshIndex)];
  const auto material = Test_MeshIndex < static_cast<int>(Test_AllMaterial.size())
                            ? Test_AllMaterial[static_cast<size_t>(Test_MeshIndex)]
                            : nullptr;
  for (const auto* list : {&listCube, &listCubeTest})
    for (Cube* cube : *list)
      if (cube) cube->Test_ChangeMesh(mesh, material);
  // With three meshes the calls go through 0, 1, 2 and back to 0.
  Test_MeshIndex = Test_MeshIndex + 1 >= static_cast<int>(Test_AllMesh.size()) ? 0 : Test_MeshIndex + 1;
}

void CanonDiceGame::Test_RotateCube90() {
  // Only the visible body turns; the cube's own transform keeps its rotation.
  for (const auto* list : {&listCube, &listCubeTest})
    for (Cube* cube : *list)
      if (cube && cube->rend) cube->rend->transform()->Rotate(Vector3(0.0f, 90.0f, 0.0f));
}
