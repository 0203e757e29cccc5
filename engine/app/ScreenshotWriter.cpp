/*
 * Saves the active scene as a PNG through the presenter it was given, or through a headless one
 * that it creates once and keeps for later shots.
 */
#include "engine/app/ScreenshotWriter.h"

#include "engine/content/SceneManager.h"

namespace engine {

bool ScreenshotWriter::Write(const std::filesystem::path& file, std::string& error) {
  std::filesystem::path folder = file.parent_path();
  std::error_code ec;
  // An empty parent means a bare file name, which goes into the current directory.
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    error = "no folder '" + folder.string() + "' to write the screenshot into";
    return false;
  }
  if (!presenter_) {
    DisplayOptions offscreen;
    offscreen.headless = true;
    offscreen_ = Presenter::Create(offscreen, error);
    if (!offscreen_) return false;
    presenter_ = offscreen_.get();
  }
  return presenter_->SaveScreenshot(SceneManager::activeScene(), file.string(), error);
}

}  // namespace engine
