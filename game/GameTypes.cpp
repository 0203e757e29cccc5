/*
 * Tells the engine about the game's classes and shared state by name. RegisterGameTypes is the way
 * in: on its first call it sets up the engine, then runs one helper for each area (player,
 * weapons, level, interface), and last registers the statics. Each helper pairs a class with a
 * string and, where scene events need to call it, with a list of operations. The strings are the
 * link to data outside the code, so a method can be renamed freely but its string cannot.
 */
#include "game/GameTypes.h"

#include "engine/app/EngineSetup.h"
#include "engine/content/Statics.h"
#include "engine/core/TypeRegistry.h"
#include "game/Camera/CameraPositionManager.h"
#include "game/Camera/EnemiesInView.h"
#include "game/Enemy/Enemy.h"
#include "game/Events/FloorEndCollider.h"
#include "game/Events/UpgradesLoader.h"
#include "game/Other/BackgroundGradient.h"
#include "game/Other/LevelTaskManager.h"
#include "game/Other/LinkHolder.h"
#include "game/Other/ShootingTarget.h"
#include "game/Other/SoundSystem.h"
#include "game/Other/TargetPointer.h"
#include "game/Player/Interactor.h"
#include "game/Player/PlayerController.h"
#include "game/Player/ScoreCounter.h"
#include "game/Player/WeaponManager.h"
#include "game/UI/BulletSelector.h"
#include "game/UI/DialogUI.h"
#include "game/UI/InGameCanvas.h"
#include "game/UI/MainMenu/BulletSection.h"
#include "game/UI/MainMenu/MainMenuLevel.h"
#include "game/UI/MainMenu/PercsSection.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/UI/MainMenu/UpgradesSection.h"
#include "game/UI/PauseMenu.h"
#include "game/UI/ScoreTextObject.h"
#include "game/Weapon/BreachingBullet.h"
#include "game/Weapon/Bullet.h"
#include "game/Weapon/Fists.h"
#include "game/Weapon/MeleeCollider.h"
#include "game/Weapon/MeleeWeapon.h"
#include "game/Weapon/PiercingBullet.h"
#include "game/Weapon/RicochetBullet.h"
#include "game/Weapon/Weapon.h"
#include "game/joysticks/FloatingJoystick.h"

