/*
 * Turns touches on the stick into fading, movement of its background and, for the look stick, a
 * shot. A press moves the background to the touch point and fires onDown; the release returns it
 * to the place saved at start. An active dialog blocks the press, and on release leaves only the
 * fade and the base handling.
 */
#include "game/joysticks/FloatingJoystick.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/Player/WeaponManager.h"
#include "game/UI/DialogUI.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/UI/ScreenFade.h"
#include "game/Weapon/Fists.h"
#include "game/Weapon/Weapon.h"

namespace game {

void FloatingJoystick::SetAlpha(float alpha) {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(alpha);
}

void FloatingJoystick::OnStart() {
  Joystick::OnStart();
  // Must be found before SetAlpha, which does nothing without a group.
  canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  SetAlpha(0.5f);
  if (engine::RectTransform* bg = background.Get()) defaultPosition = bg->transform().localPosition().xy();
}

void FloatingJoystick::OnPointerDown(engine::PointerEventData& e) {
  if (DialogUI::isDialogActive) return;
  if (engine::RectTransform* bg = background.Get()) bg->SetAnchoredPosition(ScreenPointToAnchoredPosition(e.position));
  SetAlpha(1);
  Joystick::OnPointerDown(e);
  onDown.Fire();
}

void FloatingJoystick::OnPointerUp(engine::PointerEventData& e) {
  SetAlpha(0.5f);
  Joystick::OnPointerUp(e);
  if (DialogUI::isDialogActive) return;
  // On PC the mouse is the look stick: its release shoots while it is a fire button.
  bool fires = !SavesManager::InputForPC || WeaponManager::MouseFires();
  // The object's name decides: a stick without "Look" in it never shoots. A release during a held
  // weapon's cooldown does nothing, as Shoot checks canShoot itself.
  if (fires && gameObject().name().find("Look") != std::string::npos && !ScreenFade::Covers()) {
    if (Weapon* held = WeaponManager::currentWeapon.Get()) held->Shoot();
    else if (Fists* hands = WeaponManager::Fists.Get()) hands->Shoot();
  }
  if (engine::RectTransform* bg = background.Get())
    bg->transform().SetLocalPosition({defaultPosition.x, defaultPosition.y, 0});
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<FloatingJoystick>("FloatingJoystick");
  engine::TypeRegistry::SetBase("FloatingJoystick", "Joystick");
});
}  // namespace

}  // namespace game
