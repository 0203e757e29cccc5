#include "game/UI/MainMenu/MainMenuLevel.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/storage/SettingsStore.h"
#include "game/Other/LevelTaskManager.h"
#include "game/Other/SaveKeys.h"

namespace game {

void MainMenuLevel::StartLevel() {
  LevelTaskManager::floor = 0;
  LevelTaskManager::savedWeapon.reset();
  engine::SettingsStore::Current().SetInt(SaveKeys::kLoadedLevel, levelNumber);
  engine::SceneManager::LoadScene(sceneName);
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<MainMenuLevel>(
      "MainMenuLevel", [](engine::Operations<MainMenuLevel>& ops) { ops("StartLevel", &MainMenuLevel::StartLevel); });
});
}  // namespace

}  // namespace game
