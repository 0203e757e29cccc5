// WeaponManager: the player's weapon slot (one weapon in hand, or the
// fists), the aim mode, the bandana perk and the aim scope.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class Weapon;
class Fists;

class WeaponManager : public engine::Component {
 public:
  bool haveStartWeapon = false;
  engine::Ref<engine::SpriteRenderer> scopeRenderer;
  engine::Ref<game::Fists> fists;
  std::vector<engine::Ref<Weapon>> allWeapons;
  engine::Rgba canShootColor = engine::Rgba::White();
  engine::Rgba cantShootColor = engine::Rgba::Red();
  static constexpr int kBandanaPercListNumber = 7;
  int bandanaPercListNumber = kBandanaPercListNumber;

  static inline std::vector<engine::Ref<Weapon>> AllWeapons;
  static inline engine::Event OnControlsChange;
  static inline bool haveBandana = false;
  static inline engine::Ref<Weapon> currentWeapon;
  // The aim mode: true pull-and-release, false hold-to-fire.
  static inline bool controllerMode = true;
  static inline engine::Ref<game::Fists> Fists;

  static bool HaveBandana() { return haveBandana; }
  static void SetNewWeapon(Weapon* weapon);
  static void ClearSlot() { currentWeapon = nullptr; }
  static void ChangeControls();
  static void SetControls(bool mode) { controllerMode = mode; }
  // For an interface button: stores the choice and marks the tutorial done.
  void SetControls(int i);

  void Describe(engine::Fields& f) override;
  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  // On PC in the release-to-fire mode, letting go of a fire key or the
  // pad's trigger shoots (the mouse's release is the look stick's).
  void OnFrame() override;
  // The left mouse button fires: its release on the look stick shoots.
  static bool MouseFires();
  // The weapon in hand (or the fists) can fire now.
  static bool WeaponReady();
  // The bandana as the upgrade record has it (bought at level 1, switched
  // on), for readers whose start hook may run before this one's.
  static bool BandanaInRecord(int bandanaPercListNumber);

 private:
  static bool ChosenSpecialInStock();
  // A binding of the fire action (the left mouse button, the pad's right trigger) is held.
  static bool FireHeld();
};

}  // namespace game
