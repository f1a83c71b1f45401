#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

/// Collects the state written by --dump-state: the store's keys and whatever the managers
/// that exist report about themselves.
class StateDump {
 public:
  using Provider = std::function<void(nlohmann::json& out)>;
  /// Adds a reporter; returns an id for RemoveProvider.
  static int AddProvider(Provider provider);
  static void RemoveProvider(int id);
  /// The store under "store", then every provider's fields.
  static nlohmann::json Collect();
  /// Writes Collect() to a file; false (with a message) when it cannot.
  static bool WriteTo(const std::string& path);
};
