#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

/// A persisted key-value store of integers, floats and texts in one SQLite file.
/// Reads come from memory; every write is committed at once (WAL journal).
class SettingsStore {
 public:
  using Value = std::variant<int, float, std::string>;

  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// Opens (or creates) the file and reads every value into memory. Only a file SQLite reports
  /// as corrupt or not a database is moved aside to "<path>.broken-<n>" (play then starts from
  /// defaults). A file that is locked is waited for up to busyTimeoutMs; one that still cannot
  /// be opened is left as it is, its values are read if they can be, and the game plays without
  /// saving. Each case says so on stderr. Returns true when writes go to the file.
  bool Open(const std::string& path);
  /// A store that keeps everything in memory only (tests).
  void OpenInMemory();
  void Close();
  bool isOpen() const { return open_; }
  /// True while writes reach the file; false in memory or after a file that could not be opened.
  bool saving() const { return db_ != nullptr; }
  /// True once some of this session's progress did not reach the file: Open could not open it
  /// for writing, or a write to it failed (a full disk). A store kept in memory on purpose has
  /// not failed. Stays set until the next Open or OpenInMemory.
  bool failedToSave() const { return failedToSave_; }
  const std::string& path() const { return path_; }
  /// Where a broken file was moved on the last Open, or "".
  const std::string& movedAsidePath() const { return movedAside_; }
  /// How long Open and every write wait for a lock another program holds, in milliseconds.
  int busyTimeoutMs = 5000;

  /// An integer key; a float reads as the nearest int and a text that holds a number as that
  /// number (out of range: the nearest int). Any other text reads the default, with a note.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  /// A float key; an integer or a text that holds a number reads as that number.
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  /// A text key; a number reads as its decimal text.
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  /// Every key with its value, in key order.
  const std::map<std::string, Value>& values() const { return values_; }
  /// Logs a warning about a stored key, once per key and text for the life of the store.
  void NoteOnce(const std::string& key, const std::string& message) const;

 private:
  struct Db;
  enum class Failure { None, Damaged, Busy, Other };
  bool OpenOrPlayWithoutSaving(const std::string& path);
  Failure OpenFile(const std::string& path, bool readOnly, std::string& error);
  bool MoveAside(const std::string& path);
  void Write(const std::string& key, const Value& value);
  std::unique_ptr<Db> db_;
  std::map<std::string, Value> values_;
  mutable std::set<std::string> noted_;
  std::string path_;
  std::string movedAside_;
  bool open_ = false;
  bool failedToSave_ = false;
};
