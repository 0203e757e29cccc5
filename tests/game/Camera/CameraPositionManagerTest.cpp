// The camera rig: its follow rate and clamp, the shake's jolts (their
// direction, size and end), a shake over a running one, and shakes whose
// camera goes away while they run.
#include "game/Camera/CameraPositionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/tween/TweenRunner.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/game/GameWorld.h"

using namespace game;
using engine::Vec3;
using game::testing::GameWorld;

namespace {

class CameraPositionManagerTest : public GameWorld {
 protected:
  // A rig at the origin following "Goal" (when `follow`), with the shaken
  // camera hanging below it.
  void LoadRig(float smoothTime, bool follow) {
    LoadLevel(R"({ "id": "goal", "name": "Goal", "position": [10, 4, 0] },
      { "id": "rig", "name": "Rig", "components": [
          { "type": "CameraPositionManager", "smoothTime": )" +
              std::to_string(smoothTime) + (follow ? R"(, "target": "#goal")" : "") +
              R"(, "cameraTransform": "#shaken", "animationSpeed": 0.1 } ],
        "children": [ { "id": "shaken", "name": "Shaken" } ] })");
    Steps(1);
  }
  static CameraPositionManager& Rig() { return Get<CameraPositionManager>("Rig"); }
  static Vec3 Shaken() { return Object("Shaken").transform().localPosition(); }
  static int RunningTweens() {
    return engine::SceneManager::activeScene()->Service<engine::TweenRunner>().activeCount();
  }

  // Runs frames until `shake` is over (at most 200). Returns where the
  // camera went farthest from `from`, in the rig's plane; (0, 0, 0) when
  // it never moved.
  static Vec3 TurningPoint(const engine::RoutineHandle& shake, Vec3 from) {
    float farthest = 0;
    Vec3 turn;
    for (int i = 0; i < 200 && shake.IsRunning(); ++i) {
      Steps(1);
      Vec3 at = Shaken();
      EXPECT_FLOAT_EQ(at.z, 0);
      if ((at - from).Length() > farthest) {
        farthest = (at - from).Length();
        turn = at;
      }
    }
    EXPECT_FALSE(shake.IsRunning()) << "the shake ends";
    return turn;
  }
  // A jolt turns `power` from the rest point, up and to the right of it.
  static void ExpectTurnAt(Vec3 turn, float power, const char* what) {
    EXPECT_NEAR(turn.Length(), power, 1e-5f) << what;
    EXPECT_GE(turn.x, 0) << what;
    EXPECT_GE(turn.y, 0) << what;
  }
};

TEST_F(CameraPositionManagerTest, EachFrameTheRigClosesItsShareOfTheGap) {
  struct Case {
    const char* what;
    float smoothTime;
    float delta;
    float share;
  };
  const Case cases[] = {
      {"the default rate at 60 frames a second", 0.25f, 1.0f / 60, 0.25f / 60},
      {"half the gap", 5, 0.1f, 0.5f},
      {"a product of exactly 1 lands on the target", 10, 0.1f, 1},
      {"a product above 1 lands on it too, no overshoot", 40, 0.1f, 1},
      {"a negative product does not move", -2, 0.1f, 0},
  };
  for (const Case& c : cases) {
    LoadRig(0, true);
    Rig().smoothTime = c.smoothTime;
    Object("Rig").transform().SetPosition({0, 0, 0});
    RunFrames(1, c.delta);
    // The goal at (10, 4, 0) with the default offset (0, 0, −10).
    Vec3 at = Object("Rig").transform().position();
    EXPECT_NEAR(at.x, 10 * c.share, 1e-5f) << c.what;
    EXPECT_NEAR(at.y, 4 * c.share, 1e-5f) << c.what;
    EXPECT_NEAR(at.z, -10 * c.share, 1e-5f) << c.what;
  }
}

TEST_F(CameraPositionManagerTest, AShakeJoltsOutTowardTheUpperRightAndBack) {
  struct Case {
    const char* what;
    float power;
    int loops;
    float scale;  // the shake option
    float turn;   // distance of the jolts' turning point from the rest point; 0: never moved
  };
  const Case cases[] = {
      {"a shot", 0.05f, 1, 1, 0.05f},
      {"a blast", 0.1f, 3, 1, 0.1f},
      {"an explosion, the option at a half", 1, 10, 0.5f, 0.5f},
      {"the option at 0: no shaking", 1, 10, 0, 0},
      {"0 loops: nothing moves", 1, 0, 1, 0},
      {"negative loops: nothing moves", 1, -3, 1, 0},
  };
  for (const Case& c : cases) {
    LoadRig(0, false);
    CameraPositionManager::shakeScale = c.scale;
    engine::RoutineHandle shake = Rig().OnShoot(c.power, c.loops);
    ExpectTurnAt(TurningPoint(shake, Vec3{}), c.turn, c.what);
    EXPECT_NEAR(Shaken().Length(), 0, 1e-6f) << c.what << ": back at rest";
    EXPECT_EQ(RunningTweens(), 0) << c.what;
  }
}

TEST_F(CameraPositionManagerTest, AShakeOverARunningOneStartsWhereTheKilledJoltLeftTheCamera) {
  struct Case {
    const char* what;
    int framesBefore;  // of the first shake (jolts of 10 frames)
    int loops;
    float turn;  // distance of the new jolts' turning point from the rest point; 0: never moved
  };
  const Case cases[] = {
      {"0 loops: the running jolt stops where it is", 3, 0, 0},
      {"a new shake returns there, not to the rest point", 3, 2, 0.1f},
      {"a new shake just as a jolt ended, before the next one began", 10, 2, 0.1f},
  };
  for (const Case& c : cases) {
    LoadRig(0, false);
    engine::RoutineHandle first = Rig().OnShoot(1, 10);
    Steps(c.framesBefore);
    const Vec3 stopped = Shaken();
    engine::RoutineHandle second = Rig().OnShoot(0.1f, c.loops);
    ExpectTurnAt(TurningPoint(second, stopped), c.turn, c.what);
    Steps(30);
    EXPECT_FALSE(first.IsRunning()) << c.what << ": the first shake does not carry on";
    EXPECT_NEAR((Shaken() - stopped).Length(), 0, 1e-6f) << c.what;
  }
}

TEST_F(CameraPositionManagerTest, AnEndlessShakeEndsQuietlyWhenItsCameraGoes) {
  struct Case {
    const char* what;
    const char* removed;  // "camera", "rig" or "scene"
  };
  const Case cases[] = {
      {"the shaken camera is destroyed", "camera"},
      {"the rig is destroyed", "rig"},
      {"the scene changes", "scene"},
  };
  engine::testing::TempFolder folder;
  const std::string next = (folder.path() / "Next.json").string();
  std::ofstream(next) << R"({ "scene": "Next", "objects": [ { "name": "Nothing" } ] })";
  for (const Case& c : cases) {
    LoadRig(0, false);
    engine::RoutineHandle shake = Rig().OnShoot(1, 1'000'000);
    Steps(3);
    const std::string removed = c.removed;
    engine::Scene& scene = *engine::SceneManager::activeScene();
    if (removed == "camera") scene.Destroy(Object("Shaken"));
    if (removed == "rig") scene.Destroy(Object("Rig"));
    if (removed == "scene") engine::SceneManager::LoadSceneFile(next);
    Steps(5);
    EXPECT_TRUE(reported.empty()) << c.what << ": " << (reported.empty() ? "" : reported.front());
    EXPECT_EQ(RunningTweens(), 0) << c.what;
    if (removed == "scene") {
      EXPECT_EQ(engine::SceneManager::activeSceneName(), "Next") << c.what;
      EXPECT_EQ(CameraPositionManager::Instance.Get(), nullptr) << c.what;
    } else {
      EXPECT_FALSE(shake.IsRunning()) << c.what;
    }
  }
}

}  // namespace
