#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class Human;
class Image;
class Pixel;
class Storage;
class Text;
class Texture2D;

/// The pixel-art bonus after a won ordinary level: a picture laid out on the floor as empty
/// cells, which the carrier fills with blocks from the storages. An unfinished picture is kept
/// as its filled/empty flags and resumed at the next bonus; a finished one moves on to the next.
class PixelArt : public Behaviour {
 public:
  bool isComplete = false;
  Human* human = nullptr;
  /// The pictures, in play order.
  std::vector<std::shared_ptr<Texture2D>> pixelArtArray;
  GameObject* art = nullptr;
  std::vector<Pixel*> listPixel;
  Transform* offsetCamera = nullptr;
  GameObject* bg = nullptr;
  Storage* storage = nullptr;
  Storage* storageAds = nullptr;
  GameObject* pixelHiddenMap = nullptr;
  /// The country map's scene object, shown on country-map levels.
  GameObject* USAmap = nullptr;
  GameObject* joystick = nullptr;
  GameObject* waveTrigger = nullptr;
  GameObject* pixelUI = nullptr;
  GameObject* pixelInGameUI = nullptr;
  GameObject* youStole = nullptr;
  GameObject* rv_BonusX = nullptr;
  Text* limitNumberText = nullptr;
  /// Shows earnedCoins(); the reward is paid from the number, never read back from the label.
  Text* coinEarnText = nullptr;
  Text* stackText = nullptr;
  Text* percentText = nullptr;
  Image* percentImg = nullptr;
  Vector3 limitPosition{0.0f};
  int currentPixel = 0;
  int numberStackStorage = 0;
  /// The piles the normal storage's blocks are shown on.
  std::vector<Transform*> stackStorageArray;
  std::shared_ptr<Texture2D> pixelArt;
  /// The main camera, moved to the bonus's view.
  Transform* cameraMain = nullptr;
  /// The challenge controller's object, hidden while the bonus plays.
  GameObject* challengeGame = nullptr;

  /// The reward panel's line under "LEVEL WON", by how the level was won.
  static std::string WinLine(const std::string& endReason);
  static int CurrentPixelLevel();
  static void SetCurrentPixelLevel(int value);
  static std::string DataPixel();
  static void SetDataPixel(const std::string& value);

  void Show_PixelUI();
  void StartPixelArtGamePlay();
  /// Pays the level's earnings as they stand now (the bonus without a picture, and a game closed
  /// before its carrying game started).
  void PayLevelEarnings();
  void UpdatePixelIndex();
  void CheckWin();
  void UpdateLimitNumber();
  void RemoveStackStorage();
  void HidePixelArt();

  int PixelCount() const { return static_cast<int>(listPixel.size()); }
  /// The carrying game is on: the carrier walks and the finish has not started.
  bool isPlaying() const { return isPlaying_ && !isComplete; }
  /// Index into pixelArtArray of the picture on the floor (-1 before the first).
  int pictureIndex() const { return pictureIndex_; }
  /// The level reward this bonus pays when the carrying game starts (and the multiplier video
  /// multiplies), set when the reward screen shows.
  const int& earnedCoins() const { return earnedCoins_; }

  void Awake() override;
  void Start() override;
  /// The blocks set down so far are kept for the next bonus, as the bonus's own end keeps them:
  /// closing the game during the carrying game lost them.
  void OnApplicationQuit() override;

 private:
  void GeneratePixelArt();
  void LoadDataPixel();
  void SetNumberStackStorage();
  void GenerateStackStorage(int _sum);
  Transform* StackStorageHighest();
  void UpdatePercent();
  void SetStorage();
  void SetActiveAmbiance(bool _isActive);
  void SetCamera();
  void SetHuman();
  /// The level's earnings and its completion, when there is no picture to play.
  void PayAndComplete();
  /// The won level owes its earnings no more.
  static void EarningsPaid();
  /// No block can land any more: no empty pixel is left, or nothing is left to carry.
  bool NothingLeftToPlace() const;
  void TraceBonus(const char* phase) const;
  /// Which pixels hold a block, as the store keeps them.
  std::string FilledPixels() const;
  Routine C_DelayYouStole();
  Routine C_CompletePixelArt();
  bool isPlaying_ = false;
  bool wasFresh_ = true;
  int pictureIndex_ = -1;
  int earnedCoins_ = 0;
};
