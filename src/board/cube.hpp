#pragma once
#include <memory>

#include "platform/core/animation_curve.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/material.hpp"

class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Player;
class BoardBattle;
struct BoardLooks;

/// One cell of the battle board: its owner, the hits it still takes, its look and its small
/// animations (pop-in, hit bounce with its spread to the neighbours, wave, end shrink).
class Cube : public Behaviour {
 public:
  enum class SkinType {
    none = 0, face1, face2, face3, face4, face5, face6, face7, face8, face9, face10, face11, face12, face13
  };
  enum class DefaultType { none = 0, stone_0, stone_1, stone_2, stone_3, stone_4 };

  /// Face skins a cube can show (face1 .. face13); skin numbers above this leave the look as it is.
  static constexpr int kFaceCount = 13;

  SkinType skinType = SkinType::none;
  DefaultType defaultType = DefaultType::none;
  int HealthIndex = 1;
  int SkinTypeIndex = 0;
  int DefaultTypeIndex = 0;
  int NumberID = -1;
  /// Tile 0..15 of this cube inside a 4 x 4 face picture, set by the skin sweep.
  int SkinTypeID = 0;
  bool isHitAnim = false;
  bool isLineBang = false;
  bool isPixelCube = false;
  bool isTruePixel = false;
  bool isHardColor = false;
  MeshFilter* meshFilter = nullptr;
  MeshRenderer* rend = nullptr;
  /// The outline child, shown or hidden as a whole.
  MeshRenderer* rendOutline = nullptr;
  std::shared_ptr<Material> m_pixel;
  std::shared_ptr<Material> m_nopixel;
  Player* myPlayer = nullptr;
  /// The battle this cube belongs to, handed over when the board takes the cube.
  BoardBattle* battle = nullptr;
  Color colorPixel = Color::white();
  MaterialPropertyBlock mpb;
  /// The wave's height curve over 0..1.
  AnimationCurve animCurve;

  void GenerateCube(Vector3 _position, float _scale, int _defaultTypeIndex, int _skinIndex, bool _animActive,
                    bool _isPixelCube, Color _colorPixel);
  void ChangeColorStart(int _numberID, int _skinTypeIndex);
  /// A hit by player _numberID: one health off, and at zero the cube becomes that player's.
  void ChangeColor(int _numberID);
  void SetSkinType(int _skinIndex, bool _isStart);
  void InitID(int _skinID);
  void ChangeColorWin();
  void ActiveOutline(bool _isActive);
  void Hit_Effect(bool _isMain);
  void Active_Effect();
  void End_Effect();
  void WaveAnimation();
  void Hide();
  void Test_ChangeMesh(std::shared_ptr<Mesh> _mesh, std::shared_ptr<Material> _mat);

  void OnTriggerEnter(Collider* other) override;
  void OnDisable() override;

 private:
  void SetHealth();
  void SetSkinType(SkinType _skinType);
  void ChangeColorPixelCube();
  void AddCubeToPlayer();
  void SetLayerByOwner();
  void SetMainMaterial(const std::shared_ptr<Material>& m);
  void SetMesh(const std::shared_ptr<Mesh>& m);
  const BoardLooks& Looks() const;

  Routine C_Active_Effect();
  Routine C_Hit_Effect(bool _isMain);
  Routine C_ExtraEffect(bool _isMain);
  Routine C_End_Effect();
  Routine C_WaveAnimtion();
};
