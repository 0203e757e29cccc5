/*
 * Builds one JSON object per game event and passes its text to Append, through a shared client
 * that is created on first use unless one was installed.
 */
#include "engine/storage/AnalyticsClient.h"

#include <fstream>

#include "engine/content/Json.h"
#include "engine/core/LocalDate.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

namespace {
std::unique_ptr<AnalyticsClient>& current() {
  static std::unique_ptr<AnalyticsClient> c;
  return c;
}
}  // namespace

AnalyticsClient& AnalyticsClient::Current() {
  // The path is fixed at this first call, so the settings store must be installed earlier; a store
  // with no file gives an empty path, and events are dropped.
  if (!current()) {
    // Next to the settings store, in the data folder.
    std::filesystem::path folder = SettingsStore::Current().File().parent_path();
    current() =
        std::make_unique<FileAnalyticsClient>(folder.empty() ? std::filesystem::path() : folder / "analytics.jsonl");
  }
  return *current();
}

// Destroys the previous client, so references from Current() dangle; passing null makes the next
// Current() build the default again.
void AnalyticsClient::SetCurrent(std::unique_ptr<AnalyticsClient> client) { current() = std::move(client); }

void FileAnalyticsClient::Append(const std::string& line) {
  if (file_.empty()) return;
  std::ofstream out(file_, std::ios::app);
  if (out) out << line << "\n";
}

void FileAnalyticsClient::GameStarted(int levelNumber) {
  JsonValue e{{"event", "game_started"}, {"time", LocalDate::Now().ToString()}, {"level", levelNumber}};
  Append(e.dump());
}

void FileAnalyticsClient::GameFinished(bool completed, float score, int levelNumber) {
  // A NaN or infinite score is written as null.
  JsonValue e{{"event", "game_finished"},
              {"time", LocalDate::Now().ToString()},
              {"completed", completed},
              {"score", score},
              {"level", levelNumber}};
  Append(e.dump());
}

void FileAnalyticsClient::Upgrade(const std::string& name, int level) {
  JsonValue e{{"event", "upgrade"}, {"time", LocalDate::Now().ToString()}, {"name", name}, {"level", level}};
  // Invalid UTF-8 in the caller's name becomes U+FFFD instead of throwing; -1 keeps the record on
  // one line.
  Append(e.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace engine
