/*
 * Moves, turns and animates the player, takes damage and carries out death. OnFrame reads the
 * movement axes and picks the animations; OnPhysicsStep then turns the player and sets the
 * velocity, from mouse and aim stick or from the on-screen sticks, depending on
 * SavesManager::InputForPC. GetDamage leads to Kill, which switches the player's parts off, leaves
 * a corpse and shows the restart prompt. From then on OnFrame waits for the restart input and
 * loads the checkpoint through the pause menu.
 */
#include "game/Player/PlayerController.h"

#include <cmath>

#include "engine/content/Statics.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/core/SaturatingMath.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/Other/FacingAngle.h"
#include "game/Other/GameBindings.h"
#include "game/Other/LinkHolder.h"
#include "game/Player/Interactor.h"
#include "game/Player/WeaponManager.h"
#include "game/UI/InGameCanvas.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/UI/PauseMenu.h"
#include "game/UI/ScreenFade.h"
#include "game/Weapon/HoldAnimation.h"
#include "game/Weapon/MeleeWeapon.h"
#include "game/Weapon/Weapon.h"

namespace game {

using engine::Input;
using engine::Vec2;
using engine::Vec3;

namespace {
template <class T>
const T* Pick(const std::vector<T>& list) {
  // Callers get null for an empty list and keep the sprite they have. The pointer leads into the
  // list itself, so it must not be kept across a change to the list.
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(engine::Random::Default().Index(static_cast<int>(list.size())))];
}
}  // namespace

void PlayerController::Describe(engine::Fields& f) {
  f("isDeath", isDeath);
  f("animator", animator);
  f("legsAnimator", legsAnimator);
  f("autoAttackMaxMagnitude", autoAttackMaxMagnitude);
  f("joystickWalk", joystickWalk);
  f("joystickLook", joystickLook);
  f("speed", speed, engine::Range{0, 1e4});
  f("speedPercListNumber", speedPercListNumber);
  f("hp", hp, engine::Range{0, 1e6});
  f("hpPercListNumber", hpPercListNumber);
  f("playerDeathSprites", playerDeathSprites, engine::Field::NonEmpty);
  f("pauseMenu", pauseMenu);
  f("mobileControls", mobileControls);
  f("body", body);
  f("inputX", inputX);
  f("inputY", inputY);
  f("deathSound", deathSound);
}

void PlayerController::OnStart() {
  Instance = this;
  // When there is a canvas, its sticks replace those set through Describe.
  if (InGameCanvas* canvas = InGameCanvas::Instance.Get()) {
    joystickWalk = canvas->joystickWalk;
    joystickLook = canvas->joystickLook;
  }
  if (engine::Time::platform() != engine::RuntimePlatform::Desktop) engine::Time::SetTargetFrameRate(60);
  body = gameObject().GetComponent<engine::Rigidbody2D>();
  // Kill leaves this static false, so a new player has to set it back or could not move.
  canMove = true;
  isDeath = false;
  // Speed and hp set through Describe are replaced here by the values of the player's perks.
  speed = SavesManager::PerkStat(speedPercListNumber);
  hp = engine::SaturatingToInt(SavesManager::PerkStat(hpPercListNumber));
}

void PlayerController::OnFrame() {
  inputX = Input::GetAxis("Horizontal");
  inputY = Input::GetAxis("Vertical");
  Animate();
  if (isDeath && RestartPressed()) {
    if (PauseMenu* menu = pauseMenu.Get()) {
      if (engine::GameObject* prompt = menu->restartText.Get()) prompt->SetActive(false);
      menu->LoadCheckpoint();
    }
  }
}

// Ignores input while the screen fade covers the view. Any touch takes precedence over the key,
// and just the start of a touch counts, so a finger already down at the moment of death does not
// restart at once.
bool PlayerController::RestartPressed() const {
  if (ScreenFade::Covers()) return false;
  if (Input::touchCount() > 0) return Input::GetTouch(0).phase == engine::TouchPhase::Began;
  return engine::Bindings::Pressed(GameBindings::kRestart);
}

void PlayerController::Animate() {
  // Uses the body's real velocity rather than the input, so the legs follow actual movement.
  float v = body ? body->velocity().Length() : 0;
  bool walking = v > 0.1f;
  if (auto* legs = legsAnimator.Get()) legs->Play(walking ? "playerLegs_walk" : "playerLegs_idle");
  // The legs are already done; the body's animation is left alone while a melee attack runs.
  if (MeleeWeapon::isAttacking) return;
  engine::Animator* bodyAnimator = animator.Get();
  if (!bodyAnimator) return;
  Weapon* held = WeaponManager::currentWeapon.Get();
  if (!held) {
    bodyAnimator->Play(walking ? "player_walk" : "player_idle");
    return;
  }
  bodyAnimator->Play(HoldAnimation("player", held->Type()));
}

void PlayerController::SetRotation(float degrees) {
  // Turns through the physics body when there is one, and sets the transform directly otherwise.
  if (auto* b = body.Get()) b->SetRotation(degrees);
  else transform().SetAngle(degrees);
}

void PlayerController::FaceMouse() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  Vec3 m = camera->ScreenToWorldPoint(Input::mousePosition());
  SetRotation(FacingAngle(transform().position(), m));
}

