#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/game_manager.hpp"
#include "meta/ui_manager.hpp"
#include "platform/app/standard_systems.hpp"
#include "platform/app/trace.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/store/player_prefs.hpp"
#include "scene/game_scene.hpp"
#include "support/scene_fixture.hpp"

/// The whole game scene, headless, on an in-memory store. Stored values and switches are set
/// before the scene is built with Build().
class GameSceneTest : public SceneTest {
 protected:
  GameSceneTest() : systems(engine) {
    // The game's own systems replace the bare fixture's tween manager.
    engine.RemoveSystem(&tweens);
    PlayerPrefs::store().OpenInMemory();
    Trace::CaptureForTests(true);
  }
  ~GameSceneTest() override {
    engine.UnloadScene();
    Trace::CaptureForTests(false);
    PlayerPrefs::store().OpenInMemory();
  }
  void Build(std::vector<std::pair<std::string, std::string>> switches = {}) {
    GameSetup setup;
    setup.switches = std::move(switches);
    engine.LoadScene([setup](Scene& s) { BuildGameScene(s, setup); });
  }
  GameManager* gm() { return GameManager::Instance; }
  /// The main menu is up over a built level: START may be pressed.
  bool MenuReady() { return gm() && gm()->isShopping && !gm()->isLoadingMap && UIManager::Instance->MainMenuUI->activeSelf(); }
  /// Steps until the predicate holds (at most maxFrames); true when it held.
  template <typename F>
  bool RunUntil(F f, int maxFrames = 60 * 20) {
    return engine.RunUntil(f, maxFrames);
  }
  StandardSystems systems;
};
