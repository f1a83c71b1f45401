#pragma once
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class CanonDiceGame;
class CubeChallenge;
class Player;

/// The challenge level: the user's cannon alone against a standing picture of small cubes. The
/// first hit sets the picture falling; every cube a shot touches breaks; the level is won when no
/// cube is left. Pictures are played in order, the next one's index kept in the store.
class ChallengeGame : public Behaviour {
 public:
  static inline ChallengeGame* Instance = nullptr;

  int currentCube = 0;
  int maxCube = 0;
  bool isActivePhysics = false;
  /// One picture record (JSON text) per challenge, in play order; only usable records are kept.
  std::vector<std::string> datas;
  /// The name of each record of datas, for messages.
  std::vector<std::string> dataNames;
  Transform* cameraMain = nullptr;
  Transform* camera = nullptr;
  Player* player = nullptr;
  GameObject* picture = nullptr;
  GameObject* cubeChallengePool = nullptr;
  GameObject* yard = nullptr;
  GameObject* bitmalLevel = nullptr;
  GameObject* pixelArt = nullptr;
  std::vector<CubeChallenge*> listCubeChallenge;
  /// The battle the challenge plays in; handed over when the scene is built.
  CanonDiceGame* canonDiceGame = nullptr;

  /// Index into datas of the next picture (stored "ChallengeLevel").
  static int ChallengeLevel();
  static void SetChallengeLevel(int value);
  /// Whether there is any picture to play; without one a challenge level plays as an ordinary one.
  bool HasPicture() const { return !datas.empty(); }
  /// Adds a picture record; a record that cannot be played is reported by name and left out.
  /// Returns whether it was kept.
  bool AddPicture(const std::string& name, const std::string& record, std::string& error);

  void GenerateChallengeGame();
  void SetActiveObject(bool _isActive);
  void SetCamera();
  void GenerateObject();
  void Refresh();
  void Hide();
  void ActivePhysics();
  void UpdateList(CubeChallenge* _cubeChallenge);
  void WinFunc();
  void OptimizeCube();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine C_ActivePhysics();
  Routine C_WinFunc();
  /// Wakes the fallen cubes that may rest on a cube just removed at _pos, of side _size.
  void WakeCubesAbove(Vector3 _pos, float _size);
  /// Cubes still standing from a picture that was left unfinished go back to the pool unseen.
  void ReturnStandingCubes();
  /// The picture being played, as an index into datas.
  int playedIndex_ = 0;
  std::vector<CubeChallenge*> snapshot_;
};
