#pragma once
#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"

/// The managers of a battle that a test drives itself: the switches, the game flow controller
/// kept hidden (so it runs no level set-up of its own) and the battle controller, wired as the
/// game scene wires them. Fixtures add the pieces they need on top.
struct BattleManagers {
  SettingGame* settings = nullptr;
  GameManager* gm = nullptr;
  CanonDiceGame* cdg = nullptr;

  /// Creates the three in scene at level; with asInstance the hidden controller is also the one
  /// the game's code finds (its Awake, which would register it, never runs).
  void Create(Scene& scene, int level = 0, bool asInstance = false) {
    settings = scene.CreateGameObject("SettingGame")->AddComponent<SettingGame>();
    GameObject* gmObject = scene.CreateGameObject("GameManager");
    gmObject->SetActive(false);
    gm = gmObject->AddComponent<GameManager>();
    if (asInstance) GameManager::Instance = gm;
    gm->levelGame = level;
    cdg = scene.CreateGameObject("CanonDiceGame")->AddComponent<CanonDiceGame>();
    gm->canonDiceGame = cdg;
  }
};
