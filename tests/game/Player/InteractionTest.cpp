// Interaction: the last interactive object entered is the current one, F
// and the button interact with it; the weapon slot's pick-up rules; the
// scene links.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "game/Other/LinkHolder.h"
#include "game/Player/Interactor.h"
#include "game/Player/WeaponManager.h"
#include "game/Weapon/Fists.h"
#include "game/Weapon/Weapon.h"
#include "tests/game/GameWorld.h"

using namespace game;
using engine::Input;
using game::testing::GameWorld;

namespace {

// Two weapons that are nothing but an interaction trigger (radius 0.5), at
// x = 1 and x = 2; the player's interaction trigger reaches 0.8, so a
// weapon is in reach while the player is closer than 1.3.
const char* const kTwoWeapons = R"(
  { "name": "A", "layer": "Weapon", "position": [1, 0],
    "components": [ { "type": "CircleCollider2D", "radius": 0.5, "isTrigger": true },
                    { "type": "Weapon", "weaponCollider": "#a", "weaponType": "pistol", "bulletsLoaded": 3 } ], "id": "a" },
  { "name": "B", "layer": "Weapon", "position": [2, 0],
    "components": [ { "type": "CircleCollider2D", "radius": 0.5, "isTrigger": true },
                    { "type": "Weapon", "weaponCollider": "#b", "weaponType": "rifle", "bulletsLoaded": 3, "pullControls": false } ], "id": "b" })";

class InteractionTest : public GameWorld {
 protected:
  // The player is put at x at once and does not pass through the places between, so a test that
  // needs triggers entered in a certain order must make one move for each. The two steps let
  // physics notice the new overlaps.
  void MovePlayerTo(float x) {
    Object("Player").transform().SetPosition({x, 0, 0});
    Steps(2);
  }
  // Turns the current object into a name, with "none" for an empty link, so that the cases can be
  // written as plain text.
  static std::string Current() {
    InteractiveObject* o = Interactor::currentObject.Get();
    return o ? o->gameObject().name() : "none";
  }
};

TEST_F(InteractionTest, TheLastObjectEnteredIsCurrent) {
  struct Move {
    float x;
    const char* current;
  };
  struct Case {
    const char* what;
    std::vector<Move> moves;
  };
  // With a reach of 1.3: at -0.2 only A is near (1.2). At 0.9 both are (0.1 and 1.1), and B came
  // last. At 2.4 A is 1.4 away and only B is left. In the second case 0.2 puts B at 1.8 and A at
  // 0.8, yet A does not become current again, since it was not entered anew.
  const Case cases[] = {
      {"A then B makes B current; leaving A keeps B; leaving B leaves none",
       {{-0.2f, "A"}, {0.9f, "B"}, {2.4f, "B"}, {4.0f, "none"}}},
      {"leaving B makes none current though A is still in reach", {{-0.2f, "A"}, {0.9f, "B"}, {0.2f, "none"}}},
  };
  for (const Case& c : cases) {
    // Loaded anew for each case with the player at -3, four units from A, so that no trigger is
    // entered at the start.
    LoadLevel(kTwoWeapons, {-3, 0});
    Steps(2);
    ASSERT_EQ(Current(), "none") << c.what;
    for (const Move& m : c.moves) {
      MovePlayerTo(m.x);
      EXPECT_EQ(Current(), m.current) << c.what << " at x = " << m.x;
    }
  }
}

TEST_F(InteractionTest, InteractionRunsBeforeTheEventOncePerPress) {
  LoadLevel(kTwoWeapons, {-3, 0});
  Steps(2);
  std::vector<std::string> seen;  // the weapon in hand each time the event fires
  struct Listener {
    std::vector<std::string>* seen;
    void Interacted() {
      // Reading the hand from inside the event shows the order. Were the event fired before the
      // interaction, the first press would record "none" and the second "B".
      Weapon* w = WeaponManager::currentWeapon.Get();
      seen->push_back(w ? w->gameObject().name() : "none");
    }
  } listener{&seen};
  Interactor::OnInteract.Attach(&listener, &Listener::Interacted);

  Input::InjectKey(engine::Key::F, true);  // nothing in reach: nothing happens
  Steps(1);
  Input::InjectKey(engine::Key::F, false);
  Steps(1);
  EXPECT_TRUE(seen.empty());

  MovePlayerTo(-0.2f);
  MovePlayerTo(0.9f);  // B is current
  Input::InjectKey(engine::Key::F, true);
  Steps(3);  // held down: one press
  Input::InjectKey(engine::Key::F, false);
  Steps(1);
  EXPECT_EQ(seen, std::vector<std::string>{"B"});
  EXPECT_FALSE(WeaponManager::controllerMode) << "the rifle's aim mode";

  // 2.6 is 1.6 away from A, so A is left; 0.2 is 0.8 away, so A is entered afresh and becomes
  // current.
  MovePlayerTo(2.6f);
  MovePlayerTo(0.2f);  // A entered again
  ASSERT_EQ(Current(), "A");
  // The on-screen button goes the same way as the F key: first the interaction, then the event.
  Get<Interactor>("Player").InteractButton();
  EXPECT_EQ(seen, (std::vector<std::string>{"B", "A"}));
  EXPECT_FALSE(Get<Weapon>("B").haveOwner) << "taking A dropped B";

  // A destroyed current object counts as none.
  if (InteractiveObject* current = Interactor::currentObject.Get()) {
    engine::SceneManager::activeScene()->Destroy(current->gameObject());
    // The step lets the destruction take effect before the link is read.
    Steps(1);
  }
  EXPECT_EQ(Interactor::currentObject.Get(), nullptr);
  // The count is kept because the press that follows must add nothing: with no current object
  // neither the interaction nor the event may run.
  size_t before = seen.size();
  Get<Interactor>("Player").InteractButton();
  EXPECT_EQ(seen.size(), before);
  // The event is static and outlives this test, while the listener is a local object.
  Interactor::OnInteract.Detach(&listener, &Listener::Interacted);
}

