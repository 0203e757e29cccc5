/*
 * Turns a press of the screenshot key into a PNG and a line of text that says how it went. Update
 * hides any earlier notice, has Take pick a free name and write the picture through the
 * ScreenshotWriter, then shows the line Take returned. A failure in Take comes back as such a line
 * too, so the run goes on.
 */
#include "engine/app/ScreenshotKey.h"

#include <iostream>

#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Bindings.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ScreenNotice.h"

namespace engine {

namespace fs = std::filesystem;

void ScreenshotKey::Update() {
  Scene* scene = SceneManager::activeScene();
  if (!scene || !Bindings::Pressed(Bindings::kScreenshot)) return;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // An earlier shot's line stays out of the picture.
  GameObject* earlier = scene->FindObject(ScreenNotice::kObjectName);
  if (earlier) earlier->SetActive(false);
  std::string line = Take(SettingsStore::Current().File().parent_path(), local);
  if (earlier) earlier->SetActive(true);
  ScreenNotice::Show(*scene, line);
}

std::string ScreenshotKey::Take(const fs::path& dataFolder, const std::tm& when) {
  if (dataFolder.empty()) return "Screenshot not saved: this run keeps no data folder";
  fs::path folder = dataFolder / "screenshots";
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::string error;
  if (ec) error = ec.message();
  // Worked out even when the folder could not be made, so that the failure messages below can
  // state the full path.
  fs::path file = FreeName(folder, when);
  if (!ec && writer_.Write(file, error)) return "Screenshot saved: " + file.lexically_relative(dataFolder).string();
  std::cerr << "storeys: screenshot " << file.string() << ": " << error << "\n";
  return "Screenshot failed: " + file.string() + ": " + error;
}

fs::path ScreenshotKey::FreeName(const fs::path& folder, const std::tm& when) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "storeys-%Y-%m-%d_%H-%M-%S", &when);
  fs::path file = folder / (std::string(stamp) + ".png");
  std::error_code ec;
  // The first repeat within one second gets "-2", the next "-3". An exists check that fails counts
  // as a free name and ends the loop.
  for (int n = 2; fs::exists(file, ec); ++n) file = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
  return file;
}

}  // namespace engine
