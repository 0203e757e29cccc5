#include "game/UI/InGameCanvas.h"

#include "game/Player/WeaponManager.h"

namespace game {

void InGameCanvas::SwitchInputMode() { WeaponManager::ChangeControls(); }

}  // namespace game
