#pragma once
#include <cstdint>
#include <functional>
#include <string>

/// The publisher service: readiness, integer remote configuration, level events, the privacy
/// page and the cross-promotion widget. Game code reaches it only through this interface.
class PublisherService {
 public:
  enum class LevelEvent { Started = 0, Completed = 1, Failed = 2 };
  using Callback = std::function<void()>;

  virtual ~PublisherService() = default;
  virtual void Initialize() = 0;
  virtual void AddLoadedListener(Callback listener) = 0;
  /// Called once, on the main thread, when the service is ready.
  virtual void AddReadyListener(Callback listener) = 0;
  virtual bool isReady() const = 0;
  virtual int GetRemoteConfigInt(const std::string& key, int defaultValue) = 0;
  virtual void NotifyLevel(LevelEvent kind, int64_t level, Callback done) = 0;
  virtual void OpenPrivacyPage() = 0;
  virtual void SetCrossPromoVisible(bool visible) = 0;
  virtual bool crossPromoVisible() const = 0;

  /// The service the game uses; set by the scene that owns it.
  static inline PublisherService* Instance = nullptr;
};
