// NavAgent in a loaded scene, stepped frame by frame: walking round a wall,
// arriving, stopping, being disabled, off-mesh and unreachable targets.
#include "engine/navigation/NavAgent.h"

#include <gtest/gtest.h>

#include <iostream>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavTestLevel.h"

namespace engine {
namespace {

using navtest::AgentObject;
using navtest::LoadLevel;
using navtest::RunUntil;

// The id must name an object that carries a NavAgent, since both results are dereferenced.
NavAgent& AgentOf(Scene& scene, const char* id) {
  GameObject* o = scene.FindById(id);
  EXPECT_TRUE(o);
  return *o->GetComponent<NavAgent>();
}

// Leaves z out, because agents walk in the plane and distances are measured there.
Vec2 Where(const NavAgent& agent) { return agent.transform().position().xy(); }

TEST(NavAgent, WalksRoundTheWallAndArrives) {
  struct Case {
    float stoppingDistance;
  };
  // With 0 the agent walks onto the goal itself; with 1.5 it must halt that far from it, which the
  // distance check below takes from the same value.
  for (Case c : {Case{0}, Case{1.5f}}) {
    SCOPED_TRACE("stopping distance " + std::to_string(c.stoppingDistance));
    Scene& scene = LoadLevel(
        navtest::kWallLevel,
        {AgentObject("a", 2.5f, 2, "\"speed\": 3, \"stoppingDistance\": " + std::to_string(c.stoppingDistance))});
    NavAgent& agent = AgentOf(scene, "a");
    // An angle other than the default, so that a walk which turned or reset the object would show
    // at the end.
    agent.transform().SetAngle(30);
    ASSERT_TRUE(agent.SetDestination(Vec3{8.5f, 2, 0}));
    EXPECT_TRUE(agent.hasPath());  // at once, before any step
    // The straight line is 8.5 - 2.5 = 6 long. More than that means the distance is measured along
    // the path and includes the detour.
    EXPECT_GT(agent.remainingDistance(), 6.0f);

    float topSpeed = 0, highest = 0;
    bool arrived = RunUntil(
        [&] {
          // The peak is gathered on the way because the velocity is back at zero by the time the
          // agent arrives.
          topSpeed = std::max(topSpeed, agent.velocity().Length());
          highest = std::max(highest, Where(agent).y);
          return !agent.hasPath();
        },
        10);
    ASSERT_TRUE(arrived);
    EXPECT_NEAR(Vec2::Distance(Where(agent), {8.5f, 2}), c.stoppingDistance, 0.02f);
    EXPECT_GT(highest, 5.0f);  // it went over the wall, not through it
    EXPECT_NEAR(topSpeed, 3.0f, 0.01f);
    EXPECT_EQ(agent.velocity(), Vec3{});
    EXPECT_FLOAT_EQ(agent.transform().angle(), 30);  // never turned

    // It stays put once there.
    Vec2 there = Where(agent);
    RunUntil([] { return false; }, 0.5f);
    // Compared exactly and not within a tolerance: an agent that has arrived may not creep at all.
    EXPECT_EQ(Where(agent), there);
  }
}

TEST(NavAgent, StoppedAgentBrakesKeepsItsPathAndResumes) {
  Scene& scene = LoadLevel(navtest::kWallLevel, {AgentObject("a", 2, 2, "\"speed\": 4, \"acceleration\": 10")});
  NavAgent& agent = AgentOf(scene, "a");
  ASSERT_TRUE(agent.SetDestination(Vec3{2, 6, 0}));
  // Braking starts from full speed so that its duration is known. Reaching 4 at 10/s² takes about
  // 0.8 of the way and braking about as much, which leaves some 2.4 of the 4 to walk after
  // resuming.
  RunUntil([&] { return agent.velocity().Length() >= 4; }, 2);
  agent.SetStopped(true);
  // Braking from 4 at 10/s² takes 0.4 s.
  EXPECT_TRUE(RunUntil([&] { return agent.velocity().Length() == 0; }, 0.5f));
  Vec2 held = Where(agent);
  RunUntil([] { return false; }, 0.5f);
  EXPECT_EQ(Where(agent), held);
  // Stopping keeps the destination, so SetStopped(false) is enough to walk on without asking for
  // the path again.
  EXPECT_TRUE(agent.hasPath());
  agent.SetStopped(false);
  EXPECT_TRUE(RunUntil([&] { return !agent.hasPath(); }, 3));
  EXPECT_LT(Vec2::Distance(Where(agent), {2, 6}), 0.02f);
}

TEST(NavAgent, DisabledAgentStandsStillAndIgnoresCalls) {
  Scene& scene = LoadLevel(navtest::kWallLevel, {AgentObject("a", 2, 2)});
  NavAgent& agent = AgentOf(scene, "a");
  ASSERT_TRUE(agent.SetDestination(Vec3{9, 2, 0}));
  RunUntil([] { return false; }, 0.3f);
  // Makes sure the agent is moving; without that, the zero velocity after disabling would prove
  // nothing.
  ASSERT_GT(agent.velocity().Length(), 0);

  agent.SetEnabled(false);
  Vec2 held = Where(agent);
  // Checked with no frame in between: disabling itself drops the velocity and the path.
  EXPECT_EQ(agent.velocity(), Vec3{});
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.SetDestination(Vec3{3, 6, 0}));
  // A stop asked for while disabled is not remembered, so it cannot hold the agent back once it is
  // enabled again.
  agent.SetStopped(true);
  EXPECT_FALSE(agent.isStopped());
  NavPath path;
  EXPECT_FALSE(agent.CalculatePath(Vec3{3, 6, 0}, path));
  EXPECT_TRUE(path.corners.empty());
  // 30 frames of 0.02 s make 0.6 s, with the state checked in every frame so that even a brief
  // restart would be seen.
  for (int frame = 0; frame < 30; ++frame) {
    Frame::Run(0.02f);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.velocity(), Vec3{});
  }
  EXPECT_EQ(Where(agent), held);

