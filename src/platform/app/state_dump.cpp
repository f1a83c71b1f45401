/*
 * Gathers one JSON object from the preference store and the registered providers, and writes it to
 * a file on request. Each provider gets the whole object, so a later one can overwrite a field set
 * earlier, even "store".
 */
#include "platform/app/state_dump.hpp"

#include <fstream>
#include <map>
#include <variant>

#include "platform/core/log.hpp"
#include "platform/store/player_prefs.hpp"

namespace {
std::map<int, StateDump::Provider>& Providers() {
  // Built on first use, so a provider can register during static initialisation. The map is
  // ordered by id, so providers run in the order they were added.
  static std::map<int, StateDump::Provider> providers;
  return providers;
}
int nextId = 1;
}  // namespace

int StateDump::AddProvider(Provider provider) {
  Providers()[nextId] = std::move(provider);
  return nextId++;
}

void StateDump::RemoveProvider(int id) { Providers().erase(id); }

nlohmann::json StateDump::Collect() {
  nlohmann::json out = nlohmann::json::object();
  nlohmann::json store = nlohmann::json::object();
  for (const auto& entry : PlayerPrefs::store().values()) {
    const std::string& key = entry.first;
    std::visit([&](const auto& v) { store[key] = v; }, entry.second);
  }
  out["store"] = std::move(store);
  for (auto& [id, provider] : Providers()) provider(out);
  return out;
}

bool StateDump::WriteTo(const std::string& path) {
  std::ofstream f(path);
  if (f) {
    f << Collect().dump(2) << '\n';
    f.close();  // a full disk shows only when the buffer goes out
  }
  // Catches both a failed open and a failed write or close.
  if (!f) {
    Log::Error("cannot write the state dump " + path);
    return false;
  }
  return true;
}
