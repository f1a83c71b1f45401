#pragma once
#include <cstdint>
#include <map>
#include <memory>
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

  /// Opens (or creates) the file. A file that cannot be opened or read is moved aside to
  /// "<path>.broken-<n>", a message goes to stderr, and play starts from defaults.
  /// Returns false only when not even a fresh file can be made (the store then lives in memory).
  bool Open(const std::string& path);
  /// A store that keeps everything in memory only (tests).
  void OpenInMemory();
  void Close();
  bool isOpen() const { return open_; }
  const std::string& path() const { return path_; }
  /// Where a broken file was moved on the last Open, or "".
  const std::string& movedAsidePath() const { return movedAside_; }

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  /// Every key with its value, in key order.
  const std::map<std::string, Value>& values() const { return values_; }

 private:
  bool OpenFile(const std::string& path, std::string& error);
  void Write(const std::string& key, const Value& value);
  struct Db;
  std::unique_ptr<Db> db_;
  std::map<std::string, Value> values_;
  std::string path_;
  std::string movedAside_;
  bool open_ = false;
};
