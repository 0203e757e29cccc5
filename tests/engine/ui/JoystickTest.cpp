#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

// A stick that jumps under the finger before the base handles the touch,
// the way a floating stick derives from the base control.
class JumpingStick : public Joystick {
 public:
  int downs = 0;
  bool refuse = false;
  void OnPointerDown(PointerEventData& e) override {
    if (refuse) return;
    background->SetAnchoredPosition(ScreenPointToAnchoredPosition(e.position));
    ++downs;
    Joystick::OnPointerDown(e);
  }
};

// The left half of the screen is the stick's area; the ring (radius 100
// pixels) rests at its centre, screen point (320, 360).
const char* const kStick = R"(
  { "id": "stick", "name": "Stick",
    "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0] },
                    { "type": "%s", "background": "#ring", "handle": "#knob" } ],
    "children": [
      { "id": "ring", "name": "Ring", "components": [ { "type": "RectTransform", "sizeDelta": [200, 200] }, { "type": "Image" } ],
        "children": [ { "id": "knob", "name": "Knob",
                        "components": [ { "type": "RectTransform", "sizeDelta": [80, 80] }, { "type": "Image" } ] } ] } ] })";

const Vec2 kRingCentre{320, 360};

class JoystickTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    static bool registered = false;
    if (!registered) {
      TypeRegistry::Register<JumpingStick>("TestJumpingStick");
      TypeRegistry::SetBase("TestJumpingStick", "Joystick");
      registered = true;
    }
  }
  Joystick& LoadStick(const char* type = "Joystick") {
    char text[2048];
    std::snprintf(text, sizeof text, kStick, type);
    Scene& s = LoadCanvas(text);
    RunFrames(1);  // start hooks
    return *s.FindById("stick")->GetComponent<Joystick>();
  }
  RectTransform& Part(const char* id) {
    return *SceneManager::activeScene()->FindById(id)->GetComponent<RectTransform>();
  }
  // A screen point `offset` pixels from the ring's centre, offset y up.
  static Vec2 At(Vec2 offset) { return {kRingCentre.x + offset.x, kRingCentre.y - offset.y}; }
};

