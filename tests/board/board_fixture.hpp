#pragma once
#include <string>
#include <vector>

#include "battle/canon_dice_game.hpp"
#include "scene/board_prefabs.hpp"
#include "board/cube.hpp"
#include "board/pool_cube.hpp"
#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/store/player_prefs.hpp"
#include "players/player.hpp"
#include "support/battle_fixture.hpp"
#include "support/scene_fixture.hpp"

// A cannon that only finishes its turns: the board tests need players, not their throws.
struct IdlePlayer : Player {
  void SetTypePlayer(TypePlayer type) override { typePlayer = type; }
  void UpdateDiceNumber() override {}
  void ActiveNumberText(bool) override {}
};

// A battle controller with the board pieces, a hidden game flow controller (no level set-up of
// its own), the switches, physics and four idle cannons, over any scene fixture.
template <typename Base>
class BoardTestOn : public Base {
 protected:
  using Base::engine;
  using Base::Frames;

  Scene& S() { return Base::scene(); }

  BoardTestOn() : physics(&engine) {
    PlayerPrefs::DeleteAll();
  }

  void Build(int level = 0, int players = 2) {
    managers.Create(S(), level, true);
    settings = managers.settings;
    gm = managers.gm;
    cdg = managers.cdg;
    cdg->offsetCamera = S().CreateGameObject("OffsetCamera")->transform();
    pieces = SetUpBoardForTests(S(), *cdg);
    for (int i = 0; i < 4; ++i) {
      GameObject* cannon = S().CreateGameObject("Player" + std::to_string(i));
      auto* p = cannon->AddComponent<IdlePlayer>();
      cannons.push_back(p);
      cdg->listCannon.push_back(p);
    }
    for (int i = 0; i < players; ++i) {
      cannons[i]->ID = i;
      cdg->listPlayer.push_back(cannons[i]);
    }
    Frames(1);
  }

  Cube* NewCube(Vector3 position, float scale = 1.0f) {
    Cube* c = pieces.poolCube->GetCubeInPool();
    c->battle = cdg;
    c->GenerateCube(position, scale, 0, cdg->skinIndex, false, false, Color::black());
    return c;
  }

  PhysicsWorld physics;
  BattleManagers managers;
  SettingGame* settings = nullptr;
  GameManager* gm = nullptr;
  CanonDiceGame* cdg = nullptr;
  BoardPieces pieces;
  std::vector<IdlePlayer*> cannons;
};

using BoardTest = BoardTestOn<SceneTest>;
