#pragma once
#include <functional>
#include <string>

#include "platform/core/math.hpp"
#include "platform/ui/text.hpp"

class Scene;
class GameObject;
class Transform;
class Image;
class Button;
class RectTransform;

/// Small helpers that build the interface's widget trees in canvas units (1080 x 1920).
namespace UIBuilder {
/// The game's interface palette.
namespace Palette {
inline constexpr Color Ink{0.16f, 0.18f, 0.24f, 1.0f};
inline constexpr Color Paper{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Shade{0.07f, 0.09f, 0.16f, 0.55f};
inline constexpr Color Accent{1.0f, 0.78f, 0.16f, 1.0f};
inline constexpr Color AccentDark{0.86f, 0.52f, 0.05f, 1.0f};
inline constexpr Color Good{0.30f, 0.78f, 0.42f, 1.0f};
inline constexpr Color Bad{0.93f, 0.33f, 0.32f, 1.0f};
inline constexpr Color CoinGold{1.0f, 0.80f, 0.18f, 1.0f};
inline constexpr Color CoinRim{0.85f, 0.55f, 0.05f, 1.0f};
}  // namespace Palette

GameObject* MakeCanvas(Scene& scene, const std::string& name, int sortingOrder);
/// A full-screen panel, optionally with a tinted backdrop.
GameObject* Panel(Scene& scene, Transform* parent, const std::string& name, const Color& backdrop);
/// A plain rectangle at an anchor point.
Image* Box(Scene& scene, Transform* parent, const std::string& name, const Vector2& anchor, const Vector2& position,
           const Vector2& size, const Color& color, float cornerRadius = 0.0f);
Text* Label(Scene& scene, Transform* parent, const std::string& name, const std::string& text, const Vector2& anchor,
            const Vector2& position, const Vector2& size, float fontSize, const Color& color,
            Text::Alignment alignment = Text::Alignment::MiddleCenter, bool bold = true);
/// A coin drawn as two rounded discs (no texture of its own, so it batches with the panels).
GameObject* Coin(Scene& scene, Transform* parent, const std::string& name, const Vector2& anchor, const Vector2& pos,
                 float size);
/// Gives a label a dark rim that keeps it readable over the board.
void Outline(Text* label, float width = 4.0f);
/// A rounded button with a caption that shrinks while pressed; returns the button, whose caption
/// is its first Text child.
Button* ButtonWithCaption(Scene& scene, Transform* parent, const std::string& name, const std::string& caption,
                          const Vector2& anchor, const Vector2& position, const Vector2& size, const Color& color,
                          std::function<void()> onClick);
}  // namespace UIBuilder
