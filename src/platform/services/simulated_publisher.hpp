#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/services/publisher_service.hpp"

/// A desktop stand-in for the publisher service: ready after a delay of real time, remote values
/// from content/config/publisher.json (or their defaults), and every level event written to the
/// trace as a "publisher" event.
class SimulatedPublisher : public Behaviour, public PublisherService {
 public:
  /// Real seconds from Initialize to ready.
  float readyDelay = 0.5f;
  /// Longest delay publisher.json may ask for, in seconds.
  static constexpr double kMaxReadyDelay = 60.0;
  /// Remote configuration values the service serves; a key missing here reads its default.
  std::map<std::string, int> remoteValues;
  int privacyPageOpens = 0;

  /// Reads content/config/publisher.json ({"readyDelay": s, "remote": {key: int}}). A broken file
  /// is reported and the defaults are served: the service still becomes ready.
  void LoadConfig(const std::string& path);

  void Initialize() override;
  void AddLoadedListener(Callback listener) override;
  void AddReadyListener(Callback listener) override;
  bool isReady() const override { return ready_; }
  int GetRemoteConfigInt(const std::string& key, int defaultValue) override;
  void NotifyLevel(LevelEvent kind, int64_t level, Callback done) override;
  void OpenPrivacyPage() override;
  void SetCrossPromoVisible(bool visible) override { crossPromo_ = visible; }
  bool crossPromoVisible() const override { return crossPromo_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool initialized_ = false, ready_ = false, loadedSent_ = false, crossPromo_ = false;
  double elapsed_ = 0.0;
  std::vector<Callback> loaded_, readyListeners_;
};
