#include "platform/app/state_dump.hpp"

#include <exception>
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
    try {
      // Stored text is outside input and need not be UTF-8: a bad byte is written as U+FFFD
      // rather than ending the run.
      f << Collect().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    } catch (const std::exception& e) {
      Log::Error("cannot write the state dump " + path + " (" + e.what() + ")");
      return false;
    }
    f.close();  // a full disk shows only when the buffer goes out
  }
  if (!f) {
    Log::Error("cannot write the state dump " + path);
    return false;
  }
  return true;
}
