// AnalyticsClient: where the game's three analytics events go. The
// default client appends one JSON line per event to analytics.jsonl in the
// data folder; a publisher's client can be installed instead.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;
  virtual void GameStarted(int levelNumber) = 0;
  virtual void GameFinished(bool completed, float score, int levelNumber) = 0;
  virtual void Upgrade(const std::string& name, int level) = 0;

  static AnalyticsClient& Current();
  static void SetCurrent(std::unique_ptr<AnalyticsClient> client);
};

// Appends events to a file; failures to write are ignored (nothing comes back to the game).
class FileAnalyticsClient : public AnalyticsClient {
 public:
  explicit FileAnalyticsClient(std::filesystem::path file) : file_(std::move(file)) {}
  void GameStarted(int levelNumber) override;
  void GameFinished(bool completed, float score, int levelNumber) override;
  void Upgrade(const std::string& name, int level) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  void Append(const std::string& line);
  std::filesystem::path file_;
};

}  // namespace engine
