#include "platform/store/settings_store.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "platform/core/log.hpp"

namespace {
constexpr int kTypeInt = 0, kTypeFloat = 1, kTypeString = 2;
}

struct SettingsStore::Db {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  ~Db() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    sqlite3_finalize(removeAll);
    if (db) sqlite3_close(db);
  }
};

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() { Close(); }

void SettingsStore::Close() {
  db_.reset();
  open_ = false;
}

void SettingsStore::OpenInMemory() {
  Close();
  values_.clear();
  path_.clear();
  open_ = true;
}

bool SettingsStore::OpenFile(const std::string& path, std::string& error) {
  auto db = std::make_unique<Db>();
  if (sqlite3_open_v2(path.c_str(), &db->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    error = db->db ? sqlite3_errmsg(db->db) : "cannot open";
    return false;
  }
  sqlite3_busy_timeout(db->db, 2000);
  char* msg = nullptr;
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=NORMAL;"
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);";
  if (sqlite3_exec(db->db, setup, nullptr, nullptr, &msg) != SQLITE_OK) {
    error = msg ? msg : "cannot set up";
    sqlite3_free(msg);
    return false;
  }
  sqlite3_stmt* read = nullptr;
  if (sqlite3_prepare_v2(db->db, "SELECT key, type, value FROM prefs", -1, &read, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db->db);
    return false;
  }
  std::map<std::string, Value> loaded;
  int rc;
  while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
    if (!k) continue;
    int type = sqlite3_column_int(read, 1);
    if (type == kTypeInt) loaded[k] = sqlite3_column_int(read, 2);
    else if (type == kTypeFloat) loaded[k] = static_cast<float>(sqlite3_column_double(read, 2));
    else {
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(read, 2));
      loaded[k] = std::string(t ? t : "");
    }
  }
  sqlite3_finalize(read);
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db->db);
    return false;
  }
  if (sqlite3_prepare_v2(db->db, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                 "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                         -1, &db->upsert, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db->db, "DELETE FROM prefs WHERE key = ?1", -1, &db->remove, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db->db, "DELETE FROM prefs", -1, &db->removeAll, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db->db);
    return false;
  }
  db_ = std::move(db);
  values_ = std::move(loaded);
  return true;
}

bool SettingsStore::Open(const std::string& path) {
  Close();
  values_.clear();
  path_ = path;
  movedAside_.clear();
  std::error_code ec;
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::string error;
  if (OpenFile(path, error)) {
    open_ = true;
    return true;
  }
  db_.reset();
  // Keep the broken file for inspection and start from defaults.
  for (int n = 1; n < 1000; ++n) {
    std::string aside = path + ".broken-" + std::to_string(n);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(path, aside, ec);
    if (!ec) {
      movedAside_ = aside;
      for (const char* suffix : {"-wal", "-shm"}) std::filesystem::rename(path + suffix, aside + suffix, ec);
    }
    break;
  }
  Log::Error("the saved progress in " + path + " could not be read (" + error + "); " +
             (movedAside_.empty() ? std::string("it was left in place") : "it was moved to " + movedAside_) +
             " and the game starts from defaults");
  std::string error2;
  if (OpenFile(path, error2)) {
    open_ = true;
    return true;
  }
  db_.reset();
  Log::Error("cannot create a store at " + path + " (" + error2 + "); progress is kept in memory only");
  open_ = true;
  return false;
}

void SettingsStore::Write(const std::string& key, const Value& value) {
  if (!db_) return;
  sqlite3_stmt* s = db_->upsert;
  sqlite3_reset(s);
  sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(s, 2, kTypeInt);
    sqlite3_bind_int(s, 3, *i);
  } else if (auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(s, 2, kTypeFloat);
    sqlite3_bind_double(s, 3, *f);
  } else {
    const auto& t = std::get<std::string>(value);
    sqlite3_bind_int(s, 2, kTypeString);
    sqlite3_bind_text(s, 3, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
  }
  if (sqlite3_step(s) != SQLITE_DONE) Log::Error("saving \"" + key + "\" failed: " + sqlite3_errmsg(db_->db));
  sqlite3_reset(s);
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  return defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  Write(key, values_[key]);
}

void SettingsStore::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  Write(key, values_[key]);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  Write(key, values_[key]);
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void SettingsStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  if (!db_) return;
  sqlite3_reset(db_->remove);
  sqlite3_bind_text(db_->remove, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_step(db_->remove);
  sqlite3_reset(db_->remove);
}

void SettingsStore::DeleteAll() {
  values_.clear();
  if (!db_) return;
  sqlite3_reset(db_->removeAll);
  sqlite3_step(db_->removeAll);
  sqlite3_reset(db_->removeAll);
}
