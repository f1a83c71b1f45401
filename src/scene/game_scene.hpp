#pragma once
#include "platform/scene/scene.hpp"
#include "scene/game_setup.hpp"

/// Builds the game scene: managers, templates, their wiring and the designers' values.
void BuildGameScene(Scene& scene, const GameSetup& setup);
