#pragma once
#include <memory>
#include <vector>

#include "platform/scene/behaviour.hpp"

class FixMap;
class Material;
class Renderer;

/// One country of the country map: its board, the camera offset framing it and its pieces on
/// the map, which show whether it has been won.
class Country : public Behaviour {
 public:
  bool IsDone = false;
  Transform* offsetCameraTransform = nullptr;
  const FixMap* fixMapObject = nullptr;
  /// Further pieces (islands and the like) that take the main piece's look.
  std::vector<Renderer*> extraCountry;
  /// The main piece's renderer: the renderer of child 0, looked up at every UpdateDone.
  Renderer* rend = nullptr;
  /// The looks by progress, handed over by the scene: 0 not yet won, 1 won.
  const std::vector<std::shared_ptr<Material>>* m_country = nullptr;

  /// Gives the main piece and every extra piece the won or the not-won material.
  void UpdateDone(bool _isDone);
};
