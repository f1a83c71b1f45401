#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/animation_curve.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class PlayerResult;
class RectTransform;
class Transform;
struct Sprite;

/// The ranking panel: 120 rows of names drawn once a run, and the user's own row, which climbs
/// about a hundred places each time the panel is shown.
class ResultUI : public Behaviour {
 public:
  /// Row spacing in canvas units; the container positions below assume it.
  static constexpr float kRowSpacing = 150.0f;
  static constexpr int kRows = 120;
  /// The flag index of the user's own row.
  static constexpr int kOwnFlag = 258;

  std::vector<std::shared_ptr<Sprite>> flagArray;
  std::vector<std::string> nameArray;
  AnimationCurve animCur = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  RectTransform* playerResultParent = nullptr;
  /// The row template: makes a row under the parent.
  std::function<PlayerResult*(Transform* parent)> playerResultPrefab;
  PlayerResult* myResult = nullptr;
  std::vector<PlayerResult*> listPlayerResult;
  /// The names file's text, one name per line.
  std::string nameText;
  std::vector<std::string> listNameRandom;
  std::vector<std::shared_ptr<Sprite>> listFlagRandom;
  Vector3 currentScale = Vector3(1.13f);

  static int RankPlayerIndex();
  static void SetRankPlayerIndex(int value);

  /// Lays out the rows and shows the panel with the own-row climb.
  void ShowResult();
  void SetMyResult();
  /// n values in 0..max-1 in draw order, distinct while max allows (beyond that they repeat).
  static std::vector<int> RandomIntArray(int lenght, int maxNumber);
  void OnClick_NextLevel();

  void OnDisable() override;

 private:
  Routine C_SetMyResult();
  Routine C_Count(int64_t from, int64_t to, float duration);
  bool drawn_ = false;
};
