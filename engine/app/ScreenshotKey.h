// ScreenshotKey: F12 during a run writes what the camera shows to
// screenshots/storeys-<date>_<time>.png in the data folder (where the
// settings store lives), through the ScreenshotWriter, and says on screen
// where it went — or, when the file cannot be written, which path failed.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/app/ScreenshotWriter.h"

namespace engine {

class ScreenshotKey {
 public:
  explicit ScreenshotKey(ScreenshotWriter& writer) : writer_(writer) {}
  // After each frame: takes the shot when the key went down in it.
  void Update();
  // Writes one shot into `dataFolder`/screenshots now; the line shown on screen.
  std::string Take(const std::filesystem::path& dataFolder, const std::tm& when);
  // storeys-2026-12-24_13-05-12.png, or with "-2", "-3"… when a shot of the
  // same second is already in `folder`.
  static std::filesystem::path FreeName(const std::filesystem::path& folder, const std::tm& when);

 private:
  ScreenshotWriter& writer_;
};

}  // namespace engine
