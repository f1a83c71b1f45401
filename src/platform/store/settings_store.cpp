/*
 * Keeps settings in a map in memory and mirrors each change to one SQLite table. Opening loads the
 * whole table into values_, so the getters read only the map and convert between whole numbers,
 * floats and text on the way out. Setters and deletes change the map first, then run a statement
 * prepared when the file was opened. db_ is set only once a writable open has fully succeeded;
 * while it is null the same calls work in memory alone. A damaged file is renamed and replaced by
 * a new one, while one that is locked or cannot be opened stays in place.
 */
#include "platform/store/settings_store.hpp"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/log.hpp"
#include "platform/store/stored_number.hpp"

namespace {
// These numbers are stored in the type column, so changing one changes how existing rows load.
// Loading tests only kTypeString, and only for numeric cells.
constexpr int kTypeInt = 0, kTypeFloat = 1, kTypeString = 2;

std::string Quoted(const std::string& text) {
  constexpr size_t kShown = 40;
  return "\"" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\"";
}

std::string FloatText(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}
}  // namespace

struct SettingsStore::Db {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  // Statements go first, because sqlite3_close refuses a connection that still has some.
  // Finalizing null does nothing, so a half-opened Db can be destroyed too.
  ~Db() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    sqlite3_finalize(removeAll);
    if (db) sqlite3_close(db);
  }
};

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() { Close(); }

// values_ is left alone: after Close the getters still answer, and later changes stay in memory.
void SettingsStore::Close() {
  db_.reset();
  open_ = false;
}

void SettingsStore::OpenInMemory() {
  Close();
  values_.clear();
  noted_.clear();
  path_.clear();
  open_ = true;
  failedToSave_ = false;
}

// The set holds key and message together, so a getter called every frame warns once, yet a
// different bad value under the same key warns again. Opening a store empties the set.
void SettingsStore::NoteOnce(const std::string& key, const std::string& message) const {
  if (noted_.insert(key + '\n' + message).second) Log::Warning("saved progress: \"" + key + "\" " + message);
}

// Works on a local connection and a local map; db_ and values_ are replaced only at the end, so
// any early return closes the connection and leaves both untouched. A read-only open fills values_
// but never sets db_, which is what keeps later changes off the disk.
SettingsStore::Failure SettingsStore::OpenFile(const std::string& path, bool readOnly, std::string& error) {
  auto db = std::make_unique<Db>();
  auto fail = [&](int rc) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    error = db->db ? sqlite3_errmsg(db->db) : sqlite3_errstr(rc);
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return Failure::Damaged;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return Failure::Busy;
    return Failure::Other;
  };
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (int rc = sqlite3_open_v2(path.c_str(), &db->db, flags, nullptr); rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db->db, 1);
  sqlite3_busy_timeout(db->db, busyTimeoutMs);
  if (!readOnly) {
    // sqlite3_open_v2 does not read the file yet, so a lock or damage often shows first here. The
    // value column has no declared type on purpose of the load below: SQLite then keeps each cell
    // as the type it was bound with.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);";
    if (int rc = sqlite3_exec(db->db, setup, nullptr, nullptr, nullptr); rc != SQLITE_OK) return fail(rc);
  }
  sqlite3_stmt* read = nullptr;
  if (int rc = sqlite3_prepare_v2(db->db, "SELECT key, type, value FROM prefs", -1, &read, nullptr); rc != SQLITE_OK)
    return fail(rc);
  std::map<std::string, Value> loaded;
  int rc;
  while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
    // SQLite allows NULL in a TEXT primary key, so a row written elsewhere may have no key.
    if (!k) continue;
    const std::string key(k, static_cast<size_t>(sqlite3_column_bytes(read, 0)));
    const int type = sqlite3_column_int(read, 1);
    // The value is read by what it holds: another program (or an older game) may have stored
    // a level as text or a count beyond 32 bits, and none of it may silently become 0.
    switch (sqlite3_column_type(read, 2)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 wide = sqlite3_column_int64(read, 2);
        const int value = StoredNumber::NearestInt(static_cast<long long>(wide));
        if (value != wide)
          NoteOnce(key, "holds " + std::to_string(wide) + ", beyond the whole numbers the game keeps; it reads as " +
                            std::to_string(value));
        // Text cells are built from wide, not value, so digits beyond 32 bits survive as text.
        if (type == kTypeString) loaded[key] = std::to_string(wide);
        else loaded[key] = value;
        break;
      }
      case SQLITE_FLOAT: {
        const double wide = sqlite3_column_double(read, 2);
        auto value = StoredNumber::NearestFloat(wide);
        if (!value) {
          NoteOnce(key, "holds a value that is not a number; it reads as missing");
          // Leaves only the switch: the key stays out of loaded, getters return their default, and
          // the next row is read.
          break;
        }
        if (std::abs(wide) > std::numeric_limits<float>::max())
          NoteOnce(key, "holds " + std::to_string(wide) + ", beyond the game's numbers; it reads as " + FloatText(*value));
        if (type == kTypeString) loaded[key] = FloatText(*value);
        else loaded[key] = *value;
        break;
      }
      case SQLITE_NULL: NoteOnce(key, "holds no value; it reads as missing"); break;
      // Text and blobs land here whatever the type column says; the getters try to parse a number
      // when asked for one. An empty blob gives a null pointer, hence the fallback to an empty
      // string.
      default: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(read, 2));
        loaded[key] = std::string(t ? t : "", t ? static_cast<size_t>(sqlite3_column_bytes(read, 2)) : 0);
        break;
      }
    }
  }
  sqlite3_finalize(read);
  // A read that stops partway is refused whole, so a partial table never passes for the player's
  // full progress.
  if (rc != SQLITE_DONE) return fail(rc);
  if (!readOnly) {
    for (auto [sql, stmt] : {std::pair{"INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) "
                                       "DO UPDATE SET type = excluded.type, value = excluded.value",
                                       &db->upsert},
                             std::pair{"DELETE FROM prefs WHERE key = ?1", &db->remove},
                             std::pair{"DELETE FROM prefs", &db->removeAll}})
      if (int prc = sqlite3_prepare_v2(db->db, sql, -1, stmt, nullptr); prc != SQLITE_OK) return fail(prc);
    db_ = std::move(db);
  }
  values_ = std::move(loaded);
  return Failure::None;
}

