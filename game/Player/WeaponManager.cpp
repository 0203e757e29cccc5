/*
 * Holds the weapon slot in static state that other classes read, and decides when the held weapon
 * or the fists shoot. With controllerMode on, OnPhysicsStep only shows and colours the scope while
 * the player aims, and OnFrame shoots when a fire binding other than the mouse is released. With
 * it off, OnPhysicsStep shoots for as long as the aim lasts.
 */
#include "game/Player/WeaponManager.h"

#include "engine/content/Statics.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "engine/storage/SettingsStore.h"
#include "game/Other/GameBindings.h"
#include "game/Other/SaveKeys.h"
#include "game/Player/PlayerController.h"
#include "game/UI/BulletSelector.h"
#include "game/UI/InGameCanvas.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/UI/ScreenFade.h"
#include "game/Weapon/Fists.h"
#include "game/Weapon/MeleeWeapon.h"
#include "game/Weapon/Weapon.h"

namespace game {

void WeaponManager::Describe(engine::Fields& f) {
  f("haveStartWeapon", haveStartWeapon);
  f("scopeRenderer", scopeRenderer);
  f("fists", fists, engine::Field::Required);
  f("allWeapons", allWeapons);
  f("canShootColor", canShootColor);
  f("cantShootColor", cantShootColor);
  f("bandanaPercListNumber", bandanaPercListNumber);
}

void WeaponManager::SetNewWeapon(Weapon* weapon) {
  if (currentWeapon.Get() == weapon) return;  // already in hand: nothing to drop
  // Drop runs while the slot still names the old weapon. Passing null drops what is held and
  // leaves the slot empty.
  if (Weapon* held = currentWeapon.Get()) held->Drop();
  currentWeapon = weapon;
}

void WeaponManager::ChangeControls() {
  controllerMode = !controllerMode;
  engine::SettingsStore::Current().SetInt(SaveKeys::kControls, controllerMode ? 1 : 0);
  // Fired last, so a handler sees the new mode and may still override it, as the tutorial does.
  OnControlsChange.Fire();
}

void WeaponManager::SetControls(int i) {
  // Only the settings change here; controllerMode keeps its value, unlike with the bool overload.
  engine::SettingsStore::Current().SetInt(SaveKeys::kControls, i);
  engine::SettingsStore::Current().SetInt(SaveKeys::kTutorial, 1);
}

void WeaponManager::OnCreate() {
  // The slot is static and outlives a scene, so it must not keep a weapon from the previous one.
  currentWeapon = nullptr;
  // A swing cut short by the last scene load must not hold the body animation here.
  MeleeWeapon::isAttacking = false;
  AllWeapons = allWeapons;
  Fists = fists;
}

// The perk is read once here; later readers of haveBandana get this cached answer, while
// BandanaInRecord looks at the record itself.
void WeaponManager::OnStart() { haveBandana = BandanaInRecord(bandanaPercListNumber); }

bool WeaponManager::WeaponReady() {
  Weapon* held = currentWeapon.Get();
  if (!held) {
    // Inside this class plain Fists means the static member, so the type needs its namespace.
    game::Fists* hands = Fists.Get();
    return hands && hands->canShoot;
  }
  // The weapon's own canShoot must hold in every case; beyond that, one source of fire is enough.
  // An empty magazine with special kind 1 chosen and a stock of {0, 3} is ready, because counts[1]
  // is 3.
  return held->canShoot &&
         (held->BulletsLoaded() > 0 || haveBandana || IsMelee(held->Type()) || ChosenSpecialInStock());
}

bool WeaponManager::ChosenSpecialInStock() {
  // A chosen special kind fires from its stock, whatever the magazine holds.
  const int k = BulletSelector::currentIndex;
  const auto& counts = SavesManager::UpgradeSaves.bulletsCount;
  // An index of -1, the weapon's own bullets, fails the first test before the cast could turn it
  // into a huge position.
  return k >= 0 && k < static_cast<int>(counts.size()) && counts[static_cast<size_t>(k)] > 0;
}

bool WeaponManager::BandanaInRecord(int bandanaPercListNumber) {
  const UpgradesItem* bandana = SavesManager::Perk(bandanaPercListNumber);
  return bandana && bandana->level == 1 && bandana->isEnabled;
}

bool WeaponManager::FireHeld() {
  // A mouse press on a button or a panel, or under a fade, is no aim.
  for (const engine::Binding& b : engine::Bindings::Of(GameBindings::kFire))
    if (engine::Bindings::Value(b) >= engine::Bindings::kPressed &&
        (b.kind == engine::Binding::Kind::Mouse ? InGameCanvas::MouseInPlay() : !ScreenFade::Covers()))
      return true;
  return false;
}

// False once the fire action is bound without the left button.
bool WeaponManager::MouseFires() {
  for (const engine::Binding& b : engine::Bindings::Of(GameBindings::kFire))
    if (b == engine::Binding::OfMouse(0)) return true;
  return false;
}

void WeaponManager::OnFrame() {
  if (!controllerMode || !SavesManager::InputForPC || ScreenFade::Covers()) return;
  if (!PlayerController::canMove || engine::Time::timeScale() <= 0) return;
  bool released = false;
  for (const engine::Binding& b : engine::Bindings::Of(GameBindings::kFire))
    released = released || (b.kind != engine::Binding::Kind::Mouse && engine::Bindings::Released(b));
  if (!released) return;
  if (Weapon* held = currentWeapon.Get()) held->Shoot();
  else if (game::Fists* hands = Fists.Get()) hands->Shoot();
}

void WeaponManager::OnPhysicsStep() {
  // The aim stick counts on any platform, a held fire binding only with PC input.
  bool aiming = PlayerController::isLookJoystickActive || (SavesManager::InputForPC && FireHeld());
  engine::SpriteRenderer* scope = scopeRenderer.Get();
  if (!aiming) {
    if (scope) scope->SetEnabled(false);
    return;
  }
  if (controllerMode) {
    if (scope) {
      scope->SetEnabled(true);
      scope->color = WeaponReady() ? canShootColor : cantShootColor;
    }
    return;
  }
  if (scope) scope->SetEnabled(false);
  // Called again on each physics step while aiming; no firing interval is kept here.
  if (Weapon* held = currentWeapon.Get()) held->Shoot();
  else if (game::Fists* hands = Fists.Get()) hands->Shoot();
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<WeaponManager>("WeaponManager", [](engine::Operations<WeaponManager>& ops) {
    // SetControls is overloaded, so the cast picks the int version for registration.
    ops("SetControls", static_cast<void (WeaponManager::*)(int)>(&WeaponManager::SetControls));
  });
  engine::Statics::Register("WeaponManager.currentWeapon", WeaponManager::currentWeapon);
  engine::Statics::Register("WeaponManager.Fists", WeaponManager::Fists);
  engine::Statics::Register("WeaponManager.controllerMode", WeaponManager::controllerMode);
  engine::Statics::Register("WeaponManager.HaveBandana", WeaponManager::haveBandana);
  engine::Statics::Register("WeaponManager.AllWeapons", WeaponManager::AllWeapons);
  engine::Statics::RegisterReset("WeaponManager.OnControlsChange", [] { WeaponManager::OnControlsChange.Clear(); });
});
}  // namespace

}  // namespace game
