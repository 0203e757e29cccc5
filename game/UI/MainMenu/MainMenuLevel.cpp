#include "game/UI/MainMenu/MainMenuLevel.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "game/UI/MainMenu/LevelSelector.h"

namespace game {

void MainMenuLevel::OnStart() {
  if (!IsUnlocked()) return;  // the lock stays as the scene has it
  if (engine::GameObject* lock = lockObject.Get()) lock->SetActive(false);
}

bool MainMenuLevel::IsUnlocked() const {
  if (LevelSelector::UnlockedLevelClamped() < levelNumber) return false;
  // Without its scene in the build the level could never load.
  const auto& levels = LevelSelector::Levels;
  if (levelNumber < 0 || levelNumber >= static_cast<int>(levels.size())) return false;
  return levels[static_cast<size_t>(levelNumber)].IsPlayable();
}

namespace {
const engine::Registration registration("game", [] { engine::TypeRegistry::Register<MainMenuLevel>("MainMenuLevel"); });
}  // namespace

}  // namespace game
