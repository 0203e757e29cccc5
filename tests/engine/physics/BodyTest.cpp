/*
 * Checks that rigid bodies and scene transforms agree while bodies are pushed, turned, teleported,
 * parented and stopped by walls. The tests load objects from JSON text or a scene file, act on
 * them through the body or the transform, advance the world and read the result from either side.
 * Steps runs fixed steps of 0.02 s, so most expected positions are simply speed times step count
 * times 0.02. Contact tests read the log and collision list that ContactProbe keeps in static
 * storage, which the fixture clears around each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/Tilemap.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// Drives its body toward a target every step by velocity, the way a
// navigation agent does.
class VelocityDriver : public Component {
 public:
  Vec2 target;
  float speed = 3;
  void OnPhysicsStep() override {
    auto* rb = gameObject().GetComponent<Rigidbody2D>();
    Vec2 d = target - transform().position().xy();
    // Inside 0.05 the body is stopped, which also avoids normalizing a zero vector. At speed 3 a
    // step covers 0.06, less than the 0.1 width of this stop zone, so the body does not keep
    // jumping across the target.
    rb->SetVelocity(d.Length() > 0.05f ? d.Normalized() * speed : Vec2{});
  }
};

TEST_F(PhysicsFixture, AnAgentDrivenBodyBumpingIntoADynamicBodyGivesBothACollisionEnter) {
  LoadObjects(R"(
    { "name": "Enemy", "layer": "Enemy", "components": [
        { "type": "Rigidbody2D", "fixedRotation": true }, { "type": "CircleCollider2D", "radius": 0.4 },
        { "type": "ContactProbe" } ] },
    { "name": "Player", "position": [3, 0], "layer": "Player", "components": [
        { "type": "Rigidbody2D", "fixedRotation": true }, { "type": "CircleCollider2D", "radius": 0.3 },
        { "type": "ContactProbe" } ] })");
  // The target is the player's own starting point. The circles touch at 0.4 + 0.3 = 0.7 apart,
  // when the enemy is near x 2.3, so it has to push the player to get there.
  Object("Enemy").AddComponent<VelocityDriver>().target = {3, 0};
  Steps(100);
  // Asserted rather than expected, because the lines below index the first two entries.
  ASSERT_GE(Log().size(), 2u);
  EXPECT_EQ(Log()[0], "Enemy.Collision(Player)");
  EXPECT_EQ(Log()[1], "Player.Collision(Enemy)");
  // The probe logs a collision and stores its record in the same call, and no triggers are
  // involved, so record 0 belongs to the enemy and record 1 to the player.
  const Collision2D& forEnemy = ContactProbe::collisions[0];
  EXPECT_EQ(forEnemy.rigidbody.Get(), &Body("Player"));
  EXPECT_EQ(forEnemy.transform(), &Object("Player").transform());
  EXPECT_LT(forEnemy.normal.x, -0.9f) << "points from the player toward the enemy";
  EXPECT_GT(ContactProbe::collisions[1].normal.x, 0.9f);
  EXPECT_NEAR(forEnemy.point.y, 0, 1e-3f);
  EXPECT_GT(Body("Player").position().x, 3.0f) << "the player was pushed";
}

TEST_F(PhysicsFixture, AKinematicBodyFollowsAMovingParent) {
  LoadObjects(R"(
    { "name": "Player", "layer": "Player", "components": [
        { "type": "Rigidbody2D", "fixedRotation": true }, { "type": "CircleCollider2D", "radius": 0.3 } ],
      "children": [ { "name": "Socket", "position": [0.4, 0] } ] },
    { "name": "Weapon", "position": [6, 6], "layer": "Weapon", "components": [
        { "type": "Rigidbody2D" }, { "type": "BoxCollider2D", "size": [0.5, 0.2] } ] })");
  Steps(1);
  Rigidbody2D& weapon = Body("Weapon");
  weapon.SetKinematic(true);  // picked up: kinematic, into the hand socket
  Object("Weapon").transform().SetParent(Object("Player").transform().Find("Socket"), false);
  Object("Weapon").transform().SetLocalPosition({0.2f, 0, 0});
  // One second at (2, 1) brings the player to about (2, 1), while the turn swings the socket from
  // its right side to above it.
  Body("Player").SetVelocity({2, 1});
  Body("Player").SetRotation(90);
  Steps(50);
  Vec2 player = Body("Player").position();
  EXPECT_NEAR(player.x, 2, 0.05f);
  EXPECT_NEAR(player.y, 1, 0.05f);
  // The socket's 0.4 and the weapon's 0.2 both lie along local x, so together they become 0.6
  // along y: about (2, 1.6).
  Vec2 expected = player + Vec2{0, 0.6f};  // socket and offset, turned 90°
  Vec3 held = Object("Weapon").transform().position();
  EXPECT_NEAR(held.x, expected.x, 1e-3f);
  EXPECT_NEAR(held.y, expected.y, 1e-3f);
  // The player moves about 2.24 units/s, or 0.045 per step, so a lag of one step still fits within
  // 0.05.
  EXPECT_NEAR(weapon.position().x, expected.x, 0.05f) << "the body follows (at most a step behind)";
  EXPECT_NEAR(weapon.position().y, expected.y, 0.05f);
  // Being carried must not show up as velocity, or a dropped weapon would start with the parent's
  // motion on top of its impulse.
  EXPECT_EQ(weapon.velocity(), Vec2{});
  // Rays see the body where the hand holds it.
  auto hits = Physics2D::RaycastAll(expected + Vec2{-2, 0}, {1, 0}, 4, Physics2D::LayerMask({"Weapon"}));
  // The ray starts 2 to the left and runs 4 units, passing through the held position. The mask
  // leaves the player out, so one hit is the weapon alone.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].transform(), &Object("Weapon").transform());

  // Dropped: top level again, dynamic, thrown along the facing; damping stops it.
  Object("Weapon").transform().SetParent(nullptr);
  weapon.SetKinematic(false);
  weapon.SetLinearDamping(3);
  weapon.AddImpulse(Vec2{0, 10});
  // The impulse changes the velocity at once, before any step; 10 over a mass of 1 gives 10.
  EXPECT_NEAR(weapon.velocity().y, 10, 1e-4f);
  Steps(150);
  EXPECT_LT(weapon.velocity().Length(), 0.05f);
  // With damping 3 the speed falls roughly as e to the power -3t, so the throw covers about 10 / 3
  // = 3.3 units and is nearly at rest after 3 s.
  EXPECT_GT(weapon.position().y, expected.y + 2.5f);
}

TEST_F(PhysicsFixture, AnImpulseMovesAlongItsDirectionByImpulseOverMass) {
  LoadObjects(R"(
    { "name": "Light", "components": [ { "type": "Rigidbody2D" }, { "type": "CircleCollider2D", "radius": 0.2 } ] },
    { "name": "Heavy", "position": [0, 5], "components": [
        { "type": "Rigidbody2D", "mass": 4 }, { "type": "BoxCollider2D", "size": [1, 1] } ] })");
  Vec2 dir = DirectionOf(30);
  Body("Light").AddImpulse(dir * 10);
  Body("Heavy").AddImpulse(dir * 10);
  Steps(10);  // 0.2 s
  // Subtracting the heavy body's starting point leaves the distance travelled. In 0.2 s the light
  // body, mass 1, covers 10 * 0.2 = 2 and the heavy one, mass 4, covers 2.5 * 0.2 = 0.5.
  Vec2 light = Body("Light").position(), heavy = Body("Heavy").position() - Vec2{0, 5};
  EXPECT_NEAR(light.x, dir.x * 2, 1e-3f);
  EXPECT_NEAR(light.y, dir.y * 2, 1e-3f);
  EXPECT_NEAR(heavy.x, dir.x * 0.5f, 1e-3f);
  EXPECT_NEAR(heavy.y, dir.y * 0.5f, 1e-3f);
  EXPECT_NEAR(Object("Light").transform().position().x, light.x, 1e-5f) << "poses written back";

  // An impulse given in the same frame as the object is made still counts.
  GameObject& copy = SceneManager::activeScene()->Instantiate(Object("Light"), Vec3{0, -5}, Quat::Identity());
  // The source object is still moving, so the copy's velocity is cleared to let the impulse alone
  // decide its path: -5 - 3 * 0.2 = -5.6.
  copy.GetComponent<Rigidbody2D>()->SetVelocity({});
  copy.GetComponent<Rigidbody2D>()->AddImpulse({0, -3});
  Steps(10);
  EXPECT_NEAR(copy.transform().position().y, -5.6f, 1e-3f);
}

TEST_F(PhysicsFixture, TeleportAndRotationGoBothWays) {
  LoadObjects(R"(
    { "name": "Box", "components": [ { "type": "Rigidbody2D", "angularDamping": 0 },
        { "type": "BoxCollider2D", "size": [1, 1] } ] })");
  Steps(1);
  Place("Box", {7, -3});
  Steps(1);
  // The new position was written to the transform and is read from the body, so the step has to
  // carry it across.
  EXPECT_NEAR(Body("Box").position().x, 7, 1e-5f);
  EXPECT_NEAR(Body("Box").position().y, -3, 1e-5f);
  Body("Box").SetRotation(45);
  // The other direction needs no step: turning the body shows in its transform at once.
  EXPECT_NEAR(Object("Box").transform().angle(), 45, 1e-3f);
  Body("Box").SetAngularVelocity(90);
  Steps(50);
  // One second at 90 degrees/s from 45 gives 135, with angular damping set to 0 so nothing is
  // lost. The remainder drops any whole turns from the angle.
  EXPECT_NEAR(std::fmod(Object("Box").transform().angle(), 360.0f), 135, 0.5f);
  Body("Box").SetFixedRotation(true);
  // Set after rotation is fixed, so this spin must have no effect and the angle stays at 135.
  Body("Box").SetAngularVelocity(90);
  Steps(10);
  EXPECT_NEAR(std::fmod(Object("Box").transform().angle(), 360.0f), 135, 0.5f);
}

class FastBodies : public PhysicsFixture, public ::testing::WithParamInterface<float> {};

// A 0.1-thick wall at x = 5 and bodies at 60 units/s (1.2 per step).
TEST_P(FastBodies, NeverPassAThinWall) {
  // The start shifts where the steps fall around the wall. From 0 a body would be at 4.8 and then
  // at 6.0, so looking only at the end of each step would miss the wall entirely.
  float start = GetParam();
  LoadObjects(R"(
    { "name": "Wall", "position": [5, 0], "tag": "Wall", "layer": "Wall", "components": [
        { "type": "BoxCollider2D", "size": [0.1, 10] }, { "type": "ContactProbe" } ] },
    { "name": "Solid", "position": [)" +
              std::to_string(start) + R"(, 2], "components": [
        { "type": "Rigidbody2D", "bullet": true }, { "type": "CircleCollider2D", "radius": 0.05 } ] },
    { "name": "Bullet", "position": [)" +
              std::to_string(start) + R"(, -2], "layer": "Bullet", "components": [
        { "type": "Rigidbody2D", "bullet": true }, { "type": "CircleCollider2D", "radius": 0.05, "isTrigger": true },
        { "type": "ContactProbe" } ] },
    { "name": "Mover", "position": [8, -4], "components": [
        { "type": "Rigidbody2D", "bodyType": "kinematic" }, { "type": "BoxCollider2D", "size": [0.1, 1] } ] },
    { "name": "Chaser", "position": [6, -4], "components": [
        { "type": "Rigidbody2D", "bullet": true }, { "type": "CircleCollider2D", "radius": 0.05 } ] })");
  Body("Solid").SetVelocity({60, 0});
  Body("Bullet").SetVelocity({60, 0});
  // The mover covers 0.4 per step and the chaser 1.2, so the gap of 2 closes by 1.6 per step, far
  // more than the box's thickness of 0.1.
  Body("Mover").SetVelocity({-20, 0});  // a thin moving box and a fast body meet head on
  Body("Chaser").SetVelocity({60, 0});
  Steps(20);
  EXPECT_LT(Body("Solid").position().x, 5.0f);
  EXPECT_LT(Body("Chaser").position().x, Body("Mover").position().x);
  std::vector<std::string> bulletLog;
  // The wall's probe also logs the solid body, so only entries that name the bullet are kept. The
  // exact list then checks order, pairing and the absence of repeats.
  for (auto& e : Log())
    if (e.find("Bullet") != std::string::npos) bulletLog.push_back(e);
  EXPECT_EQ(bulletLog, (std::vector<std::string>{"Wall.Enter(Bullet)", "Bullet.Enter(Wall)", "Wall.Exit(Bullet)",
                                                 "Bullet.Exit(Wall)"}))
      << "the trigger bullet passes, but reports the wall once";
}

// The offsets all lie within one step of 1.2, so they sample different phases of the approach.
INSTANTIATE_TEST_SUITE_P(Physics, FastBodies, ::testing::Values(0.0f, 0.13f, 0.31f, 0.55f, 0.77f, 0.94f, 1.1f));

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(PhysicsFixture, TheSandboxSceneLoadsAndRunsHeadless) {
  std::vector<std::string> errors;
  ASSERT_TRUE(SceneManager::LoadNow(Assets::Resolve("scenes/PhysicsSandbox.json"), errors))
      << (errors.empty() ? "" : errors.front());
  Scene& scene = *SceneManager::activeScene();
  auto& world = scene.Service<PhysicsWorld>();
  EXPECT_GT(world.WallsOf(*Object("Walls").GetComponent<Tilemap>()).size(), 4u);
  // A tilemap without solid tiles gets no wall objects.
  EXPECT_TRUE(world.WallsOf(*Object("Floor").GetComponent<Tilemap>()).empty());
  Body("Player").SetVelocity({3, 0});
  Body("Ball").AddImpulse({-4, 3});
  RunFrames(120);
  EXPECT_GT(Body("Player").position().x, -8.0f);
  EXPECT_TRUE(reported.empty()) << reported.front();
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// The same scene and inputs give bit-identical poses.
TEST_F(PhysicsFixture, SteppingIsDeterministic) {
  // Rebuilds everything from the file, applies the same pushes and returns the poses, so the two
  // runs share nothing but their inputs.
  auto run = [&] {
    ResetStatics();  // time and the frame's step accumulator start afresh
    PhysicsLayers::Reload();
    std::vector<std::string> errors;
    EXPECT_TRUE(SceneManager::LoadNow(Assets::Resolve("scenes/PhysicsSandbox.json"), errors));
    Body("Player").SetVelocity({4, 1});
    Body("Ball").AddImpulse({-5, 2});
    Body("LooseRifle").AddImpulse({6, 6});
    Body("LBlock").AddImpulse({-10, -3});
    RunFrames(200);
    std::vector<float> state;
    for (const char* name : {"Player", "Ball", "LooseRifle", "LBlock", "Crate"}) {
      Vec3 p = Object(name).transform().position();
      // Crate is read although it is not pushed directly, so a difference in how bodies knock into
      // each other could show there as well.
      state.insert(state.end(), {p.x, p.y, Object(name).transform().angle()});
    }
    return state;
  };
  std::vector<float> first = run();
  // Floats are compared exactly, without tolerance, because the smallest drift would grow over
  // later steps.
  EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A body turned every frame (the player facing the mouse) must still go
// where its transform was placed.
TEST_F(PhysicsFixture, TurningABodyKeepsATeleportOfItsTransform) {
  LoadObjects(R"(
    { "name": "Player", "components": [ { "type": "Rigidbody2D", "fixedRotation": true },
        { "type": "CircleCollider2D", "radius": 0.3 } ] })");
  Steps(2);
  Place("Player", {10, 4});
  // The body already reports the new place although no step has run since the transform moved.
  EXPECT_EQ(Body("Player").position(), (Vec2{10, 4}));
  // Turning the body while the teleport is still pending must not write its old position back over
  // the transform.
  Body("Player").SetRotation(90);
  Steps(2);
  EXPECT_NEAR(Object("Player").transform().position().x, 10, 1e-4f);
  EXPECT_NEAR(Object("Player").transform().position().y, 4, 1e-4f);
  EXPECT_NEAR(Body("Player").rotation(), 90, 1e-3f);
  Object("Player").transform().SetAngle(180);
  // The reverse case: the angle comes from the transform and the position from the body, and
  // setting one must not undo the other.
  Body("Player").SetPosition({-3, 1});
  Steps(1);
  EXPECT_NEAR(Object("Player").transform().angle(), 180, 1e-3f);
  EXPECT_NEAR(Body("Player").position().x, -3, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
