#pragma once
#include "platform/scene/behaviour.hpp"

class Image;
class TextMesh;

/// A place where the carrier picks up blocks. The normal storage gives its blocks at once; the
/// video storage first asks for a rewarded video, after the carrier has stood in it for 3 s.
class Storage : public Behaviour {
 public:
  enum class StorageType { Normal = 0, Ads = 1 };
  /// Seconds of standing it takes to ask for the video.
  static constexpr float kWaitSeconds = 3.0f;

  float timer = 0.0f;
  bool isTimer = false;
  bool isActiveStorageAds = false;
  bool isShowRewardAds = false;
  int Number = 0;
  TextMesh* numberText = nullptr;
  /// Fills with timer / 3 while the carrier waits for the video.
  Image* loading = nullptr;
  /// What shows the wait (loading and its frame); shown only while the wait has begun.
  GameObject* loadingFrame = nullptr;
  GameObject* lockRewardAdsButton = nullptr;
  /// The pick-up volume; the video storage shows it only while a video is ready.
  GameObject* trigger = nullptr;
  StorageType storageType = StorageType::Normal;

  void UpdateNumber(int _n);
  void OnPlayerEnter() { isTimer = true; }
  void OnPlayerExit() { isTimer = false; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
