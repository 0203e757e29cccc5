// Persistent player settings: ints, floats and strings by key, each read with a
// default. One SQLite file, settings.sqlite, in the data folder. A setter
// returns only once the value is on disk (or false, with the old value kept);
// a damaged file is moved aside and a fresh store used, never a crash.
// Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.sqlite";

  // A store with no file: getters give their defaults, setters fail.
  SettingsStore();
  // Opens or creates folder/settings.sqlite. Problems met on the way (a
  // damaged file moved aside, a file that cannot be written) go to
  // Messages() and, once each, to stderr. A file that holds settings but
  // cannot be written (full disk, read-only) is opened read-only: the saved
  // values read as usual and every setter fails. If no file could be opened
  // at all, IsOpen() is false.
  explicit SettingsStore(const std::filesystem::path& folder);
  // For tests: the same, with SQLite's file access going through the
  // registered VFS of that name (e.g. one that simulates a full disk).
  SettingsStore(const std::filesystem::path& folder, const std::string& vfsName);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool IsOpen() const;
  // Open, but every write refused: the file could not be opened for writing.
  bool IsReadOnly() const;
  const std::filesystem::path& File() const;

  // A missing key, or one last written with another type, reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  // Each write is one committed transaction. On failure (disk full, read-only,
  // no store) they return false, leave the stored value as it was, and
  // LastError() says why. A NaN float is refused: SQLite would store NULL.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Runs `writes` as one transaction: its setters put nothing on disk until
  // it returns, then all of their values are on disk together, or none are
  // (false; LastError() says why, and every value keeps what it had). Reads
  // inside see the writes made so far. After one write inside fails, the
  // later ones fail at once. `writes` always runs, so game code in it goes on
  // when saving is off. A Transaction inside another joins the outer one.
  bool Transaction(const std::function<void()>& writes);

  // Why the last failed call failed; empty after a call that worked.
  const std::string& LastError() const;
  // Notices from opening the store, e.g. that a damaged file was moved aside.
  const std::vector<std::string>& Messages() const;

  // The store game code uses, installed by the application at start. Until
  // one is installed it is a store with no file (and says so once on stderr).
  static SettingsStore& Current();
  // Installs a store as current and returns the one it replaces.
  static std::unique_ptr<SettingsStore> SetCurrent(std::unique_ptr<SettingsStore> store);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
