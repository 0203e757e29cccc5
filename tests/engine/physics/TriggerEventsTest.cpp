/*
 * Checks which trigger enter and exit events reach which objects, and in what order. Scenes are
 * built from JSON fragments. Their ContactProbe components record what they hear as strings such
 * as "Zone.Enter(Mover)", meaning the zone was told about the mover. The table cases all share one
 * zone, act on the running scene through free helper functions, and then compare the whole log, so
 * an extra, missing or swapped event fails. The later tests cover handlers that destroy or create
 * objects during delivery, and colliders that change type, size or trigger state.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using Strings = std::vector<std::string>;

// A static trigger zone at (5, 0) that every case shares.
const char* kZone = R"(
  { "name": "Zone", "position": [5, 0], "layer": "Zone", "components": [
      { "type": "BoxCollider2D", "size": [2, 2], "isTrigger": true }, { "type": "ContactProbe" } ] })";

// The text begins with a comma because it is appended to kZone inside the same list of objects.
// The mover starts at the origin with radius 0.3, well short of the zone's left edge at x = 4.
std::string Mover(bool trigger = false, const std::string& layer = "Player") {
  return R"(, { "name": "Mover", "layer": ")" + layer + R"(", "components": [
      { "type": "Rigidbody2D", "fixedRotation": true },
      { "type": "CircleCollider2D", "radius": 0.3, "isTrigger": )" +
         (trigger ? "true" : "false") + R"( },
      { "type": "ContactProbe" } ] })";
}

// The player: a solid body and, on a child, the interaction trigger.
const char* kPlayer = R"(,
  { "name": "Player", "layer": "Player", "components": [
      { "type": "Rigidbody2D", "fixedRotation": true }, { "type": "CircleCollider2D", "radius": 0.3 },
      { "type": "ContactProbe" } ],
    "children": [ { "name": "Interaction", "layer": "PlayerInteraction", "components": [
      { "type": "CircleCollider2D", "radius": 1, "isTrigger": true }, { "type": "ContactProbe" } ] } ] })";

// A weapon in a hand away from the player: a kinematic body with its interaction trigger.
const char* kHeldWeapon = R"(,
  { "name": "Hand", "position": [10, 5], "children": [
    { "name": "Weapon", "layer": "Weapon", "components": [
      { "type": "Rigidbody2D", "bodyType": "kinematic" },
      { "type": "BoxCollider2D", "size": [0.5, 0.2], "isTrigger": true }, { "type": "ContactProbe" } ] } ] })";

// One scenario: objects is joined to the zone's JSON, act drives the scene, and expected is the
// complete log afterwards, in order.
struct TriggerCase {
  const char* name;
  std::string objects;  // after the zone
  std::function<void()> act;
  Strings expected;
};

class TriggerCases : public PhysicsFixture, public ::testing::WithParamInterface<TriggerCase> {};

// Shared run of each case: load, one step, act, compare. The log isn't cleared in between, which
// is why it must be empty before act starts.
TEST_P(TriggerCases, DeliverTheRightEvents) {
  const TriggerCase& c = GetParam();
  LoadObjects(kZone + c.objects);
  Steps(1);
  EXPECT_TRUE(Log().empty()) << "nothing touches at the start";
  c.act();
  EXPECT_EQ(Log(), c.expected);
  // The streamed message is evaluated only when the check fails, so front() isn't called on an
  // empty list.
  EXPECT_TRUE(reported.empty()) << reported.front();
}

// A free function, because the lambdas in the table are written outside the fixture and can't call
// its members. Sixty frames of 0.02 s make 1.2 s.
void StepN(int n) {
  for (int i = 0; i < n; ++i) Frame::Run(0.02f);
}
// Returns an action instead of acting at once: the scene doesn't exist yet when the table is
// built, so the object is looked up when the action runs. Inside another lambda it therefore needs
// a second pair of parentheses, as in Into("Mover")().
auto Into = [](const char* name) {
  return [=] {
    SceneManager::activeScene()->FindObject(name)->transform().SetPosition({5, 0, 0});
    StepN(1);
  };
};
// Dereferences the result of the lookup without a check, so use it only for objects that are in
// the active scene at that moment.
GameObject& Named(const char* n) { return *SceneManager::activeScene()->FindObject(n); }

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerCases,
    ::testing::Values(
        TriggerCase{"Enter", Mover(), Into("Mover"), {"Zone.Enter(Mover)", "Mover.Enter(Zone)"}},
        TriggerCase{"Leave",
                    Mover(),
                    [] {
                      Into("Mover")();
                      // The zone spans x from 4 to 6, so at 9 the mover is clear of it.
                      Named("Mover").transform().SetPosition({9, 0, 0});
                      StepN(1);
                    },
                    {"Zone.Enter(Mover)", "Mover.Enter(Zone)", "Zone.Exit(Mover)", "Mover.Exit(Zone)"}},
        TriggerCase{"WalkThrough",
                    Mover(),
                    [] {
                      // At 10 units per second the mover covers 0.2 per frame. It touches the zone
                      // from about x = 3.7 to 6.3, so many frames pass inside, and still there is
                      // one enter and one exit.
                      Named("Mover").GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
                      StepN(60);
                    },
                    {"Zone.Enter(Mover)", "Mover.Enter(Zone)", "Zone.Exit(Mover)", "Mover.Exit(Zone)"}},
        TriggerCase{"ColliderSwitchedOffInside",
                    Mover(),
                    [] {
                      Into("Mover")();
                      Named("Mover").GetComponent<Collider2D>()->SetEnabled(false);  // exit at once
                      // The extra frames make sure the exit isn't delivered a second time by the
                      // steps that follow.
                      StepN(2);
                    },
                    {"Zone.Enter(Mover)", "Mover.Enter(Zone)", "Zone.Exit(Mover)", "Mover.Exit(Zone)"}},
        TriggerCase{"ObjectSwitchedOffInside",
                    Mover(),
                    [] {
                      Into("Mover")();
                      // Only the zone hears this exit. The mover's own probe is inactive by then,
                      // unlike in the case before, where just its collider was off.
                      Named("Mover").SetActive(false);
                      StepN(2);
                    },
                    {"Zone.Enter(Mover)", "Mover.Enter(Zone)", "Zone.Exit(Mover)"}},
        TriggerCase{"ObjectDestroyedInside",
                    Mover(),
                    [] {
                      Into("Mover")();
                      // As with switching the object off, the zone is told of the exit and the
                      // destroyed mover isn't.
                      SceneManager::activeScene()->Destroy(Named("Mover"));
                      StepN(2);
                    },
                    {"Zone.Enter(Mover)", "Mover.Enter(Zone)", "Zone.Exit(Mover)"}},
        TriggerCase{"ZoneSwitchedOffAroundBody",
                    Mover(),
                    [] {
                      Into("Mover")();
                      // Both objects stay active, so both hear the exit. Switching the collider on
                      // again counts as a new enter although nothing moved, and this time the
                      // mover is told first.
                      Named("Zone").GetComponent<Collider2D>()->SetEnabled(false);
                      StepN(1);
                      Named("Zone").GetComponent<Collider2D>()->SetEnabled(true);
                      StepN(1);
                    },
                    {"Zone.Enter(Mover)", "Mover.Enter(Zone)", "Zone.Exit(Mover)", "Mover.Exit(Zone)",
                     "Mover.Enter(Zone)", "Zone.Enter(Mover)"}},
        TriggerCase{"ChildCollider",
                    R"(, { "name": "Mover", "components": [ { "type": "Rigidbody2D" }, { "type": "ContactProbe" } ],
                          "children": [ { "name": "Feeler", "position": [0.5, 0], "components": [
                            { "type": "CircleCollider2D", "radius": 0.2, "isTrigger": true },
                            { "type": "ContactProbe" } ] } ] })",
                    [] {
                      // The mover has a body but no collider of its own. Events of the child's
                      // trigger go to the child and also to the object with the body, while the
                      // zone is told about the child's object alone.
                      Into("Mover")();
                      // The feeler's radius of 0.2 takes it to x = 4.1, past the zone's edge at 4,
                      // so this move must log nothing.
                      Named("Mover").transform().SetPosition({3.4f, 0, 0});  // only the feeler (at 3.9) is in
                      StepN(1);
                      // Now the feeler reaches only x = 3.7, and the exit follows for all three
                      // listeners.
                      Named("Mover").transform().SetPosition({3.0f, 0, 0});  // feeler out at 3.5
                      StepN(1);
                    },
                    {"Zone.Enter(Feeler)", "Feeler.Enter(Zone)", "Mover.Enter(Zone)", "Zone.Exit(Feeler)",
                     "Feeler.Exit(Zone)", "Mover.Exit(Zone)"}},
        TriggerCase{"TriggerAgainstTrigger", Mover(true), Into("Mover"), {"Zone.Enter(Mover)", "Mover.Enter(Zone)"}},
        TriggerCase{"HeldWeaponMeetsInteraction",
                    std::string(kPlayer) + kHeldWeapon,
                    [] {
                      // The weapon's box is 0.5 wide and so spans x from 0.55 to 1.05, overlapping
                      // the interaction circle of radius 1. Moving the parent is enough to carry
                      // the kinematic body along. The player hears the events too, as the owner of
                      // the body its child's trigger belongs to.
                      Named("Hand").transform().SetPosition({0.8f, 0, 0});  // within reach, on the player's body too
                      StepN(2);
                      Named("Hand").transform().SetPosition({10, 5, 0});
                      StepN(2);
                    },
                    {"Interaction.Enter(Weapon)", "Player.Enter(Weapon)", "Weapon.Enter(Interaction)",
                     "Interaction.Exit(Weapon)", "Player.Exit(Weapon)", "Weapon.Exit(Interaction)"}},
        TriggerCase{"LayersThatDoNotMeet",
                    std::string(kPlayer) + R"(,
                      { "name": "Bullet", "position": [0, 8], "layer": "Bullet", "components": [
                        { "type": "Rigidbody2D" }, { "type": "CircleCollider2D", "radius": 0.1, "isTrigger": true },
                        { "type": "ContactProbe" } ] })",
                    [] {
                      // The bullet is put in the zone first and taken out again, so any event
                      // between the two would show up in the log ahead of the player's.
                      Into("Bullet")();  // bullets and zones ignore each other
                      Named("Bullet").transform().SetPosition({0, 8, 0});
                      Into("Player")();  // the body enters; its interaction trigger does not count
                      StepN(3);
                    },
                    {"Zone.Enter(Player)", "Player.Enter(Zone)"}},
        // Bodies left at rest for a second, long enough to fall asleep if they may.
        TriggerCase{"ZoneSwitchedOnAroundARestingBody",
                    Mover(),
                    [] {
                      // Switched off before the mover arrives, so the mover comes to rest inside
                      // without any event.
                      Named("Zone").GetComponent<Collider2D>()->SetEnabled(false);
                      Into("Mover")();
                      StepN(60);
                      // Nothing moves in this frame. The enter must come from the collider being
                      // switched on, even if the body has fallen asleep.
                      Named("Zone").GetComponent<Collider2D>()->SetEnabled(true);
                      StepN(1);
                    },
                    {"Mover.Enter(Zone)", "Zone.Enter(Mover)"}},
        TriggerCase{"ARestingHeldWeaponMeetsAnInteractionThatComes",
                    std::string(kPlayer) + kHeldWeapon,
                    [] {
                      // Here the weapon rests and the player comes to it, the reverse of the case
                      // with the moving hand.
                      StepN(60);
                      // The interaction circle reaches x = 10.2 and the weapon's box begins at
                      // 9.75, so they overlap, while the player's own circle ends at 9.5.
                      Named("Player").transform().SetPosition({9.2f, 5, 0});
                      StepN(2);
                      Named("Player").transform().SetPosition({0, 0, 0});
                      StepN(2);
                    },
                    {"Interaction.Enter(Weapon)", "Player.Enter(Weapon)", "Weapon.Enter(Interaction)",
                     "Interaction.Exit(Weapon)", "Player.Exit(Weapon)", "Weapon.Exit(Interaction)"}}),
    [](const ::testing::TestParamInfo<TriggerCase>& param) { return std::string(param.param.name); });

TEST_F(PhysicsFixture, BulletDestroyedByItsFirstHandlerGetsNoSecondEvent) {
  LoadObjects(R"(
    { "name": "Bullet", "position": [0, 20], "layer": "Bullet", "components": [
        { "type": "Rigidbody2D", "bullet": true }, { "type": "CircleCollider2D", "radius": 0.2, "isTrigger": true },
        { "type": "ContactProbe" } ] },
    { "name": "EnemyA", "position": [-0.2, 0], "layer": "Enemy", "components": [
        { "type": "BoxCollider2D", "size": [0.4, 0.4] }, { "type": "ContactProbe" } ] },
    { "name": "EnemyB", "position": [0.2, 0], "layer": "Enemy", "components": [
        { "type": "BoxCollider2D", "size": [0.4, 0.4] }, { "type": "ContactProbe" } ] })");
  int hurt = 0;
  // The hook is shared by every probe in the scene, so the handler first picks out the object it
  // is meant for. It captures hurt by reference and must not be called after this test returns.
  ContactProbe::onEnter = [&](ContactProbe& self, Collider2D&) {
    if (self.gameObject().name() != "Bullet") return;
    ++hurt;
    self.scene().Destroy(self.gameObject());
  };
  Steps(1);
  // The enemies' boxes span x from -0.4 to 0 and from 0 to 0.4, so a bullet of radius 0.2 at the
  // origin touches both.
  Place("Bullet", {0, 0});  // overlaps both enemies in the same step
  Steps(3);
  EXPECT_EQ(hurt, 1);
  // The enemies' probes stay silent as well: once the bullet is destroyed, the remaining events of
  // that step that involve it are dropped.
  EXPECT_EQ(Log(), (Strings{"Bullet.Enter(EnemyA)"}));
}

// Other already lies in the zone when the scene loads and the mover is placed there before the
// first step, so several events are pending when the first handler runs.
TEST_F(PhysicsFixture, HandlersMayDestroyAndInstantiateDuringDelivery) {
  LoadObjects(std::string(kZone) + Mover() + R"(,
    { "name": "Other", "position": [5, 0.5], "components": [
        { "type": "Rigidbody2D" }, { "type": "CircleCollider2D", "radius": 0.3 }, { "type": "ContactProbe" } ] })");
  // The zone's first handler destroys the zone and makes a copy of the mover.
  ContactProbe::onEnter = [&](ContactProbe& self, Collider2D& other) {
    if (self.gameObject().name() != "Zone") return;
    // The copy is placed at x = 20, far from the zone, so it adds no contacts of its own.
    self.scene().Instantiate(other.gameObject(), Vec3{20, 0}, Quat::Identity());
    self.scene().Destroy(self.gameObject());
  };
  Place("Mover", {5, 0});
  Steps(3);
  ASSERT_FALSE(Log().empty());
  // Only the start of the entry is compared, because either of the two bodies may be the first one
  // the zone hears about.
  EXPECT_EQ(Log().front().rfind("Zone.Enter(", 0), 0u);
  for (auto& e : Log()) EXPECT_EQ(e.find("Zone.Enter", 1), std::string::npos) << e;  // the zone hears once
  EXPECT_TRUE(reported.empty()) << reported.front();
}

TEST_F(PhysicsFixture, TypeAndShapeChangesInsideATriggerAreNoLeave) {
  // A loose weapon inside the interaction trigger is picked up (made
  // kinematic) and resized: no exit and re-enter; switching its trigger
  // off afterwards is the leave.
  LoadObjects(std::string(kPlayer).substr(1) + R"(,
    { "name": "Weapon", "position": [0.5, 0], "layer": "Weapon", "components": [
        { "type": "Rigidbody2D", "linearDamping": 3 },
        { "type": "BoxCollider2D", "size": [0.5, 0.2], "isTrigger": true }, { "type": "ContactProbe" } ] })");
  Steps(1);
  EXPECT_EQ(Log(), (Strings{"Interaction.Enter(Weapon)", "Player.Enter(Weapon)", "Weapon.Enter(Interaction)"}));
  // Clears the three enters, so that the emptiness check below covers only the change of type and
  // size.
  ContactProbe::log().clear();
  Body("Weapon").SetKinematic(true);
  Steps(2);
  // The box grows to span x from 0.2 to 0.8, still within the interaction circle of radius 1.
  Object("Weapon").GetComponent<BoxCollider2D>()->SetSize({0.6f, 0.3f});
  Steps(2);
  EXPECT_TRUE(Log().empty()) << Log().front();
  // No step runs before the log is read: switching the collider off delivers the exits within the
  // call.
  Object("Weapon").GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(Log(), (Strings{"Interaction.Exit(Weapon)", "Player.Exit(Weapon)", "Weapon.Exit(Interaction)"}));
}

TEST_F(PhysicsFixture, ASolidColliderMadeATriggerEntersTriggerContact) {
  // A stunned enemy's collider becomes a trigger: bodies pass through it and
  // it now reports trigger contact instead of collisions.
  LoadObjects(R"(
    { "name": "Enemy", "layer": "Enemy", "components": [
        { "type": "Rigidbody2D", "fixedRotation": true }, { "type": "CircleCollider2D", "radius": 0.4 },
        { "type": "ContactProbe" } ] },
    { "name": "Player", "position": [3, 0], "layer": "Player", "components": [
        { "type": "Rigidbody2D", "fixedRotation": true }, { "type": "CircleCollider2D", "radius": 0.3 },
        { "type": "ContactProbe" } ] })");
  // Done before the first step, so the pair never meets as two solid colliders.
  Object("Enemy").GetComponent<Collider2D>()->SetTrigger(true);
  Body("Player").SetVelocity({-5, 0});
  Steps(60);
  // The radii add up to 0.7, so beyond x = -1 the player has left the enemy behind and both exits
  // are due.
  EXPECT_LT(Body("Player").position().x, -1.0f) << "the player walked through";
  EXPECT_EQ(Log(), (Strings{"Enemy.Enter(Player)", "Player.Enter(Enemy)", "Enemy.Exit(Player)", "Player.Exit(Enemy)"}));
}

}  // namespace
}  // namespace engine::testing