// Takes the first free name: if "p.broken-1" exists, "p" becomes "p.broken-2". Earlier copies are
// not overwritten, and after 999 taken names it gives up.
bool SettingsStore::MoveAside(const std::string& path) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::string aside = path + ".broken-" + std::to_string(n);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(path, aside, ec);
    if (ec) return false;
    movedAside_ = aside;
    // SQLite looks for these files by the database's name, so left behind they would sit beside
    // the new file as if they were its own.
    for (const char* suffix : {"-wal", "-shm"})
      if (std::filesystem::exists(path + suffix, ec)) std::filesystem::rename(path + suffix, aside + suffix, ec);
    return true;
  }
  return false;
}

// The flag starts from the outcome of opening; a later failed write or delete also sets it, and it
// stays set until a store is opened again.
bool SettingsStore::Open(const std::string& path) {
  failedToSave_ = !OpenOrPlayWithoutSaving(path);
  return !failedToSave_;
}

bool SettingsStore::OpenOrPlayWithoutSaving(const std::string& path) {
  Close();
  values_.clear();
  noted_.clear();
  path_ = path;
  movedAside_.clear();
  open_ = true;
  std::error_code ec;
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  // Must be asked before OpenFile, which may create the file.
  const bool existed = std::filesystem::exists(p, ec);

  std::string error;
  const Failure failure = OpenFile(path, false, error);
  if (failure == Failure::None) return true;
  db_.reset();
  values_.clear();
  const std::string where = "the saved progress in " + path;

  if (!existed) {
    Log::Error("cannot create " + where + " (" + error + "); this session's progress is kept in memory only");
    return false;
  }
  // OpenFile has already closed its failed connection here, so the file is not held open by this
  // store while it is renamed.
  if (failure == Failure::Damaged) {
    if (!MoveAside(path)) {
      Log::Error(where + " is damaged (" + error +
                 ") and could not be moved aside; it was left in place and this session's progress is not saved");
      return false;
    }
    std::string error2;
    if (OpenFile(path, false, error2) == Failure::None) {
      Log::Error(where + " is damaged (" + error + "); it was moved to " + movedAside_ +
                 " and the game starts from defaults");
      // Counts as success although the old progress is gone from the game, because saving works
      // again.
      return true;
    }
    db_.reset();
    values_.clear();
    Log::Error(where + " is damaged (" + error + "); it was moved to " + movedAside_ + ", and a new file cannot be made (" +
               error2 + "), so this session's progress is kept in memory only");
    return false;
  }

  // A healthy file that cannot be opened for writing stays exactly as it is. Its values are
  // still read when they can be, so the player sees their progress; nothing is written.
  // The lock was already waited for once, so the read does not wait again.
  std::string readError;
  const int wait = busyTimeoutMs;
  busyTimeoutMs = 0;
  const bool readBack = OpenFile(path, true, readError) == Failure::None;
  busyTimeoutMs = wait;
  if (!readBack) values_.clear();
  const std::string cause = failure == Failure::Busy ? "is locked by another program (" + error + ", waited " +
                                                           std::to_string(wait) + " ms)"
                                                     : "cannot be opened (" + error + ")";
  Log::Error(where + " " + cause + "; it was left as it is, " +
             (readBack ? "its progress was read" : "its progress could not be read") +
             ", and the game plays without saving this session");
  return false;
}

