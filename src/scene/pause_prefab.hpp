#pragma once

class Scene;
class PauseMenu;

namespace PausePrefab {
/// Builds the pause overlay on a canvas of its own above every other panel, and the PauseMenu
/// that runs it.
PauseMenu* Build(Scene& scene);
}  // namespace PausePrefab
