#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/math.hpp"

class Mesh;
class Texture2D;
struct Sprite;

// Pictures the battle's pieces are drawn with, made in code: the die's numbered faces, the
// booster icons, round discs and rims.
namespace PlayerArt {

// Booster icons by booster number; number 0 (no booster) has none.
constexpr int kBoosterIcons = 8;

// One die face atlas: 3 x 2 cells of 64 pixels, cell i showing numbers[i] on the colour.
std::shared_ptr<Texture2D> FaceAtlas(const std::array<int, 6>& numbers, const Color& colour, const std::string& name);
// A unit cube whose six faces map to the six cells of a FaceAtlas.
std::shared_ptr<Mesh> DiceMesh();
// The 12 x 12 pixel icon of a booster; nullptr for a number without one.
std::shared_ptr<Sprite> BoosterIcon(int booster, const std::string& name);
// A filled circle (or a ring when inner > 0) one world unit across.
std::shared_ptr<Sprite> RoundSprite(float inner, const std::string& name);

}  // namespace PlayerArt
