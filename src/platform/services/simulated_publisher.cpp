#include "platform/services/simulated_publisher.hpp"

#include "platform/app/trace.hpp"
#include "platform/assets/content.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"

void SimulatedPublisher::Awake() { PublisherService::Instance = this; }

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
  if (auto it = json->find("readyDelay"); it != json->end() && it->is_number() && it->get<float>() >= 0.0f)
    readyDelay = it->get<float>();
  if (auto it = json->find("remote"); it != json->end() && it->is_object()) {
    for (auto r = it->begin(); r != it->end(); ++r)
      if (r.value().is_number_integer()) remoteValues[r.key()] = r.value().get<int>();
  }
}

void SimulatedPublisher::Initialize() {
  initialized_ = true;
  elapsed_ = 0.0;
}

void SimulatedPublisher::AddLoadedListener(Callback listener) {
  if (listener) loaded_.push_back(std::move(listener));
}

void SimulatedPublisher::AddReadyListener(Callback listener) {
  if (listener) readyListeners_.push_back(std::move(listener));
}

void SimulatedPublisher::Update() {
  if (!initialized_ || ready_) return;
  elapsed_ += Time::unscaledDeltaTime;
  if (!loadedSent_) {
    loadedSent_ = true;
    for (auto& l : loaded_) l();
  }
  if (elapsed_ + 1e-9 >= readyDelay) {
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
  static const char* names[] = {"Started", "Completed", "Failed"};
  Trace::Event("publisher", {{"kind", names[static_cast<int>(kind)]}, {"level", level}});
  if (done) done();
}

void SimulatedPublisher::OpenPrivacyPage() {
  ++privacyPageOpens;
  if (!privacyPage) return;
  privacyPage->SetActive(true);
  Trace::Event("screen", {{"name", privacyPage->name}});
}
