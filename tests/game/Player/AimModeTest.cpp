// When the player's weapon fires: the two aim modes with the floating
// sticks and in PC mode, the walk stick, dialogues, and the aim scope.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Player/PlayerController.h"
#include "game/Player/WeaponManager.h"
#include "game/UI/DialogUI.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/Weapon/Fists.h"
#include "game/Weapon/Weapon.h"
#include "game/joysticks/FloatingJoystick.h"
#include "tests/game/GameWorld.h"
#include "tests/game/Sticks.h"

using namespace game;
using engine::Input;
using engine::Vec2;
using game::testing::GameWorld;
using game::testing::Sticks;

namespace {

class AimModeTest : public GameWorld {
 protected:
  // The player with a 20-round pistol in hand (0.3 s between shots).
  Weapon& Armed(bool pullAndRelease) {
    // Recoil is 0, so the shots do not scatter by it. The pistol lies three units off, but Armed
    // calls Interact on it directly, so the distance does not matter.
    LoadLevel(R"({ "template": "@templates/Pistol.json", "id": "pistol", "position": [0, 3],
                   "set": { "Weapon": { "bulletsLoaded": 20, "recoil": 0 } } })");
    Steps(1);
    Weapon& pistol = Get<Weapon>("Pistol");
    pistol.Interact();
    // Set after Interact, because taking a weapon sets the aim mode too. In the other order the
    // mode asked for would be overwritten.
    WeaponManager::controllerMode = pullAndRelease;
    Steps(1);
    return pistol;
  }
  // Counts back from the 20 rounds that Armed loads, so 17 left means 3 shots. It holds only while
  // the test itself does not change the magazine.
  static int Shots(const Weapon& w) { return 20 - w.BulletsLoaded(); }
  engine::SpriteRenderer& Scope() { return Get<engine::SpriteRenderer>("Scope"); }
};

TEST_F(AimModeTest, LookStickInBothModes) {
  struct Case {
    const char* what;
    bool pullAndRelease;
    int holdSteps;
    int shotsWhileHeld;     // −1: at least two (the cooldown limits the rate)
    int shotsAfterRelease;  // −1: whatever the cooldown allows, at most one
  };
  const Case cases[] = {
      {"pull-and-release: the pull never fires, the release once", true, 40, 0, 1},
      {"hold-to-fire: fires on the first step of the pull; a release within the cooldown adds none", false, 1, 1, 0},
      {"hold-to-fire: keeps firing at the cooldown's rate", false, 50, -1, -1},
  };
  for (const Case& c : cases) {
    Weapon& pistol = Armed(c.pullAndRelease);
    Sticks sticks;
    sticks.Look({0.7f, 0.3f});
    // A step is 0.02 s, so 40 steps are 0.8 s and 50 steps are 1 s.
    Steps(c.holdSteps);
    int held = Shots(pistol);
    if (c.shotsWhileHeld >= 0) {
      EXPECT_EQ(held, c.shotsWhileHeld) << c.what;
    } else {
      // Over 1 s the shots can fall at 0, 0.3, 0.6 and 0.9 s, which makes four. Three is accepted
      // too, since the cooldown may end a step late each time.
      EXPECT_GE(held, 3) << c.what;
    }
    if (c.holdSteps >= 50) {
      EXPECT_LE(held, 4) << c.what << ": 1 s at one shot per 0.3 s";
    }
    EXPECT_EQ(Scope().enabled(), c.pullAndRelease) << c.what << ": the scope shows in pull-and-release only";
    sticks.ReleaseLook();
    // Read with no steps in between, so a shot caused by the release has to be fired within
    // ReleaseLook. The difference to the count before it is what the release alone added.
    int released = Shots(pistol);
    // 30 steps are 0.6 s, twice the cooldown, so a weapon that went on firing would be noticed.
    Steps(30);
    EXPECT_EQ(Shots(pistol), released) << c.what << ": nothing fires after the release";
    if (c.shotsAfterRelease >= 0) {
      EXPECT_EQ(released - held, c.shotsAfterRelease) << c.what;
    } else {
      EXPECT_LE(released - held, 1) << c.what;
    }
    EXPECT_FALSE(Scope().enabled()) << c.what;
  }
}