TEST_F(JoystickTest, DeadZoneRangeAxesAndSnapping) {
  struct Case {
    const char* what;
    Vec2 offset;  // pixels from the ring's centre, y up
    float deadZone = 0;
    AxisOptions axes = AxisOptions::Both;
    bool snapX = false, snapY = false;
    float handleRange = 1;
    Vec2 direction;
    Vec2 handle;  // the handle's anchored position in the ring
  };
  const Case cases[] = {
      {"half way right", {50, 0}, 0, AxisOptions::Both, false, false, 1, {0.5f, 0}, {50, 0}},
      {"up and left", {-30, 40}, 0, AxisOptions::Both, false, false, 1, {-0.3f, 0.4f}, {-30, 40}},
      {"beyond the ring is cut to length 1", {150, 200}, 0, AxisOptions::Both, false, false, 1, {0.6f, 0.8f}, {60, 80}},
      {"inside the dead zone reads zero", {0, -19}, 0.2f, AxisOptions::Both, false, false, 1, {0, 0}, {0, 0}},
      {"just past the dead zone reads as is",
       {0, -21},
       0.2f,
       AxisOptions::Both,
       false,
       false,
       1,
       {0, -0.21f},
       {0, -21}},
      {"handle range scales the handle only", {200, 0}, 0, AxisOptions::Both, false, false, 0.5f, {1, 0}, {50, 0}},
      {"horizontal only", {50, 80}, 0, AxisOptions::Horizontal, false, false, 1, {0.5f, 0}, {50, 0}},
      {"vertical only, snapped", {50, -20}, 0, AxisOptions::Vertical, false, true, 1, {0, -1}, {0, -20}},
      {"snap: mostly sideways is pure sideways", {90, 30}, 0, AxisOptions::Both, true, true, 1, {1, 0}, {90, 30}},
      {"snap: a diagonal reads on both axes", {-50, -45}, 0, AxisOptions::Both, true, true, 1, {-1, -1}, {-50, -45}},
      {"snap: mostly up is pure up", {-10, 60}, 0, AxisOptions::Both, true, true, 1, {0, 1}, {-10, 60}},
      {"snap one axis, the other stays analogue", {40, 30}, 0, AxisOptions::Both, true, false, 1, {1, 0.3f}, {40, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Joystick& stick = LoadStick();
    stick.deadZone = c.deadZone;
    stick.axisOptions = c.axes;
    stick.snapX = c.snapX;
    stick.snapY = c.snapY;
    stick.handleRange = c.handleRange;

    Touch(0, TouchPhase::Began, At(c.offset));
    EXPECT_TRUE(stick.isHeld());
    EXPECT_NEAR(stick.Horizontal(), c.direction.x, 1e-4f);
    EXPECT_NEAR(stick.Vertical(), c.direction.y, 1e-4f);
    EXPECT_NEAR(Part("knob").AnchoredPosition().x, c.handle.x, 1e-3f);
    EXPECT_NEAR(Part("knob").AnchoredPosition().y, c.handle.y, 1e-3f);

    Touch(0, TouchPhase::Ended, At(c.offset));
    EXPECT_FALSE(stick.isHeld());
    EXPECT_EQ(stick.Direction(), Vec2(0, 0));
    EXPECT_EQ(Part("knob").AnchoredPosition(), Vec2(0, 0));
  }
}

TEST_F(JoystickTest, DragsFollowTheFingerThatPressedEvenOutsideTheArea) {
  Joystick& stick = LoadStick();
  Touch(0, TouchPhase::Began, At({10, 0}));
  Touch(0, TouchPhase::Moved, At({0, 50}));
  EXPECT_NEAR(stick.Vertical(), 0.5f, 1e-4f);
  EXPECT_NEAR(stick.Horizontal(), 0, 1e-4f);
  // Far into the right half, which is not the stick's area.
  Touch(0, TouchPhase::Moved, {1200, 360});
  EXPECT_NEAR(stick.Horizontal(), 1, 1e-4f);
  // A second finger on the stick while the first holds it changes nothing.
  Touch(1, TouchPhase::Began, At({-50, 0}));
  Touch(1, TouchPhase::Moved, At({-80, 0}));
  EXPECT_NEAR(stick.Horizontal(), 1, 1e-4f);
  Touch(0, TouchPhase::Ended, {1200, 360});
  EXPECT_EQ(stick.Direction(), Vec2(0, 0));
  Touch(1, TouchPhase::Ended, At({-80, 0}));
  EXPECT_EQ(stick.Direction(), Vec2(0, 0));
}

TEST_F(JoystickTest, DisablingTheStickMidDragResetsIt) {
  Joystick& stick = LoadStick();
  Touch(0, TouchPhase::Began, At({60, 0}));
  ASSERT_NEAR(stick.Horizontal(), 0.6f, 1e-4f);
  stick.SetEnabled(false);
  EXPECT_EQ(stick.Direction(), Vec2(0, 0));
  Touch(0, TouchPhase::Moved, At({90, 0}));
  EXPECT_EQ(stick.Direction(), Vec2(0, 0));
  Touch(0, TouchPhase::Ended, At({90, 0}));
}

TEST_F(JoystickTest, ADerivedStickOverridesTheHandlersAndCallsTheBase) {
  auto& stick = static_cast<JumpingStick&>(LoadStick("TestJumpingStick"));
  // Down away from the ring: the ring jumps under the finger, so the input starts at zero.
  Vec2 finger{150, 600};
  Touch(0, TouchPhase::Began, finger);
  EXPECT_EQ(stick.downs, 1);
  EXPECT_NEAR(Part("ring").ScreenCenter().x, finger.x, 1e-3f);
  EXPECT_NEAR(Part("ring").ScreenCenter().y, finger.y, 1e-3f);
  EXPECT_NEAR(stick.Direction().Length(), 0, 1e-4f);
  // Dragging is measured from where the ring now is.
  Touch(0, TouchPhase::Moved, {finger.x + 40, finger.y - 30});
  EXPECT_NEAR(stick.Horizontal(), 0.4f, 1e-4f);
  EXPECT_NEAR(stick.Vertical(), 0.3f, 1e-4f);
  Touch(0, TouchPhase::Ended, {finger.x + 40, finger.y - 30});
  EXPECT_EQ(stick.Direction(), Vec2(0, 0));

  // A down the override declines (a dialogue is open): the drags that follow move nothing.
  stick.refuse = true;
  Touch(0, TouchPhase::Began, At({0, 0}));
  Touch(0, TouchPhase::Moved, At({60, 0}));
  EXPECT_EQ(stick.Direction(), Vec2(0, 0));
  EXPECT_EQ(Part("knob").AnchoredPosition(), Vec2(0, 0));
  Touch(0, TouchPhase::Ended, At({60, 0}));
}

}  // namespace
