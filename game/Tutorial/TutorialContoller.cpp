/*
 * Runs the tutorial as a set of flags that scene events raise and player actions lower. A Start
 * method sets its step's flag, shows the text and switches the hints on; the matching handler acts
 * only while that flag is set. The handlers are attached to the sticks, to Interactor and to
 * WeaponManager, and on PC OnFrame calls the walk and look handlers itself. The attack step needs
 * two actions, counted in attackTutorialCounter.
 */
#include "game/Tutorial/TutorialContoller.h"

#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/FrameTarget.h"
#include "game/Player/Interactor.h"
#include "game/Player/PlayerController.h"
#include "game/Player/WeaponManager.h"
#include "game/UI/InGameCanvas.h"
#include "game/UI/KeyNames.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/UI/ScreenFade.h"

namespace game {

void TutorialContoller::Describe(engine::Fields& f) {
  f("walkAnimator", walkAnimator, engine::Field::Required);
  f("lookAnimator", lookAnimator, engine::Field::Required);
  f("pickupAnimator", pickupAnimator, engine::Field::Required);
  f("switchAnimator", switchAnimator, engine::Field::Required);
  f("tutorialText", tutorialText, engine::Field::Required);
  f("walkText", walkText);
  f("attackText", attackText);
  f("switchText", switchText);
  f("walkTextPC", walkTextPC);
  f("attackTextPC", attackTextPC);
  f("switchTextPC", switchTextPC);
  f("walkJoystick", walkJoystick, engine::Field::Required);
  f("lookJoystick", lookJoystick, engine::Field::Required);
  f("attackTutorialCounter", attackTutorialCounter);
  f("walk", walk);
  f("attack", attack);
  f("controlsSwitch", controlsSwitch);
  f("pickupUsed", pickupUsed);
  f("lookUsed", lookUsed);
  f("controlsSwitchDone", controlsSwitchDone);
}

void TutorialContoller::OnStart() {
  SwitchHint(walkAnimator, false);
  SwitchHint(lookAnimator, false);
  SwitchHint(pickupAnimator, false);
  SwitchHint(switchAnimator, false);
  lookUsed = false;
  controlsSwitchDone = false;
  walk = false;
  attack = false;
  controlsSwitch = false;
  pickupUsed = false;
  // Seeds the comparison in OnFrame, so the pointer's starting place is not taken for a move.
  lastMouse_ = engine::Input::mousePosition();
}

void TutorialContoller::OnEnable() {
  if (FloatingJoystick* stick = walkJoystick.Get()) stick->onDown.Attach(this, &TutorialContoller::OnWalk);
  if (FloatingJoystick* stick = lookJoystick.Get()) stick->onDown.Attach(this, &TutorialContoller::OnLook);
  // These two events are static and can outlive this component, so each Attach here needs its
  // Detach in OnDisable, or they would keep a handler to a dead object.
  Interactor::OnInteract.Attach(this, &TutorialContoller::OnInteract);
  WeaponManager::OnControlsChange.Attach(this, &TutorialContoller::OnControls);
}

void TutorialContoller::OnDisable() {
  if (FloatingJoystick* stick = walkJoystick.Get()) stick->onDown.Detach(this, &TutorialContoller::OnWalk);
  if (FloatingJoystick* stick = lookJoystick.Get()) stick->onDown.Detach(this, &TutorialContoller::OnLook);
  Interactor::OnInteract.Detach(this, &TutorialContoller::OnInteract);
  WeaponManager::OnControlsChange.Detach(this, &TutorialContoller::OnControls);
}

void TutorialContoller::StartWalkAnimation() {
  walk = true;
  SwitchHint(walkAnimator, true);
  Show(walkText, walkTextPC);
}

// Both hints show at once, because looking and picking up may be done in either order.
void TutorialContoller::StartAttackTutorial() {
  attack = true;
  SwitchHint(lookAnimator, true);
  SwitchHint(pickupAnimator, true);
  Show(attackText, attackTextPC);
}

void TutorialContoller::StartSwitchTutorial() {
  // From here on OnControls accepts a change of aim mode instead of undoing it.
  controlsSwitch = true;
  SwitchHint(switchAnimator, true);
  Show(switchText, switchTextPC);
}

void TutorialContoller::OnFrame() {
  if (!SavesManager::InputForPC) return;
  const engine::Vec2 mouse = engine::Input::mousePosition();
  const bool mouseMoved = !(mouse == lastMouse_);
  // Stored before the checks below, so a mouse move made during a pause or under a fade is used up
  // and does not count as aiming once play resumes.
  lastMouse_ = mouse;
  // Keys and the mouse count only while the player plays: alive, not paused, no fade over the level.
  if (!PlayerController::canMove || engine::Time::timeScale() == 0 || ScreenFade::Covers()) return;
  const bool walkInput = engine::Input::GetAxis("Horizontal") != 0 || engine::Input::GetAxis("Vertical") != 0;
  if (walk && walkInput) OnWalk();
  // On PC every mouse move aims; only the first one in the attack step counts.
  if (attack && !lookUsed && mouseMoved && InGameCanvas::MouseInPlay()) OnLook();
}

void TutorialContoller::OnWalk() {
  // The stick reports its presses outside the walk step too; those must not clear another step's
  // text or change the aim mode.
  if (!walk) return;
  SwitchHint(walkAnimator, false);
  if (engine::Text* text = tutorialText.Get()) text->SetText("");
  // The bool argument selects the static overload: hold-to-fire applies at once and nothing is
  // written to the settings.
  WeaponManager::SetControls(false);
  walk = false;
}

void TutorialContoller::OnLook() {
  // lookUsed lets the look count once. Without it two presses of the stick would bring the counter
  // to 2 and end the step with nothing picked up.
  if (attack && !lookUsed) {
    lookUsed = true;
    attackTutorialCounter += 1;
    SwitchHint(lookAnimator, false);
  }
  EndAttackPartIfDone();
}

void TutorialContoller::OnInteract() {
  // Mirrors OnLook: pickupUsed keeps a second interaction from standing in for the look.
  if (attack && !pickupUsed) {
    pickupUsed = true;
    attackTutorialCounter += 1;
    SwitchHint(pickupAnimator, false);
  }
  EndAttackPartIfDone();
}

void TutorialContoller::EndAttackPartIfDone() {
  // Two means one look and one pickup. A look alone gives 1 and leaves the text up; the first
  // interaction then gives 2 and clears it.
  if (attackTutorialCounter != 2) return;
  if (engine::Text* text = tutorialText.Get()) text->SetText("");
  attack = false;
}

// Runs inside WeaponManager::ChangeControls, after the mode has flipped and been stored. Before
// the switch step a flip from false to true is thus set back to false here, while the setting
// keeps 1.
void TutorialContoller::OnControls() {
  if (controlsSwitch) {
    SwitchHint(switchAnimator, false);
    if (engine::Text* text = tutorialText.Get()) text->SetText("");
    controlsSwitchDone = true;
  } else if (!controlsSwitchDone) {
    // A change before its step does not last (the stored choice stays as written).
    WeaponManager::SetControls(false);
  }
}

void TutorialContoller::Show(const std::string& touchText, const std::string& pcText) {
  engine::Text* text = tutorialText.Get();
  if (!text) return;
  // With no PC wording the touch text is shown even on PC, and then as written, since only the PC
  // text goes through KeyNames::Fill.
  const bool pc = SavesManager::InputForPC && !pcText.empty();
  text->SetText(pc ? KeyNames::Fill(pcText) : touchText);
}

// A hint is its animation: switched off, it neither plays nor shows.
void TutorialContoller::SwitchHint(engine::Ref<engine::Animator>& hint, bool on) {
  engine::Animator* animator = hint.Get();
  if (!animator) return;
  animator->SetEnabled(on);
  // The cast reaches SetEnabled through the Component base and gives null when the object has no
  // frame target, so one check covers both cases.
  auto* picture = dynamic_cast<engine::Component*>(animator->gameObject().GetComponent<engine::FrameTarget>());
  if (picture) picture->SetEnabled(on);
}

namespace {
// Scene events start the steps through these registered names, so renaming one here breaks the
// scenes that use it.
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<TutorialContoller>(
      "TutorialContoller", [](engine::Operations<TutorialContoller>& ops) {
        ops("StartWalkAnimation", &TutorialContoller::StartWalkAnimation);
        ops("StartAttackTutorial", &TutorialContoller::StartAttackTutorial);
        ops("StartSwitchTutorial", &TutorialContoller::StartSwitchTutorial);
      });
});
}  // namespace

}  // namespace game