TEST_F(AimModeTest, WalkStickNeverFires) {
  for (bool pullAndRelease : {true, false}) {
    Weapon& pistol = Armed(pullAndRelease);
    Sticks sticks;
    // The second vector is the look stick, and zero means no finger on it. Both aim modes are
    // tried, as one could fire during the hold and the other on the release.
    sticks.Hold({0.8f, 0}, {0, 0});
    Steps(20);
    sticks.ReleaseWalk();
    Steps(5);
    EXPECT_EQ(Shots(pistol), 0) << (pullAndRelease ? "pull-and-release" : "hold-to-fire");
  }
}

TEST_F(AimModeTest, ReleaseDuringADialogueNeitherFiresNorReturnsTheStick) {
  Weapon& pistol = Armed(true);
  engine::RectTransform& ring = Get<engine::RectTransform>("InGameCanvas/Controls/JoystickLook/Ring");
  // Copied before any touch, so that the ring's later places can be compared with it.
  const engine::Vec3 rest = ring.transform().localPosition();
  int downs = 0;
  struct Listener {
    int* downs;
    void Down() { ++*downs; }
  } listener{&downs};
  auto& look = Get<FloatingJoystick>("JoystickLook");
  look.onDown.Attach(&listener, &Listener::Down);
  EXPECT_FLOAT_EQ(Get<engine::CanvasGroup>("JoystickLook").alpha, 0.5f) << "at rest";
  Sticks sticks;
  sticks.Look({0.6f, 0});
  const engine::Vec3 underFinger = ring.transform().localPosition();
  ASSERT_NE(underFinger, rest) << "the stick comes under the finger";
  EXPECT_FLOAT_EQ(Get<engine::CanvasGroup>("JoystickLook").alpha, 1) << "in use";
  EXPECT_EQ(downs, 1);
  // The flag goes up while the finger is still down, so the release that follows falls wholly
  // within the dialogue.
  DialogUI::isDialogActive = true;
  sticks.ReleaseLook();
  Steps(3);
  EXPECT_EQ(Shots(pistol), 0);
  // The ring stays where the finger left it, yet the stick fades back to its resting alpha: the
  // release is noticed but its other effects are left out.
  EXPECT_EQ(ring.transform().localPosition(), underFinger);
  EXPECT_FLOAT_EQ(Get<engine::CanvasGroup>("JoystickLook").alpha, 0.5f);
  // A touch while the dialogue is open is ignored altogether.
  Input::InjectTouch(3, engine::TouchPhase::Began, {1100, 200});
  Steps(1);
  EXPECT_EQ(ring.transform().localPosition(), underFinger);
  EXPECT_EQ(downs, 1) << "an ignored touch fires no onDown";
  Input::InjectTouch(3, engine::TouchPhase::Ended, {1100, 200});
  Steps(1);
  EXPECT_EQ(Shots(pistol), 0);
  DialogUI::isDialogActive = false;
  sticks.Look({0.6f, 0});
  sticks.ReleaseLook();
  // The count is one, not two: the release lost to the dialogue is not made up for once the
  // dialogue has closed.
  EXPECT_EQ(Shots(pistol), 1);
  EXPECT_EQ(ring.transform().localPosition(), rest) << "after a release the stick rests again";
  // One for the first pull and one for this pull; the touch during the dialogue added nothing.
  EXPECT_EQ(downs, 2);
  // The listener is a local object and the event keeps a way to call it, so it is detached before
  // the test returns.
  look.onDown.Detach(&listener, &Listener::Down);
}

