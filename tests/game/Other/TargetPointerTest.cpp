// The objective pointer: when it shows, where it turns, its pulse, and the
// pulse ending quietly with the arrow, the pointer or the scene.
#include <cmath>
#include <string>
#include <vector>

#include "engine/content/SceneEvent.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenRunner.h"
#include "game/Other/LevelTaskManager.h"
#include "game/Other/TargetPointer.h"
#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

using engine::Vec2;

constexpr Vec2 kPointer{4, 4};
constexpr float kScaleTime = 0.5f;

class TargetPointerTest : public LevelWorld {
 protected:
  // The pointer at kPointer with `target` ("#id" or null) as given in the scene.
  void LoadPointer(const std::string& target) {
    LoadHere(Room(12, 8) + ",\n" + Point("objective", {8, 8}) + ",\n" + Point("below", {4, 1}) + R"(,
      { "template": "@templates/TargetPointer.json", "id": "pointer", "position": )" +
                 At(kPointer) + R"(,
        "set": { "TargetPointer": { "target": )" +
                 target + R"(, "targetScale": [2, 2, 1], "scaleTime": 0.5 } } })",
             {2, 6});
    Steps(1);
  }
  static TargetPointer& Pointer() { return Get<TargetPointer>("TargetPointer"); }
  static bool ArrowShown() { return Get<engine::SpriteRenderer>("Arrow").enabled(); }
  static float ArrowScale() { return Object("Arrow").transform().localScale().x; }
  static int RunningTweens() {
    auto* runner = Active().FindService<engine::TweenRunner>();
    return runner ? runner->activeCount() : 0;
  }
};

TEST_F(TargetPointerTest, ShowsAndTurnsOnlyForAnObjectiveOtherThanThePlayer) {
  struct Case {
    const char* name;
    int floor;           // the floor the level was entered at
    const char* target;  // as the scene gives it
    const char* setTo;   // then given by a scene event (nullptr: not)
    bool shown;
    float angle;
  };
  const std::vector<Case> cases = {
      {"no target", 0, "null", nullptr, false, 0},
      {"the player's own transform", 0, "\"#player\"", nullptr, false, 0},
      {"an objective up and to the right", 0, "\"#objective\"", nullptr, true, 45},
      {"an objective given later, straight below", 0, "null", "below", true, -90},
      {"entered at a later floor: the first objective is dropped", 1, "\"#objective\"", nullptr, false, 0},
      {"entered at a later floor, then given one", 2, "\"#objective\"", "below", true, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelTaskManager::floor = c.floor;
    LoadPointer(c.target);
    if (c.setTo) {
      engine::SceneEvent event;
      ASSERT_TRUE(event.Add(Object("TargetPointer"), "TargetPointer.SetTarget",
                            engine::EventArg{engine::Ref<engine::GameObject>(Object(c.setTo))}));
      event.Invoke();
    }
    Steps(2);
    EXPECT_EQ(ArrowShown(), c.shown);
    if (c.shown) {
      EXPECT_NEAR(engine::DeltaAngle(Object("TargetPointer").transform().angle(), c.angle), 0, 1e-3f);
    }
  }
}

TEST_F(TargetPointerTest, TheArrowPulsesOutAndBackWithoutEnd) {
  LoadPointer("\"#objective\"");
  EXPECT_EQ(TargetPointer::Instance.Get(), &Pointer());
  float widest = 0;
  for (int leg = 0; leg < 8; ++leg) {
    StepUntil([&] { return false; }, kScaleTime - 0.02f);
    widest = std::max(widest, ArrowScale());
  }
  EXPECT_NEAR(widest, 2, 0.05f);
  EXPECT_GT(ArrowScale(), 0.99f);
  EXPECT_LT(ArrowScale(), 2.01f);
  EXPECT_EQ(RunningTweens(), 1) << "still pulsing after eight legs";
}

// The endless pulse runs on the arrow; whatever takes the arrow away ends
// it without a report, a call on the gone object, or a pointer left behind.
TEST_F(TargetPointerTest, ThePulseEndsQuietlyWithWhatRemovesTheArrow) {
  for (const char* removed : {"Arrow", "TargetPointer", "scene"}) {
    SCOPED_TRACE(removed);
    LoadPointer("\"#objective\"");
    Steps(10);
    ASSERT_EQ(RunningTweens(), 1);
    const size_t errors = engine::Scene::errorCount();
    if (std::string(removed) == "scene") {
      Load(LevelText("", {2, 2}, "Next"));
    } else {
      Active().Destroy(Object(removed));
    }
    Steps(60);
    EXPECT_EQ(RunningTweens(), 0);
    EXPECT_EQ(engine::Scene::errorCount(), errors);
    EXPECT_TRUE(reported.empty()) << reported.front();
    if (std::string(removed) != "Arrow") {
      EXPECT_EQ(TargetPointer::Instance.Get(), nullptr);
    }
  }
}

}  // namespace
}  // namespace game::testing