bool PlayerController::FaceAimStick() {
  float x = engine::Bindings::Axis(GameBindings::kAimLeft, GameBindings::kAimRight);
  float y = engine::Bindings::Axis(GameBindings::kAimDown, GameBindings::kAimUp);
  // False tells OnPhysicsStep that the stick is at rest, and the mouse then decides the facing.
  if (x == 0 && y == 0) return false;
  // 57.29578 is the number of degrees in a radian: a stick pushed straight up, x 0 and y 1, gives
  // 90.
  SetRotation(std::atan2(y, x) * 57.29578f);
  return true;
}

void PlayerController::SteerWithSticks() {
  engine::Joystick* walk = joystickWalk.Get();
  engine::Joystick* look = joystickLook.Get();
  float walkX = walk ? walk->Horizontal() : 0, walkY = walk ? walk->Vertical() : 0;
  float lookX = look ? look->Horizontal() : 0, lookY = look ? look->Vertical() : 0;
  // Replaces the axes read in OnFrame, so the velocity set after this call follows the on-screen
  // stick.
  inputX = walkX;
  inputY = walkY;
  float a = std::atan2(lookY, lookX) * 57.29578f;
  // A look stick at rest gives atan2(0, 0) = 0, so the player faces the way it walks. With both
  // sticks at rest the angle stays as it was.
  if (a != 0) {
    SetRotation(a);
  } else {
    float w = std::atan2(walkY, walkX) * 57.29578f;
    if (w != 0) SetRotation(w);
  }
  isLookJoystickActive = lookX != 0 || lookY != 0;
}

void PlayerController::OnPhysicsStep() {
  if (isDeath) return;  // a dead player stays down even if canMove comes back
  if (!canMove) {
    // No stick counts as held while the player may not act.
    isLookJoystickActive = false;
    // The velocity is not touched here. Clearing canMove alone leaves the body with its last one,
    // so SetVelocityToZero is needed as well to stop it.
    return;
  }
  if (SavesManager::InputForPC) {
    if (!FaceAimStick()) FaceMouse();
  } else {
    SteerWithSticks();
  }
  if (auto* b = body.Get()) b->SetVelocity({speed * inputX, speed * inputY});
}

void PlayerController::GetDamage(int value) {
  if (isDeath) return;
  hp -= value;
  // Exactly 0 is already death: hp 10 with damage 10 kills.
  if (hp <= 0) Kill();
}

void PlayerController::Kill() {
  if (isDeath) return;
  // Set before the other steps, so a further GetDamage or Kill returns at once and there is no
  // second corpse or sound.
  isDeath = true;
  canMove = false;
  isLookJoystickActive = false;
  // OnPhysicsStep no longer sets a velocity for a dead player, so without this the body would keep
  // its last one.
  SetVelocityToZero();
  if (Weapon* held = WeaponManager::currentWeapon.Get()) held->Drop();
  // Comes before LeaveCorpse sets the death sprite, because OnFrame goes on calling Animate after
  // death.
  if (auto* a = animator.Get()) a->SetEnabled(false);
  if (auto* m = gameObject().GetComponent<WeaponManager>()) m->SetEnabled(false);
  if (auto* i = gameObject().GetComponent<Interactor>()) i->SetEnabled(false);
  if (auto* c = gameObject().GetComponent<engine::Collider2D>()) c->SetEnabled(false);
  LeaveCorpse();
  if (engine::AudioSource* sound = deathSound.Get()) sound->Play();
  if (engine::GameObject* controls = mobileControls.Get()) controls->SetActive(false);
  if (PauseMenu* menu = pauseMenu.Get())
    if (engine::GameObject* prompt = menu->restartText.Get()) {
      // Stays up until OnFrame sees the restart input and hides it again.
      prompt->SetActive(true);
      if (auto* label = prompt->GetComponentInChildren<engine::Text>())
        label->SetText("You are dead. Tap or press " + engine::Bindings::Describe(GameBindings::kRestart) +
                       " to try again.");
    }
}

// Layers the remains by sorting order: a player at 5 drops to 4 and the blood goes to 2, beneath
// the corpse. Without a sprite the count starts at 0 and the blood gets -2.
void PlayerController::LeaveCorpse() {
  engine::SpriteRenderer* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
  int order = 0;
  if (sprite) {
    if (auto* corpse = Pick(playerDeathSprites)) sprite->sprite = *corpse;
    sprite->sortingOrder -= 1;
    order = sprite->sortingOrder;
  }
  engine::GameObject* bloodTemplate = LinkHolder::BloodRenderer.Get();
  if (!bloodTemplate) return;
  engine::GameObject& blood = scene().Instantiate(*bloodTemplate, transform().position(), engine::Quat::Identity());
  if (auto* bloodSprite = blood.GetComponent<engine::SpriteRenderer>()) {
    bloodSprite->sortingOrder = order - 2;
    if (auto* pool = Pick(LinkHolder::BloodSprites)) bloodSprite->sprite = *pool;
  }
}

void PlayerController::SetVelocityToZero() {
  if (auto* b = body.Get()) b->SetVelocity({0, 0});
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<PlayerController>("PlayerController", [](engine::Operations<PlayerController>& ops) {
    ops("GetDamage", &PlayerController::GetDamage);
    ops("Kill", &PlayerController::Kill);
    ops("SetVelocityToZero", &PlayerController::SetVelocityToZero);
  });
  engine::Statics::Register("PlayerController.canMove", PlayerController::canMove);
  engine::Statics::Register("PlayerController.isLookJoystickActive", PlayerController::isLookJoystickActive);
  engine::Statics::Register("PlayerController.Instance", PlayerController::Instance);
});
}  // namespace

}  // namespace game
