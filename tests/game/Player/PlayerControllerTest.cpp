// The player: perks at start, facing by the sticks, the animation states,
// damage and death, and the restart input after death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Player/Interactor.h"
#include "game/Player/PlayerController.h"
#include "game/Player/WeaponManager.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/Weapon/MeleeWeapon.h"
#include "game/Weapon/Weapon.h"
#include "tests/game/GameWorld.h"
#include "tests/game/Sticks.h"

using namespace game;
using engine::Input;
using engine::TouchPhase;
using engine::Vec2;
using game::testing::GameWorld;

namespace {

class PlayerControllerTest : public GameWorld {
 protected:
  PlayerController& Player() { return Get<PlayerController>("Player"); }
  engine::Rigidbody2D& Body() { return Get<engine::Rigidbody2D>("Player"); }
  float Facing() { return Object("Player").transform().angle(); }
  // Takes the shortest way round the circle, so 180 and -180 count as the same direction, with
  // half a degree of tolerance.
  static bool SameAngle(float a, float b) { return std::fabs(engine::DeltaAngle(a, b)) < 0.5f; }
};

TEST_F(PlayerControllerTest, SpeedAndHitPointsComeFromThePerks) {
  UpgradeSaves record;
  // The 1 picks the second pair of each list, and the second number of that pair is the stat: a
  // speed of 5.5 and a vest value of 2.9.
  UpgradesItem speed{{}, "speed", "", true, 1, {{0, 5}, {10, 5.5f}}};
  UpgradesItem vest{{}, "vest", "", true, 1, {{0, 1}, {10, 2.9f}}};
  record.percsUpgradeItems = {speed, vest};
  // Stored before the level is loaded, because the player takes the perks at its start.
  StoreRecord(record);
  LoadLevel("");
  Steps(1);
  EXPECT_FLOAT_EQ(Player().speed, 5.5f);
  // The 2.9 is cut to 2; rounding would give 3.
  EXPECT_EQ(Player().HP(), 2) << "hit points are the stat truncated";
  EXPECT_TRUE(PlayerController::canMove);
  EXPECT_EQ(PlayerController::Instance.Get(), &Player());
}

TEST_F(PlayerControllerTest, FacingFollowsTheLookStickThenTheWalkStick) {
  LoadLevel("");
  Steps(1);
  const float speed = Player().speed;
  // Starting at 30 degrees tells a kept rotation from one that was set to 0.
  Object("Player").transform().SetAngle(30);
  Steps(1);

  struct Case {
    const char* what;
    Vec2 walk, look;  // stick deflections in ring radii, y up; (0, 0) is no finger
    float facing;     // expected rotation afterwards
    bool lookActive;
  };
  // The cases run in order, each from the rotation the last one left. A look angle of exactly 0
  // counts as no angle, so the walk stick is asked next; if that is idle too, the rotation stays.
  // A look of (-0.5, 0.5) gives 135 and wins over the walk stick's 90.
  const Case cases[] = {
      {"neither stick: the last rotation stays", {0, 0}, {0, 0}, 30, false},
      {"look along +x does not turn (walk stick also idle)", {0, 0}, {0.6f, 0}, 30, true},
      {"look along +x: the walk stick's angle is used", {0, 0.6f}, {0.6f, 0}, 90, true},
      {"the look stick wins over the walk stick", {0, 0.6f}, {-0.5f, 0.5f}, 135, true},
      {"walk stick alone turns the player", {-0.6f, 0}, {0, 0}, 180, false},
      {"after letting go: the last rotation stays", {0, 0}, {0, 0}, 180, false},
  };
  for (const Case& c : cases) {
    game::testing::Sticks sticks;
    sticks.Hold(c.walk, c.look);
    Steps(2);
    EXPECT_TRUE(SameAngle(Facing(), c.facing)) << c.what << ": facing " << Facing();
    EXPECT_EQ(PlayerController::isLookJoystickActive, c.lookActive) << c.what;
    Vec2 v = Body().velocity();
    // The velocity is compared with what the stick itself reports and not with the finger's
    // deflection, so the check holds however the stick scales it.
    Vec2 walk = Get<engine::Joystick>("JoystickWalk").Direction();
    EXPECT_NEAR(v.x, speed * walk.x, 1e-3f) << c.what;
    EXPECT_NEAR(v.y, speed * walk.y, 1e-3f) << c.what;
    if (c.walk == Vec2{0, 0}) {
      EXPECT_EQ(v, (Vec2{0, 0})) << c.what;
    }
    // Lifts the fingers, so that the next case starts from idle sticks.
    sticks.ReleaseAll();
  }
}

TEST_F(PlayerControllerTest, InPCModeTheKeysWalkAndThePlayerFacesTheMouse) {
  LoadLevel("");
  Steps(1);
  SavesManager::InputForPC = true;
  // Set by hand to the value the stick would give it, so that the check at the end can see whether
  // PC mode writes to it.
  PlayerController::isLookJoystickActive = true;
  struct Case {
    const char* what;
    Vec2 mouse;  // screen pixels, y down; the camera shows the player at the centre
    float horizontal, vertical;
    float facing;
  };
  // The centre is at (640, 360) and y grows downwards, so (640, 20) lies above and gives 90. (340,
  // 660) is 300 left and 300 below, which gives -135. The keys point elsewhere in the last two
  // cases, so facing cannot be taken from the walking direction.
  const Case cases[] = {
      {"mouse to the right", {1200, 360}, 1, 0, 0},
      {"mouse above", {640, 20}, 0, -1, 90},
      {"mouse down-left", {340, 660}, -1, 1, -135},
  };
  for (const Case& c : cases) {
    Input::InjectMouseMove(c.mouse);
    Input::InjectAxis("Horizontal", c.horizontal);
    Input::InjectAxis("Vertical", c.vertical);
    // Back to the origin each time, so that the walk of the case before does not shift the
    // direction to the mouse.
    Object("Player").transform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_TRUE(SameAngle(Facing(), c.facing)) << c.what << ": facing " << Facing();
    Steps(1);  // the step moves by the keys the last frame read
    Vec2 v = Body().velocity();
    EXPECT_NEAR(v.x, Player().speed * c.horizontal, 1e-3f) << c.what;
    EXPECT_NEAR(v.y, Player().speed * c.vertical, 1e-3f) << c.what;
  }
  EXPECT_TRUE(PlayerController::isLookJoystickActive) << "PC mode leaves the stick flag as it was";
}

TEST_F(PlayerControllerTest, LookStickIsNotActiveWhileThePlayerMayNotMove) {
  LoadLevel("");
  Steps(1);
  game::testing::Sticks sticks;
  sticks.Hold({0, 0}, {0.6f, 0.2f});
  Steps(2);
  ASSERT_TRUE(PlayerController::isLookJoystickActive);
  PlayerController::canMove = false;  // a dialogue opens with the finger still down
  // The finger is not lifted here, so only canMove can have cleared the flag. This keeps a stick
  // held into a dialogue from still counting as in use.
  Steps(1);
  EXPECT_FALSE(PlayerController::isLookJoystickActive);
}

TEST_F(PlayerControllerTest, AnimationStatesSwitchAboveATenthOfAUnitPerSecond) {
  LoadLevel(R"({ "name": "Bat", "components": [ { "type": "Weapon", "weaponType": "melee" } ] },
               { "name": "Rifle", "components": [ { "type": "Weapon", "weaponType": "rifle" } ] })");
  Steps(1);
  PlayerController::canMove = false;  // the body keeps the velocity the test gives it
  struct Case {
    const char* what;
    Vec2 velocity;
    const char* held;  // object name of the weapon in hand, or nullptr
    bool swinging;
    const char* legs;
    const char* body;
  };
  // The limit itself still counts as idle, and the speed counts in any direction. A weapon in hand
  // decides the body's state but never the legs'.
  const Case cases[] = {
      {"standing", {0, 0}, nullptr, false, "playerLegs_idle", "player_idle"},
      {"exactly 0.1 is idle", {0.1f, 0}, nullptr, false, "playerLegs_idle", "player_idle"},
      {"just above 0.1 walks", {0.1001f, 0}, nullptr, false, "playerLegs_walk", "player_walk"},
      {"exactly 0.1 downwards is idle", {0, -0.1f}, nullptr, false, "playerLegs_idle", "player_idle"},
      {"a rifle in hand holds it whatever the speed", {2, 0}, "Rifle", false, "playerLegs_walk", "player_rifleHold"},
      {"a melee weapon in hand", {0, 0}, "Bat", false, "playerLegs_idle", "meleeHold"},
      {"a swing leaves the body alone but not the legs", {3, 0}, nullptr, true, "playerLegs_walk", "meleeHold"},
  };
  engine::Animator& body = Get<engine::Animator>("Player");
  engine::Animator& legs = Get<engine::Animator>("Legs");
  for (const Case& c : cases) {
    // The link is set directly without picking the weapon up, as these two objects have nothing
    // but their Weapon component.
    WeaponManager::currentWeapon = c.held ? &Get<Weapon>(c.held) : nullptr;
    // During a swing the body keeps the state it had. The last case expects "meleeHold" only
    // because the bat case runs just before it, so these two must stay in this order.
    MeleeWeapon::isAttacking = c.swinging;
    Body().SetVelocity(c.velocity);
    RunFrames(1);
    EXPECT_EQ(legs.currentState(), c.legs) << c.what;
    EXPECT_EQ(body.currentState(), c.body) << c.what;
  }
  // The flag is static, so it is cleared for whatever runs next.
  MeleeWeapon::isAttacking = false;
}

TEST_F(PlayerControllerTest, DamageKillsAtZeroAndDeathLeavesACorpseInBlood) {
  LoadLevel(R"({ "template": "@templates/Pistol.json", "id": "pistol", "position": [3, 3] })");
  Steps(1);
  PlayerController& player = Player();
  ASSERT_EQ(player.HP(), 1);
  // With 1 hit point the smallest real damage kills, so a hit of 0 is the one that shows death
  // depends on the hit points left and not on being hit.
  player.GetDamage(0);
  EXPECT_FALSE(player.isDeath) << "no damage at 1 hit point leaves the player alive";
  Get<Weapon>("Pistol").Interact();
  ASSERT_EQ(WeaponManager::currentWeapon.Get(), &Get<Weapon>("Pistol"));
  engine::SpriteRenderer& sprite = Get<engine::SpriteRenderer>("Player");
  // Order and place are noted while the player lives, because death changes the sprite's order and
  // the blood is measured against both.
  const int order = sprite.sortingOrder;
  const engine::Vec3 at = Object("Player").transform().position();

  player.GetDamage(1);
  Steps(1);
  ASSERT_TRUE(player.isDeath);
  EXPECT_FALSE(PlayerController::canMove);
  EXPECT_EQ(Body().velocity(), (Vec2{0, 0}));
  // Either of two pictures will do, for the corpse as for the blood below.
  EXPECT_TRUE(sprite.sprite.path() == "sprites/player/corpse_0.png" ||
              sprite.sprite.path() == "sprites/player/corpse_1.png")
      << sprite.sprite.path();
  // The corpse goes down by one and the blood lies two below the corpse: from an order of 10 they
  // would be 9 and 7.
  EXPECT_EQ(sprite.sortingOrder, order - 1);
  engine::SpriteRenderer& blood = Get<engine::SpriteRenderer>("BloodPool");
  EXPECT_EQ(blood.sortingOrder, order - 3) << "blood lies beneath the corpse";
  EXPECT_TRUE(blood.sprite.path() == "sprites/effects/blood_0.png" ||
              blood.sprite.path() == "sprites/effects/blood_1.png");
  EXPECT_EQ(blood.transform().position(), at);
  EXPECT_FLOAT_EQ(blood.transform().angle(), 0);

  Weapon& pistol = Get<Weapon>("Pistol");
  EXPECT_EQ(WeaponManager::currentWeapon.Get(), nullptr) << "the weapon is dropped";
  EXPECT_FALSE(pistol.haveOwner);
  // With no parent the pistol is free of the player's hand and does not hang on the corpse.
  EXPECT_EQ(pistol.transform().parent(), nullptr);
  EXPECT_FALSE(Get<engine::Animator>("Player").enabled());
  EXPECT_FALSE(Get<WeaponManager>("Player").enabled());
  EXPECT_FALSE(Get<Interactor>("Player").enabled());
  EXPECT_FALSE(Object("Player").GetComponent<engine::Collider2D>()->enabled());
  EXPECT_FALSE(Object("Controls").activeSelf()) << "the on-screen controls are hidden";
  EXPECT_TRUE(Object("RestartText").activeSelf());

  // A dead player stays dead: a second hit or kill leaves no second corpse,
  // and the physics step leaves the body alone even if movement is allowed again.
  player.GetDamage(1);
  player.Kill();
  // From here everything that makes a living player walk is in place: leave to move, PC mode and a
  // pressed axis. Only being dead can keep the velocity at zero.
  PlayerController::canMove = true;
  SavesManager::InputForPC = true;
  Input::InjectAxis("Horizontal", 1);
  Steps(3);
  // A second death would lower the order again, to two below the start.
  EXPECT_EQ(sprite.sortingOrder, order - 1);
  EXPECT_EQ(Named("BloodPool"), 1) << "one blood pool";
  // The second hit is not subtracted either, or this would be -1.
  EXPECT_EQ(player.HP(), 0);
  EXPECT_EQ(Body().velocity(), (Vec2{0, 0}));
}

TEST_F(PlayerControllerTest, RestartByTheFirstTouchBeganOrByROnlyWithoutTouches) {
  struct Case {
    const char* what;
    bool dead;
    int heldFingers;  // fingers already on the screen before the input
    bool newTouch;    // another finger goes down in the frame
    bool pressR;
    bool restarts;
  };
  const Case cases[] = {
      {"R with no touch", true, 0, false, true, true},
      {"the first touch going down", true, 0, true, false, true},
      {"R while a finger rests on the screen", true, 1, false, true, false},
      {"a second finger going down while the first rests", true, 1, true, false, false},
      {"nothing pressed", true, 0, false, false, false},
      {"R while alive", false, 0, false, true, false},
  };
  // A touch restarts only if it is the first one on the screen, and R only if there is no touch at
  // all, so a finger resting on the screen blocks both ways.
  for (const Case& c : cases) {
    LoadLevel("");
    Steps(1);
    if (c.dead) Player().Kill();
    // The identifiers start at 10 and the new finger uses 20, so the new touch is never taken for
    // one already held.
    for (int f = 0; f < c.heldFingers; ++f) Input::InjectTouch(10 + f, TouchPhase::Began, {640, 60});
    Steps(2);  // those fingers are now stationary
    bool promptBefore = Object("RestartText").activeSelf();
    if (c.newTouch) Input::InjectTouch(20, TouchPhase::Began, {700, 60});
    if (c.pressR) Input::InjectKey(engine::Key::R, true);
    Steps(1);
    // A restart is recognised by the prompt: death shows it, and the reloaded level has it hidden
    // again. It must have been visible before the input for its absence to mean anything.
    bool restarted = promptBefore && !Object("RestartText").activeSelf();
    EXPECT_EQ(restarted, c.restarts) << c.what;
    // Lifts the fingers and the R key, which would otherwise still be held in the next case.
    Input::Reset();
  }
}

}  // namespace
