#pragma once
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class Material;
class MeshRenderer;
class PixelArt;

/// One cell of a pixel-art picture. It shows the empty-cell look; the block placed on it shows
/// the picture's colour.
class Pixel : public Behaviour {
 public:
  bool isFilled = false;
  MeshRenderer* rend = nullptr;
  /// The colour of its picture pixel.
  Color mainColor = Color::white();
  /// Looks of the cell; entry 0 is the empty cell.
  std::vector<std::shared_ptr<Material>> m_pixel;
  /// The bonus the cell belongs to, handed over when the picture takes it.
  PixelArt* pixelArt = nullptr;

  /// Lays the cell out empty at _position with a uniform _scale; _usePhysic2D is not used.
  void Active(const Vector3& _position, float _scale, const Color& _mainColor, bool _usePhysic2D);
  /// Restores a filled cell of a saved picture: its block stands on it at once.
  void AutoFill();
  void Hide();
  /// Where a block placed on this cell stands.
  Vector3 StackPosition() const;
};