TEST_F(AimModeTest, MouseInPCMode) {
  struct Case {
    const char* what;
    bool pullAndRelease;
    bool scope;
    bool fires;
  };
  const Case cases[] = {
      {"pull-and-release: the held button shows the scope and fires nothing", true, true, false},
      {"hold-to-fire: fires while the button is held", false, false, true},
  };
  for (const Case& c : cases) {
    Weapon& pistol = Armed(c.pullAndRelease);
    SavesManager::InputForPC = true;
    Object("Controls").SetActive(false);  // the mouse away from the sticks
    Input::InjectMouseMove({1200, 360});
    Input::InjectMouseButton(0, true);
    // 20 steps are 0.4 s, longer than one cooldown, so hold-to-fire has time for at least one
    // shot.
    Steps(20);
    EXPECT_EQ(Scope().enabled(), c.scope) << c.what;
    EXPECT_EQ(Shots(pistol) > 0, c.fires) << c.what;
    int held = Shots(pistol);
    Input::InjectMouseButton(0, false);
    Steps(20);
    // Unlike the look stick, the mouse button has no shot on release, not even in pull-and-release
    // mode.
    EXPECT_EQ(Shots(pistol), held) << c.what << ": letting go fires nothing";
    EXPECT_FALSE(PlayerController::isLookJoystickActive) << c.what << ": PC mode leaves the stick flag alone";
    // The flag is static and would carry over into the next case, where Armed loads the level
    // again. Reset likewise clears the injected mouse state.
    SavesManager::InputForPC = false;
    Input::Reset();
  }
}

TEST_F(AimModeTest, ScopeTint) {
  struct Case {
    const char* what;
    bool armed;
    int bullets;
    bool bandana;
    bool ready;
    bool canShootTint;
  };
  // Two things decide the tint: the weapon must be ready, and it must have a round or the bandana
  // must stand in for one. Fists with 0 bullets count as able to shoot, so rounds play no part for
  // them.
  const Case cases[] = {
      {"loaded and ready", true, 5, false, true, true},
      {"loaded but cooling down", true, 5, false, false, false},
      {"empty", true, 0, false, true, false},
      {"empty with the bandana", true, 0, true, true, true},
      {"empty with the bandana, cooling down", true, 0, true, false, false},
      {"fists ready", false, 0, false, true, true},
      {"fists cooling down", false, 0, false, false, false},
  };
  for (const Case& c : cases) {
    Weapon& pistol = Armed(true);
    // With the pistol dropped the player fights with the fists, so the next settings must go to
    // them and not to the pistol.
    if (!c.armed) pistol.Drop();
    Sticks sticks;
    sticks.Look({0, 0.6f});
    Weapon& inHand = c.armed ? pistol : static_cast<Weapon&>(*WeaponManager::Fists.Get());
    inHand.SetBullets(c.bullets);
    inHand.canShoot = c.ready;
    WeaponManager::haveBandana = c.bandana;
    // The values above are written straight into the weapon while the stick is held; this step
    // lets the scope take them up.
    Steps(1);
    const WeaponManager& manager = Get<WeaponManager>("Player");
    EXPECT_TRUE(Scope().enabled()) << c.what;
    EXPECT_EQ(Scope().color == manager.canShootColor, c.canShootTint) << c.what;
    // Together with the line above this asks for exactly one of the two colours, so a scope left
    // in a third colour would fail as well.
    EXPECT_EQ(Scope().color == manager.cantShootColor, !c.canShootTint) << c.what;
    inHand.canShoot = false;  // no shot on the release
  }
}

TEST_F(AimModeTest, ControlsChoice) {
  Armed(true);
  int fired = 0;
  struct Listener {
    int* fired;
    void Changed() { ++*fired; }
  } listener{&fired};
  WeaponManager::OnControlsChange.Attach(&listener, &Listener::Changed);
  // Armed left the mode at pull-and-release, so the toggle goes to hold-to-fire and stores 0.
  WeaponManager::ChangeControls();
  EXPECT_FALSE(WeaponManager::controllerMode);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Store().GetInt("Controls", -1), 0);
  EXPECT_EQ(fired, 1);
  Get<WeaponManager>("Player").SetControls(1);
  EXPECT_EQ(Store().GetInt("Controls", -1), 1);
  EXPECT_EQ(Store().GetInt("Tutorial", 0), 1);
  EXPECT_FALSE(WeaponManager::controllerMode) << "SetControls(1) stores the choice only";
  WeaponManager::OnControlsChange.Detach(&listener, &Listener::Changed);
}

}  // namespace
