/*
 * Simulates the publisher service with a timer started by Initialize. The first Update after that
 * calls the loaded listeners, and once readyDelay has passed the ready listeners are called and
 * Update goes idle. Remote values and level events do not depend on this sequence and work at any
 * time.
 */
#include "platform/services/simulated_publisher.hpp"

#include <climits>

#include "platform/app/trace.hpp"
#include "platform/assets/content.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

void SimulatedPublisher::Awake() { PublisherService::Instance = this; }

// A newer service that has taken over Instance stays registered.
void SimulatedPublisher::OnDestroy() {
  if (PublisherService::Instance == this) PublisherService::Instance = nullptr;
}

void SimulatedPublisher::LoadConfig(const std::string& path) {
  std::string error;
  auto json = Content::ReadJson(path, error);
  if (!json || !json->is_object()) {
    Log::Warning((json ? path + ": expected an object" : error) + "; the publisher serves its defaults");
    return;
  }
  // Numbers are checked at full width before they are narrowed: a wrapped remote value or a
  // delay beyond float would quietly change how the game is tuned.
  if (auto it = json->find("readyDelay"); it != json->end()) {
    const double delay = it->is_number() ? it->get<double>() : -1.0;
    if (delay >= 0.0 && delay <= kMaxReadyDelay) readyDelay = static_cast<float>(delay);
    else Log::Warning(path + ": \"readyDelay\" must be 0 to " + std::to_string(static_cast<int>(kMaxReadyDelay)) +
                      " seconds; the default stays");
  }
  if (auto it = json->find("remote"); it != json->end() && it->is_object()) {
    for (auto r = it->begin(); r != it->end(); ++r) {
      const auto& v = r.value();
      // Unsigned values are compared as unsigned, so a huge one cannot turn negative and pass.
      // 2147483647 is kept; 2147483648 and 3.5 are reported and skipped.
      const bool fits = v.is_number_unsigned() ? v.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX)
                                                : v.is_number_integer() && v.get<long long>() >= INT_MIN &&
                                                      v.get<long long>() <= INT_MAX;
      if (fits) remoteValues[r.key()] = static_cast<int>(v.get<long long>());
      else Log::Warning(path + ": remote value " + r.key() + " is not a whole number in the int range; skipped");
    }
  }
}

// A second call before the service is ready restarts the delay, but the loaded listeners are not
// called again. Once it is ready, another call has no effect.
void SimulatedPublisher::Initialize() {
  initialized_ = true;
  elapsed_ = 0.0;
}

void SimulatedPublisher::AddLoadedListener(Callback listener) {
  if (listener) loaded_.push_back(std::move(listener));
}

// Add listeners before the service becomes ready, since Update goes through this list once. Empty
// callbacks are dropped here so that Update can call each entry unchecked.
void SimulatedPublisher::AddReadyListener(Callback listener) {
  if (listener) readyListeners_.push_back(std::move(listener));
}

void SimulatedPublisher::Update() {
  if (!initialized_ || ready_) return;
  elapsed_ += Time::unscaledDeltaTime;
  // Comes before the ready check, so loaded precedes ready even when readyDelay is 0 and both fall
  // in one frame.
  if (!loadedSent_) {
    loadedSent_ = true;
    for (auto& l : loaded_) l();
  }
  if (elapsed_ + 1e-9 >= readyDelay) {
    // Set before the calls, so a listener that asks isReady() gets true. The list is copied
    // because a listener may add another while the loop runs.
    ready_ = true;
    auto listeners = readyListeners_;
    for (auto& l : listeners) l();
  }
}

int SimulatedPublisher::GetRemoteConfigInt(const std::string& key, int defaultValue) {
  auto it = remoteValues.find(key);
  return it == remoteValues.end() ? defaultValue : it->second;
}

void SimulatedPublisher::NotifyLevel(LevelEvent kind, int64_t level, Callback done) {
  // Indexed by the enum's value, so the order must match LevelEvent.
  static const char* names[] = {"Started", "Completed", "Failed"};
  Trace::Event("publisher", {{"kind", names[static_cast<int>(kind)]}, {"level", level}});
  // Runs before NotifyLevel returns, not on a later frame.
  if (done) done();
}

void SimulatedPublisher::OpenPrivacyPage() {
  ++privacyPageOpens;
  Log::Info("The privacy page would open in the publisher's browser view here.");
}
