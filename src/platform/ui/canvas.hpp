#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/registry.hpp"

class GameObject;
class Scene;
class RectTransform;
class Transform;

/// The root of a UI tree. A screen-space canvas lays its widgets out on a reference canvas of
/// 1080 x 1920 units scaled to the screen like a "scale with screen size" canvas. By default it
/// expands: the whole reference canvas always shows, so a wider window gives more room at the
/// sides and a narrower one more room above and below (a desktop window can be made narrower
/// than any phone). With screenMatch WidthOrHeight it matches the width or the height, as
/// matchWidthOrHeight says. Canvas units have their origin at the bottom-left.
/// A world-space canvas sits in the scene through its Transform (one canvas unit is one local
/// unit) and its size is its RectTransform's sizeDelta.
class Canvas : public Component {
 public:
  enum class RenderMode : uint8_t { ScreenSpaceOverlay, WorldSpace };

  Canvas();
  ~Canvas() override;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Vector2 referenceResolution{1080.0f, 1920.0f};
  enum class ScreenMatch : uint8_t { Expand, WidthOrHeight };
  ScreenMatch screenMatch = ScreenMatch::Expand;
  /// With WidthOrHeight: 0 matches the width, 1 the height; between blends the two on a log scale.
  float matchWidthOrHeight = 1.0f;
  /// Canvases with a higher order draw later and take pointer presses first.
  int sortingOrder = 0;

  /// Screen pixels per canvas unit.
  float scaleFactor() const;
  /// The canvas in canvas units (screen size divided by the scale factor).
  Vector2 canvasSize() const;
  Vector2 ScreenToCanvasPoint(const Vector2& screen) const { return screen / scaleFactor(); }
  Vector2 CanvasToScreenPoint(const Vector2& canvasPoint) const { return canvasPoint * scaleFactor(); }

  /// No canvas above it: it draws its tree and places itself on the screen.
  bool isRootCanvas() const;
  /// Places a screen canvas on the screen and syncs every shown widget's layout below it.
  void UpdateLayout();
  /// Creation order, which breaks ties between equal sorting orders.
  uint64_t serial() const { return serial_; }

  /// Every live canvas, nested ones included.
  static const std::vector<Canvas*>& All() { return Registry<Canvas>::All(); }
  /// Root canvases in drawing order (sorting order, then creation); fills out (cleared first).
  static void RootsInOrder(std::vector<Canvas*>& out);
  /// UpdateLayout of every shown root canvas.
  static void UpdateAllLayouts();

  /// Makes a GameObject with a RectTransform and a Canvas.
  static Canvas* Create(Scene& scene, std::string name, RenderMode mode = RenderMode::ScreenSpaceOverlay);

 private:
  void SyncTree(Transform* t, const RectTransform* parent, const Vector2& parentSize);
  Registry<Canvas>::Entry registryEntry_{this};
  uint64_t serial_ = 0;
  static inline uint64_t nextSerial_ = 1;
};