  // Enabled again it waits for a destination, then walks.
  agent.SetEnabled(true);
  // The walk to (9, 2) that disabling cut short is not taken up again.
  EXPECT_FALSE(agent.hasPath());
  ASSERT_TRUE(agent.SetDestination(Vec3{3, 6, 0}));
  EXPECT_TRUE(RunUntil([&] { return !agent.hasPath(); }, 5));
  EXPECT_LT(Vec2::Distance(Where(agent), {3, 6}), 0.02f);
}

TEST(NavAgent, OffMeshDestinationIsTakenToTheNearestMeshPoint) {
  struct Case {
    const char* name;
    Vec2 target;
    Vec2 expected;  // roughly
  };
  // The mesh keeps 0.35 away from the edges of the floor. A target inside the wall is therefore
  // taken to 5 - 0.35 = 4.65, and one left of the level to 1 + 0.35 = 1.35, both at the same
  // height.
  const Case cases[] = {
      {"inside the wall", {5.2f, 3}, {5 - 0.35f, 3}},
      {"outside the level", {-0.5f, 3}, {1 + 0.35f, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene& scene = LoadLevel(navtest::kWallLevel, {AgentObject("a", 2, 2)});
    NavAgent& agent = AgentOf(scene, "a");
    NavPath path;
    ASSERT_TRUE(agent.CalculatePath(Vec3{c.target.x, c.target.y, 0}, path));
    // A path to the nearest mesh point counts as Complete, though it ends away from the point
    // asked for.
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // The expected points are approximate, hence 0.12. The walk further down is held to 0.02,
    // because it is compared with the last corner of the agent's own path.
    EXPECT_LT(Vec2::Distance(path.corners.back().xy(), c.expected), 0.12f);

    ASSERT_TRUE(agent.SetDestination(Vec3{c.target.x, c.target.y, 0}));
    ASSERT_TRUE(RunUntil([&] { return !agent.hasPath(); }, 5));
    EXPECT_LT(Vec2::Distance(Where(agent), path.corners.back().xy()), 0.02f);
  }
}

TEST(NavAgent, UnreachableTargetLeavesNoPath) {
  Scene& scene = LoadLevel(navtest::kSealedLevel, {AgentObject("a", 2, 2)});
  NavAgent& agent = AgentOf(scene, "a");
  // The first target lies on floor that cannot be reached from here. The second is far outside: a
  // point slightly off the mesh is moved onto it, but one this distant is refused.
  for (Vec2 target : {Vec2{7, 2}, Vec2{40, 40}}) {
    SCOPED_TRACE(std::to_string(target.x));
    EXPECT_FALSE(agent.SetDestination(Vec3{target.x, target.y, 0}));
    EXPECT_FALSE(agent.hasPath());
    NavPath path;
    EXPECT_FALSE(agent.CalculatePath(Vec3{target.x, target.y, 0}, path));
    RunUntil([] { return false; }, 0.5f);
    // Exact equality, since a refused request may not move the agent even slightly.
    EXPECT_EQ(Where(agent), (Vec2{2, 2}));
    EXPECT_EQ(agent.velocity(), Vec3{});
  }
  // Reachable in the same room: a walk that had a path then asks for the
  // other room stops instead of running at the wall.
  ASSERT_TRUE(agent.SetDestination(Vec3{3, 3.5f, 0}));
  RunUntil([] { return false; }, 0.2f);
  // A refused request also ends the walk in progress: the old path and the velocity are gone at
  // once, with no braking over later frames.
  EXPECT_FALSE(agent.SetDestination(Vec3{7, 2, 0}));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.velocity(), Vec3{});
}

// Asked again and again from where it stands (a guard on his only patrol
// point asks every frame), an agent gives the same answers as the first time,
// and a move or a new point plans afresh.
TEST(NavAgent, ASecondAskFromTheSamePlaceEndsAsTheFirst) {
  // The goal at 2.2 is 0.2 away, inside the stopping distance of 0.5, so the agent counts as there
  // without a step.
  Scene& scene = LoadLevel(navtest::kSealedLevel, {AgentObject("a", 2, 2, "\"stoppingDistance\": 0.5")});
  NavAgent& agent = AgentOf(scene, "a");
  for (int ask = 0; ask < 3; ++ask) {
    SCOPED_TRACE(ask);
    // True means that the destination is accepted, not that a walk has begun; callers must ask
    // hasPath for that.
    EXPECT_TRUE(agent.SetDestination(Vec3{2.2f, 2, 0})) << "already there";
    EXPECT_FALSE(agent.hasPath());
    // The two goals take turns with no frame between them, so an answer kept from one ask must not
    // be given for the other goal.
    EXPECT_FALSE(agent.SetDestination(Vec3{7, 2, 0})) << "the sealed room";
    EXPECT_FALSE(agent.hasPath());
  }
  // The place and the goal are the same as before, but 0.2 is now more than the stopping distance.
  // An answer kept from the earlier asks would wrongly report no path.
  agent.stoppingDistance = 0;
  EXPECT_TRUE(agent.SetDestination(Vec3{2.2f, 2, 0}));
  EXPECT_TRUE(agent.hasPath()) << "a smaller stopping distance leaves a step to walk";
  RunUntil([&] { return !agent.hasPath(); }, 1);
  EXPECT_TRUE(agent.SetDestination(Vec3{3, 3.5f, 0}));
  EXPECT_TRUE(agent.hasPath()) << "a new point";
}

TEST(NavAgent, CalculatePathGivesCornersFromTheAgent) {
  Scene& scene = LoadLevel(navtest::kWallLevel, {AgentObject("a", 2.5f, 2)});
  NavAgent& agent = AgentOf(scene, "a");
  // A depth other than 0 shows that the first corner is the agent's own position, z included.
  agent.transform().SetPosition({2.5f, 2, -1});
  NavPath path;
  ASSERT_TRUE(agent.CalculatePath(Vec3{8.5f, 2, 0}, path));
  // Going round the wall takes at least the start, two bends and the end.
  ASSERT_GE(path.corners.size(), 4u);
  EXPECT_EQ(path.corners.front(), (Vec3{2.5f, 2, -1}));
  EXPECT_NEAR(path.corners.back().x, 8.5f, 1e-3f);
  EXPECT_GT(path.Length(), 9.0f);  // up over the wall and back down, not the straight 6
  EXPECT_FALSE(agent.hasPath());   // asking does not start a walk
  RunUntil([] { return false; }, 0.2f);
  // The time that passed shows that CalculatePath left nothing behind which would set the agent
  // walking later.
  EXPECT_EQ(Where(agent), (Vec2{2.5f, 2}));
}

TEST(NavAgent, ReplansWhenPushedOffOrSentElsewhere) {
  Scene& scene = LoadLevel(navtest::kWallLevel, {AgentObject("a", 2, 2)});
  NavAgent& agent = AgentOf(scene, "a");
  ASSERT_TRUE(agent.SetDestination(Vec3{9, 2, 0}));
  RunUntil([] { return false; }, 0.3f);
  // The agent is now far from the path it was following. It has to plan again from here to the
  // same goal, without a new call to SetDestination.
  agent.transform().SetPosition({8, 6});  // knocked across the level
  ASSERT_TRUE(RunUntil([&] { return !agent.hasPath(); }, 3));
  EXPECT_LT(Vec2::Distance(Where(agent), {9, 2}), 0.02f);

  ASSERT_TRUE(agent.SetDestination(Vec3{2, 2, 0}));
  RunUntil([] { return false; }, 0.3f);
  // A new destination in the middle of a walk replaces the old one, and the agent never has to
  // reach (2, 2) first.
  ASSERT_TRUE(agent.SetDestination(Vec3{10, 6, 0}));
  ASSERT_TRUE(RunUntil([&] { return !agent.hasPath(); }, 5));
  EXPECT_LT(Vec2::Distance(Where(agent), {10, 6}), 0.02f);
}

TEST(NavAgent, SceneWithoutFloorReportsOnceAndFindsNoPath) {
  std::vector<std::string> errors;
  // The sink refers to a local vector, so it must be replaced before the test returns.
  Scene::SetErrorSink([&](const std::string& e) { errors.push_back(e); });
  SetUpEngine();
  SceneManager::UnloadAll();
  // The scene holds the agent and nothing else, so there is no floor to build a mesh from.
  auto built =
      BuildScene(ParseSceneText(R"({ "scene": "Bare", "objects": [ )" + AgentObject("a", 0, 0) + "] }", "bare.json"));
  ASSERT_TRUE(built.scene);
  SceneManager::SetActive(std::move(built.scene));
  NavAgent& agent = AgentOf(*SceneManager::activeScene(), "a");
  EXPECT_FALSE(agent.SetDestination(Vec3{1, 1, 0}));
  NavPath path;
  EXPECT_FALSE(agent.CalculatePath(Vec3{1, 1, 0}, path));
  // Put back ahead of the ASSERT below, which may leave the test early while the sink still refers
  // to errors.
  Scene::SetErrorSink([](const std::string& e) { std::cerr << "error: " << e << "\n"; });
  // Two requests failed, yet there is one error: the missing floor is reported once and not again
  // on each ask. The message must name the scene so that it can be found.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Bare"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("no floor"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace engine
