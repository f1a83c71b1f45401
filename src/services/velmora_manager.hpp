#pragma once
#include <cstdint>

#include "platform/scene/behaviour.hpp"

class Text;

/// The bridge to the publisher service: start-up, the fixed gameplay configuration applied when
/// the service is ready, level events and the cross-promotion widget.
class VelmoraManager : public Behaviour {
 public:
  enum class EventLevel { Started = 0, Completed = 1, Failed = 2 };

  static inline VelmoraManager* Instance = nullptr;
  int ABcooldown = 20;
  int ABlevel = 1;
  Text* text_AB_Version = nullptr;
  /// The service's cross-promotion widget (a scene object of the service).
  GameObject* vmCrossPromo = nullptr;

  void OnBrantelReadyEvent();
  void InitConfig_AB_Test();
  void SetAB() {}
  void OnClick_NextAB() {}
  void OnEvent_Level(EventLevel _eventLevel, int64_t _level);
  void SetCrossPromoVisible(bool visible);

  void Awake() override;
  void OnDestroy() override;
};
