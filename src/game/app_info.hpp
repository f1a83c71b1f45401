#pragma once
#include <string>

#include "platform/scene/behaviour.hpp"

/// Identity values and outside-service keys. Nothing in the game reads them; they come from the
/// user's configuration file (empty by default) and are never logged, traced or dumped.
class AppInfo : public Behaviour {
 public:
  std::string NameGame = "Cubefront";
  std::string ANDROID_BundleID;
  std::string IOS_AppID;
  std::string IOS_BundleID;
  std::string SocialAppID;
  std::string ANDROID_GameKey;
  std::string ANDROID_SecretKey;
  std::string IOS_GameKey;
  std::string IOS_SecretKey;
  std::string AttributionKey;

  /// Reads $XDG_CONFIG_HOME/cubefront/app_info.json (or ~/.config/...) when it exists.
  void Awake() override;
};