TEST_F(InteractionTest, TakingTheWeaponInHandAgainChangesNothing) {
  LoadLevel(R"({ "template": "@templates/Pistol.json", "id": "pistol", "position": [0.5, 0] })");
  Steps(2);
  Weapon& pistol = Get<Weapon>("Pistol");
  // Half a unit is well within reach, and this makes sure of it before the key is pressed;
  // otherwise a failed pick-up would only show further down.
  ASSERT_EQ(Interactor::currentObject.Get(), &pistol);
  Input::InjectKey(engine::Key::F, true);
  Steps(1);
  Input::InjectKey(engine::Key::F, false);
  Steps(1);
  ASSERT_EQ(WeaponManager::currentWeapon.Get(), &pistol);
  // In the hand a weapon is kinematic, has both colliders off and shows its top sprite. Drop has
  // to undo all of this, as the checks at the end require.
  EXPECT_TRUE(pistol.weaponBody->isKinematic());
  EXPECT_FALSE(pistol.weaponCollider->enabled());
  EXPECT_FALSE(pistol.solidCollider->enabled());
  EXPECT_TRUE(pistol.spriteRenderer->sprite == pistol.spriteTop);
  // Copied here, so that the second Interact can be checked for leaving the weapon exactly where
  // it was.
  const engine::Vec3 inHand = pistol.transform().position();
  WeaponManager::controllerMode = false;  // changed by the toggle meanwhile
  pistol.Interact();                      // a second press on the same weapon
  Steps(5);
  EXPECT_EQ(WeaponManager::currentWeapon.Get(), &pistol);
  EXPECT_TRUE(pistol.haveOwner);
  EXPECT_TRUE(pistol.OwnedByPlayer());
  EXPECT_EQ(pistol.transform().parent(), LinkHolder::WeaponSocket.Get());
  EXPECT_EQ(pistol.transform().position(), inHand) << "not thrown and taken back";
  pistol.Drop();
  EXPECT_FALSE(pistol.weaponBody->isKinematic());
  EXPECT_TRUE(pistol.weaponCollider->enabled());
  EXPECT_TRUE(pistol.solidCollider->enabled());
  EXPECT_TRUE(pistol.spriteRenderer->sprite == pistol.spriteSide);
  EXPECT_EQ(WeaponManager::currentWeapon.Get(), nullptr);
}

TEST_F(InteractionTest, FistsAreThePlayersAndTheLinksListEveryActiveWeapon) {
  LoadLevel(R"({ "template": "@templates/Pistol.json", "id": "pistol", "position": [4, 4] },
               { "template": "@templates/Rifle.json", "id": "rifle", "position": [6, 4], "active": false })");
  Steps(1);
  Fists* fists = WeaponManager::Fists.Get();
  ASSERT_NE(fists, nullptr);
  EXPECT_TRUE(fists->OwnedByPlayer()) << "no enemy may take the fists";
  EXPECT_FALSE(fists->OwnedByEnemy());
  // Bare hands are an empty link: the fists have a link of their own and do not count as the
  // current weapon.
  EXPECT_EQ(WeaponManager::currentWeapon.Get(), nullptr);
  EXPECT_TRUE(WeaponManager::controllerMode) << "a level starts in pull-and-release";
  // Compares by identity and not by name, looking through the references in the list.
  auto listed = [](const Weapon* w) {
    return std::any_of(LinkHolder::Weapons.begin(), LinkHolder::Weapons.end(),
                       [&](const engine::Ref<Weapon>& r) { return r.Get() == w; });
  };
  EXPECT_TRUE(listed(fists));
  EXPECT_TRUE(listed(&Get<Weapon>("Pistol")));
  // The two are the fists and the active pistol.
  EXPECT_EQ(LinkHolder::Weapons.size(), 2u) << "the inactive rifle is not listed";
  EXPECT_EQ(LinkHolder::PlayerPosition.Get(), &Object("Player").transform());
}

}  // namespace
