// PlayerController: turns input into the player's movement and facing,
// plays the leg and body animations, holds the hit points and carries out
// the player's death.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Joystick.h"

namespace game {

class PauseMenu;

class PlayerController : public engine::Component {
 public:
  bool isDeath = false;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Animator> legsAnimator;
  float autoAttackMaxMagnitude = 0;
  engine::Ref<engine::Joystick> joystickWalk;
  engine::Ref<engine::Joystick> joystickLook;
  float speed = 0;
  int speedPercListNumber = 0;
  int hp = 0;
  int hpPercListNumber = 1;
  std::vector<engine::Asset<engine::Sprite>> playerDeathSprites;
  engine::Ref<PauseMenu> pauseMenu;
  engine::Ref<engine::GameObject> mobileControls;
  engine::Ref<engine::Rigidbody2D> body;
  float inputX = 0;
  float inputY = 0;
  engine::Ref<engine::AudioSource> deathSound;  // played as the player dies

  static inline bool canMove = false;
  static inline bool isLookJoystickActive = false;
  static inline engine::Ref<PlayerController> Instance;

  int HP() const { return hp; }

  void Describe(engine::Fields& f) override;
  void GetDamage(int value);
  void Kill();
  void SetVelocityToZero();

  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  void Animate();
  bool RestartPressed() const;
  void FaceMouse();
  // Turns to the pad's aim stick when it is pushed; false when it rests.
  bool FaceAimStick();
  void SteerWithSticks();
  void SetRotation(float degrees);
  void LeaveCorpse();
};

}  // namespace game
