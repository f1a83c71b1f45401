// Throw-to-rest report of the dice: 200 seeded throws of the battle's die onto a walled floor,
// each thrown like a drag of the user (a random arc length and direction toward the board), and
// the game time from the launch until the die reports rest. Prints the median and the longest
// time, and how many throws had to be stopped by the 12-second limit or left the board.
// Run: build/dice_bench [throws] [seed]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "battle/canon_dice_game.hpp"
#include "board/battle_layers.hpp"
#include "platform/app/engine.hpp"
#include "platform/app/standard_systems.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/scene/game_object.hpp"
#include "players/dice.hpp"
#include "players/player.hpp"
#include "scene/player_prefabs.hpp"

int main(int argc, char** argv) {
  const int throws = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u;
  Time::Reset();
  Random::InitState(seed);
  Engine engine;
  StandardSystems systems(engine);
  Dice* dice = nullptr;
  Player* thrower = nullptr;
  engine.LoadScene([&](Scene& scene) {
    PlayerPrefabs::ConfigurePhysics(systems.physics());
    BattleLayers::SetCollisionMatrix(systems.physics());
    // A die is thrown by a player of a battle; both stay hidden, the bench throws by hand.
    GameObject* battle = scene.CreateGameObject("CanonDiceGame");
    battle->SetActive(false);
    GameObject* cannon = scene.CreateGameObject("Player");
    cannon->SetActive(false);
    thrower = cannon->AddComponent<Player>();
    thrower->CDG = battle->AddComponent<CanonDiceGame>();
    PlayerPrefabs::BuildFloor(scene, nullptr);
    // The board's border: walls around a 30 x 30 board.
    for (int side = 0; side < 4; ++side) {
      GameObject* wall = scene.CreateGameObject("Wall");
      const bool alongX = side < 2;
      const float at = side % 2 == 0 ? 15.5f : -15.5f;
      wall->transform()->SetPosition(alongX ? Vector3(0, 1.5f, at) : Vector3(at, 1.5f, 0));
      wall->AddComponent<BoxCollider>()->SetSize(alongX ? Vector3(32, 3, 1) : Vector3(1, 3, 32));
    }
    auto looks = PlayerPrefabs::CreateLooks();
    dice = scene.Instantiate(PlayerPrefabs::DiceTemplate(looks))->GetComponent<Dice>();
    dice->gameObject()->SetActive(false);
  });

  std::vector<float> rest;
  rest.reserve(static_cast<size_t>(throws));
  int forced = 0;
  for (int i = 0; i < throws; ++i) {
    // A drag of 2 to 14 world units from a cannon at the board's edge, toward the board.
    const float t = Random::Range(0.1f, 0.7f);
    const float yaw = Random::Range(-40.0f, 40.0f);
    const Vector3 forward = Quat::Euler(0, yaw, 0) * Vec3::forward;
    const float s = 25.0f * t, w = 10.0f + 20.0f * t;
    const Vector3 velocity(forward.x * s, w, forward.z * s);
    dice->ActiveDice(0, Vector3(0, 3.4f, -13.0f), velocity, thrower, false, Vec3::zero);
    if (!engine.RunUntil([&] { return dice->isDone; }, 60 * 20)) {
      std::printf("throw %d never reported rest\n", i);
      return 1;
    }
    rest.push_back(dice->restSeconds());
    forced += dice->wasForcedToRest() ? 1 : 0;
    dice->gameObject()->SetActive(false);
    engine.Step();
  }
  std::sort(rest.begin(), rest.end());
  const size_t n = rest.size();
  const float median = n % 2 ? rest[n / 2] : 0.5f * (rest[n / 2 - 1] + rest[n / 2]);
  std::printf("dice throw-to-rest over %d seeded throws (seed %u, gravity %.1f): median %.2f s, longest %.2f s, "
              "shortest %.2f s, stopped by the limit or off the board: %d\n",
              throws, seed, PlayerPrefabs::kGravity, median, rest.back(), rest.front(), forced);
  engine.UnloadScene();
  return 0;
}