namespace game {

using engine::Operations;
using engine::Statics;
using engine::TypeRegistry;

namespace {

// The player's own components, with what scene events may ask of them. Types given no operation
// list, such as ScoreCounter, are registered by name alone.
void RegisterPlayer() {
  TypeRegistry::Register<PlayerController>("PlayerController", [](Operations<PlayerController>& ops) {
    ops("GetDamage", &PlayerController::GetDamage);
    ops("Kill", &PlayerController::Kill);
    ops("SetVelocityToZero", &PlayerController::SetVelocityToZero);
  });
  TypeRegistry::Register<WeaponManager>("WeaponManager", [](Operations<WeaponManager>& ops) {
    // The cast picks the version of SetControls that takes one int; the bare name of an overloaded
    // method has no single type that could be passed on.
    ops("SetControls", static_cast<void (WeaponManager::*)(int)>(&WeaponManager::SetControls));
  });
  TypeRegistry::Register<Interactor>(
      "Interactor", [](Operations<Interactor>& ops) { ops("InteractButton", &Interactor::InteractButton); });
  TypeRegistry::Register<ScoreCounter>("ScoreCounter");
  TypeRegistry::Register<FloatingJoystick>("FloatingJoystick");
  // The base is given by its name, not as a C++ type, so the compiler does not notice a misspelt
  // one.
  TypeRegistry::SetBase("FloatingJoystick", "Joystick");
}

// Weapons, then what they strike with. Weapon carries the operations; MeleeWeapon and Fists list
// none of their own and are tied to it by the SetBase calls.
void RegisterWeapons() {
  TypeRegistry::Register<Weapon>("Weapon", [](Operations<Weapon>& ops) {
    ops("Shoot", &Weapon::Shoot);
    ops("PickUp", &Weapon::PickUp);
    ops("Drop", &Weapon::Drop);
    ops("Interact", &Weapon::Interact);
    ops("SetBullets", &Weapon::SetBullets);
  });
  TypeRegistry::Register<MeleeWeapon>("MeleeWeapon");
  TypeRegistry::Register<Fists>("Fists");
  // Both calls come after the types they name are registered. Together they form a chain: Fists is
  // a MeleeWeapon, which is a Weapon.
  TypeRegistry::SetBase("MeleeWeapon", "Weapon");
  TypeRegistry::SetBase("Fists", "MeleeWeapon");
  TypeRegistry::Register<MeleeCollider>("MeleeCollider");
  TypeRegistry::Register<Bullet>("Bullet");
  TypeRegistry::Register<RicochetBullet>("RicochetBullet");
  TypeRegistry::Register<PiercingBullet>("PiercingBullet");
  TypeRegistry::Register<BreachingBullet>("BreachingBullet");
}

// Enemies, the level's rules and the helpers around them. Enemy has an operation "Kill" just as
// PlayerController does; each list is built for one type, so the same string can serve in both.
void RegisterLevel() {
  TypeRegistry::Register<Enemy>("Enemy", [](Operations<Enemy>& ops) { ops("Kill", &Enemy::Kill); });
  TypeRegistry::Register<LinkHolder>("LinkHolder");
  // These operations are how scene events, such as the onEnemiesKilled and onTasksDone of a
  // floor's requirements, can reach the level's logic. A new step that a scene should trigger
  // needs its entry here.
  TypeRegistry::Register<LevelTaskManager>("LevelTaskManager", [](Operations<LevelTaskManager>& ops) {
    ops("AddKillScore", &LevelTaskManager::AddKillScore);
    ops("AddTaskScore", &LevelTaskManager::AddTaskScore);
    ops("MoveNextLevel", &LevelTaskManager::MoveNextLevel);
    ops("RestartLevel", &LevelTaskManager::RestartLevel);
    ops("FinishLevel", &LevelTaskManager::FinishLevel);
    ops("LoadMainMenu", &LevelTaskManager::LoadMainMenu);
  });
  TypeRegistry::Register<FloorEndCollider>("FloorEndCollider");
  TypeRegistry::Register<UpgradesLoader>("UpgradesLoader");
  TypeRegistry::Register<SoundSystem>("SoundSystem");
  TypeRegistry::Register<BackgroundGradient>(
      "BackgroundGradient", [](Operations<BackgroundGradient>& ops) { ops("OnKill", &BackgroundGradient::OnKill); });
  TypeRegistry::Register<TargetPointer>("TargetPointer");
  TypeRegistry::Register<CameraPositionManager>("CameraPositionManager");
  TypeRegistry::Register<ShootingTarget>("ShootingTarget");
}

// The in-game screens and the main menu. PauseMenu and LevelTaskManager both offer "RestartLevel",
// but they are separate methods, so an event has to target the right component.
void RegisterInterface() {
  TypeRegistry::Register<InGameCanvas>(
      "InGameCanvas", [](Operations<InGameCanvas>& ops) { ops("SwitchInputMode", &InGameCanvas::SwitchInputMode); });
  TypeRegistry::Register<PauseMenu>("PauseMenu", [](Operations<PauseMenu>& ops) {
    ops("StartPause", &PauseMenu::StartPause);
    ops("Unpause", &PauseMenu::Unpause);
    ops("LoadCheckpoint", &PauseMenu::LoadCheckpoint);
    ops("RestartLevel", &PauseMenu::RestartLevel);
    ops("ExitToMainMenu", &PauseMenu::ExitToMainMenu);
  });
  TypeRegistry::Register<ScoreTextObject>("ScoreTextObject");
  TypeRegistry::Register<BulletSelector>("BulletSelector");
  TypeRegistry::Register<DialogUI>("DialogUI");
  TypeRegistry::Register<SavesManager>("SavesManager");
  TypeRegistry::Register<MainMenuLevel>(
      "MainMenuLevel", [](Operations<MainMenuLevel>& ops) { ops("StartLevel", &MainMenuLevel::StartLevel); });
  TypeRegistry::Register<UpgradesSection>("UpgradesSection");
  TypeRegistry::Register<PercsSection>("PercsSection");
  TypeRegistry::Register<BulletSection>("BulletSection");
  // The two sections build on UpgradesSection, which is registered above them.
  TypeRegistry::SetBase("PercsSection", "UpgradesSection");
  TypeRegistry::SetBase("BulletSection", "UpgradesSection");
}

// The statics that outlive scenes, by the names scenarios use.
void RegisterStatics() {
  // UpgradesLoader::OnCreate reads the start weapon's index from this record, and OnStart reads
  // the armory's items from it.
  Statics::Register("SavesManager.UpgradeSaves", SavesManager::UpgradeSaves);
  // Written by GameOptions, both when the player changes the input mode and when the stored
  // options are applied.
  Statics::Register("SavesManager.InputForPC", SavesManager::InputForPC);
  Statics::Register("SavesManager.Instance", SavesManager::Instance);
  // FloorStart writes the floor before the level's first frame. UpgradesLoader reads it and hands
  // over its start weapon only while it is 0.
  Statics::Register("LevelTaskManager.floor", LevelTaskManager::floor);
  Statics::Register("LevelTaskManager.score", LevelTaskManager::score);
  Statics::Register("LevelTaskManager.bullets", LevelTaskManager::bullets);
  Statics::Register("LevelTaskManager.musicTime", LevelTaskManager::musicTime);
  Statics::Register("LevelTaskManager.shouldStartDialog", LevelTaskManager::shouldStartDialog);
  Statics::Register("LevelTaskManager.savedWeapon", LevelTaskManager::savedWeapon);
  // Score and Money are functions, not variables, so each is registered with a getter that works
  // the value out when asked. No setter is given with them.
  Statics::RegisterProperty("ScoreCounter.Score", [] { return engine::JsonValue(ScoreCounter::Score()); });
  Statics::RegisterProperty("SavesManager.Money", [] { return engine::JsonValue(SavesManager::Money()); });
  Statics::Register("LevelTaskManager.Instance", LevelTaskManager::Instance);
  Statics::Register("LinkHolder.WeaponSocket", LinkHolder::WeaponSocket);
  Statics::Register("LinkHolder.PlayerPosition", LinkHolder::PlayerPosition);
  Statics::Register("LinkHolder.PlayerAnimator", LinkHolder::PlayerAnimator);
  Statics::Register("LinkHolder.BloodRenderer", LinkHolder::BloodRenderer);
  Statics::Register("LinkHolder.MuzzleFlashParticle", LinkHolder::MuzzleFlashParticle);
  Statics::Register("LinkHolder.Weapons", LinkHolder::Weapons);
  Statics::Register("LinkHolder.EnemyDeathSprites", LinkHolder::EnemyDeathSprites);
  Statics::Register("LinkHolder.BloodSprites", LinkHolder::BloodSprites);
  // From here on come the weapon and player statics. They belong to the classes, not to a
  // component in a scene, so a new static that must not leak from one run to the next belongs in
  // this list.
  Statics::Register("WeaponManager.currentWeapon", WeaponManager::currentWeapon);
  Statics::Register("WeaponManager.Fists", WeaponManager::Fists);
  Statics::Register("WeaponManager.controllerMode", WeaponManager::controllerMode);
  // The registered name begins with a capital H, unlike the member; anyone looking the static up
  // by name must write it as it stands here.
  Statics::Register("WeaponManager.HaveBandana", WeaponManager::haveBandana);
  Statics::Register("WeaponManager.AllWeapons", WeaponManager::AllWeapons);
  // OnControlsChange has no value to register, so it gets a reset action instead, which empties
  // it. Interactor.OnInteract below is treated the same way.
  Statics::RegisterReset("WeaponManager.OnControlsChange", [] { WeaponManager::OnControlsChange.Clear(); });
  // SceneLoader::LoadScene sets this to false when the fade begins. Being static, the value is not
  // renewed by the scene change.
  Statics::Register("PlayerController.canMove", PlayerController::canMove);
  Statics::Register("PlayerController.isLookJoystickActive", PlayerController::isLookJoystickActive);
  Statics::Register("PlayerController.Instance", PlayerController::Instance);
  Statics::Register("Interactor.currentObject", Interactor::currentObject);
  Statics::RegisterReset("Interactor.OnInteract", [] { Interactor::OnInteract.Clear(); });
  Statics::Register("BulletSelector.currentIndex", BulletSelector::currentIndex);
  Statics::Register("DialogUI.isDialogActive", DialogUI::isDialogActive);
  Statics::Register("MeleeWeapon.isAttacking", MeleeWeapon::isAttacking);
  Statics::Register("MeleeWeapon.cooldownPercListNumber", MeleeWeapon::cooldownPercListNumber);
  Statics::Register("Enemy.visionPercListNumber", Enemy::visionPercListNumber);
  Statics::Register("ScoreCounter.instance", ScoreCounter::instance);
  // Filled by UpgradesLoader::OnCreate, so code that runs earlier than that cannot count on it. It
  // is a Ref: check what Get returns before use.
  Statics::Register("UpgradesLoader.Instance", UpgradesLoader::Instance);
  Statics::Register("InGameCanvas.Instance", InGameCanvas::Instance);
  Statics::Register("CameraPositionManager.Instance", CameraPositionManager::Instance);
  // Filled later than the one above, in BackgroundGradient::OnStart.
  Statics::Register("BackgroundGradient.Instance", BackgroundGradient::Instance);
  Statics::Register("SoundSystem.instance", SoundSystem::instance);
  Statics::Register("TargetPointer.Instance", TargetPointer::Instance);
}

}  // namespace

// Can be called more than once: the first call does the work and later ones return at once.
void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so that a call made from within the setup returns instead of
  // running everything a second time.
  done = true;
  engine::SetUpEngine();
  RegisterPlayer();
  RegisterWeapons();
  RegisterLevel();
  RegisterInterface();
  RegisterStatics();
  // EnemiesInView brings its own registration function; a change to what it registers is made
  // there, not in the helpers above.
  EnemiesInView::Register();
}

}  // namespace game
