// A rotating prop turns without end, each turn from its starting rotation;
// when the prop or its scene goes, the tween ends without touching it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/UI/RotatingItem.h"
#include "tests/game/GameWorld.h"

namespace game::testing {
namespace {

// The fan starts at 10 degrees rather than 0, so a turn that began from zero would show in the
// angles.
class RotatingItemTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    LoadFan();
  }
  void LoadFan() {
    Load(R"({ "scene": "Props", "objects": [
      { "name": "Fan", "rotation": 10, "components": [ { "type": "RotatingItem", "rotationSpeed": 1, "direction": [0, 0, 90] } ] } ] })");
  }
  static float Angle() { return Object("Fan").transform().eulerAngles().z; }
};

TEST_F(RotatingItemTest, TurnsLinearlyAndStartsEachTurnAgain) {
  // With 0.02 s frames a turn of 90 degrees takes 1 s. Frame 25 is 0.5 s, so 10 + 45; frame 60 is
  // 1.2 s, 0.2 s into the second turn, so 10 + 18 again.
  const std::pair<int, float> cases[] = {{10, 10 + 18}, {25, 10 + 45}, {40, 10 + 72}, {60, 10 + 18}};
  int frame = 0;
  for (auto [at, angle] : cases) {
    RunFrames(at - frame, 0.02f);
    frame = at;
    EXPECT_NEAR(Angle(), angle, 0.3f) << "after " << at << " frames";
  }
}

TEST_F(RotatingItemTest, EndsQuietlyWhenThePropOrItsSceneGoes) {
  const char* cases[] = {"destroyed", "scene unloaded"};
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    LoadFan();
    RunFrames(10, 0.02f);
    // The handle is copied out first, because the component it comes from is gone when the checks
    // run.
    engine::Tween turn = Get<RotatingItem>("Fan").turn();
    ASSERT_TRUE(turn.IsActive());
    if (std::string(c) == "destroyed") engine::SceneManager::activeScene()->Destroy(Object("Fan"));
    else Load(R"({ "scene": "Next", "objects": [] })");
    RunFrames(3, 0.02f);
    EXPECT_FALSE(turn.IsActive());
    EXPECT_TRUE(turn.completion().done()) << "a routine awaiting it would resume";
    EXPECT_FALSE(turn.IsComplete()) << "ended, not completed";
    // The streamed front() is evaluated only when the check fails, so an empty list is never asked
    // for its first element.
    EXPECT_TRUE(reported.empty()) << reported.front();
  }
}

}  // namespace
}  // namespace game::testing
