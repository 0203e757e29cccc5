/*
 * Decides in each late frame whether the aim point is visible, and if so moves it to the mouse,
 * picks sprite and colour by the weapon's readiness and writes the loaded rounds. The player,
 * weapon, clock and fade are read afresh, and no state is kept between frames.
 */
#include "game/UI/Crosshair.h"

#include <string>
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSpace.h"
#include "game/Player/PlayerController.h"
#include "game/Player/WeaponManager.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/UI/ScreenFade.h"
#include "game/Weapon/Weapon.h"

namespace game {

bool Crosshair::Shown() {
  PlayerController* player = PlayerController::Instance.Get();
  return SavesManager::InputForPC && player && !player->isDeath && engine::Time::timeScale() > 0 &&
         !ScreenFade::Covers();
}

// No weapon or a melee one gives "", which blanks the label; a gun with 7 rounds gives "7", an
// empty gun "0".
std::string Crosshair::LoadedRounds() {
  Weapon* held = WeaponManager::currentWeapon.Get();
  if (!held || IsMelee(held->Type())) return "";
  return std::to_string(held->BulletsLoaded());
}

void Crosshair::OnLateFrame() {
  engine::Image* cross = image.Get();
  engine::Text* ammo = ammoText.Get();
  const bool shown = Shown();
  // Set before the early return, so the frame in which `shown` turns false still hides both.
  if (cross) cross->SetEnabled(shown);
  if (ammo) ammo->SetEnabled(shown);
  if (!shown) return;
  transform().SetPosition(engine::Vec3(engine::ScreenToUi(engine::Input::mousePosition())));
  const bool ready = WeaponManager::WeaponReady();
  if (cross) {
    cross->SetSprite(ready ? readySprite : blockedSprite);
    cross->SetColor(ready ? readyColor : blockedColor);
  }
  if (ammo) ammo->SetText(LoadedRounds());
}

namespace {
const engine::Registration registration("game", [] { engine::TypeRegistry::Register<Crosshair>("Crosshair"); });
}  // namespace

}  // namespace game