// Each step runs outside an explicit transaction, so it commits by itself. If it fails, the map
// keeps the new value but the file keeps the old one until the key is set again.
void SettingsStore::Write(const std::string& key, const Value& value) {
  if (!db_) return;
  sqlite3_stmt* s = db_->upsert;
  // SQLite rejects binding to a statement that is still running, so it is reset first; the reset
  // at the end lets go of its locks.
  sqlite3_reset(s);
  sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(s, 2, kTypeInt);
    sqlite3_bind_int(s, 3, *i);
  } else if (auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(s, 2, kTypeFloat);
    // Float to double is exact, so the same float comes back. SQLite stores NaN as NULL, which the
    // next load treats as missing.
    sqlite3_bind_double(s, 3, *f);
  } else {
    const auto& t = std::get<std::string>(value);
    sqlite3_bind_int(s, 2, kTypeString);
    sqlite3_bind_text(s, 3, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
  }
  if (sqlite3_step(s) != SQLITE_DONE) {
    failedToSave_ = true;
    Log::Error("saving \"" + key + "\" failed: " + sqlite3_errmsg(db_->db));
  }
  sqlite3_reset(s);
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  if (auto* f = std::get_if<float>(&it->second)) {
    // No value here means the default is returned without a warning.
    if (auto v = StoredNumber::NearestInt(static_cast<double>(*f))) return *v;
    return defaultValue;
  }
  const auto& text = std::get<std::string>(it->second);
  if (auto v = StoredNumber::IntFromText(text)) return *v;
  NoteOnce(key, "holds the text " + Quoted(text) + " where a whole number is expected; it reads as " +
                    std::to_string(defaultValue) + " and is replaced when the game next saves it");
  return defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  // Whole numbers beyond 2^24 may round: 16777217 reads as 16777216.
  if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  const auto& text = std::get<std::string>(it->second);
  // Both steps must succeed; text that parses but has no float falls through to the warning like
  // unreadable text.
  if (auto d = StoredNumber::FromText(text))
    if (auto v = StoredNumber::NearestFloat(*d)) return *v;
  NoteOnce(key, "holds the text " + Quoted(text) + " where a number is expected; it reads as " +
                    FloatText(defaultValue) + " and is replaced when the game next saves it");
  return defaultValue;
}

// Any stored type has a text form, so this never warns: 7 gives "7" and 0.5 gives "0.5".
std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  if (auto* i = std::get_if<int>(&it->second)) return std::to_string(*i);
  return FloatText(std::get<float>(it->second));
}

// The assignment also replaces the stored type, so a key that held text holds a whole number from
// now on, in the map and in the file.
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

// True even when the value is text that GetInt cannot use; false for rows the load skipped.
bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

// Deleting an absent key still ends in SQLITE_DONE, so it is no error. If the statement fails, the
// key is gone for this session but its row returns at the next Open.
void SettingsStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  if (!db_) return;
  sqlite3_reset(db_->remove);
  sqlite3_bind_text(db_->remove, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(db_->remove) != SQLITE_DONE) {
    failedToSave_ = true;
    Log::Error("removing \"" + key + "\" failed: " + sqlite3_errmsg(db_->db));
  }
  sqlite3_reset(db_->remove);
}

// Removes the rows but keeps the file, the table and the prepared statements, so saving can go on
// at once.
void SettingsStore::DeleteAll() {
  values_.clear();
  if (!db_) return;
  sqlite3_reset(db_->removeAll);
  if (sqlite3_step(db_->removeAll) != SQLITE_DONE) {
    failedToSave_ = true;
    Log::Error(std::string("erasing the saved progress failed: ") + sqlite3_errmsg(db_->db));
  }
  sqlite3_reset(db_->removeAll);
}
