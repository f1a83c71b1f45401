#pragma once

class CanonDiceGame;
class Scene;

/// With --dev: a column of colour swatches at the screen's right edge, one per material worth
/// tuning (the user's and Blue's cubes, the board border, the floor, the cube outline), and the
/// shared colour picker panel they open.
namespace ColorTuningPrefab {
void Build(Scene& scene, CanonDiceGame& cdg);
}  // namespace ColorTuningPrefab
