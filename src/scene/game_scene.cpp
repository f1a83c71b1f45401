#include "scene/game_scene.hpp"

#include "platform/scene/camera.hpp"

void BuildGameScene(Scene& scene, const GameSetup& setup) {
  GameObject* rig = scene.CreateGameObject("CameraRig");
  GameObject* cam = scene.CreateGameObject("Main Camera", rig->transform());
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
}
