// Input state: queued events take effect at the start of a frame; touches
// go through their phases, keys and buttons give one-frame edges, injected
// axes hold until changed.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"

namespace engine::testing {
namespace {

using InputTest = EngineFixture;

// Follows one finger through its whole life. BeginFrame moves the phase on, even in frames where
// no event arrives for the finger.
TEST_F(InputTest, ATouchGoesFromBeganThroughStationaryAndMovedToEnded) {
  Input::InjectTouch(3, TouchPhase::Began, {10, 20});
  EXPECT_EQ(Input::touchCount(), 0);  // queued until the frame begins
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{10, 20}));

  // No event is queued for this frame, so a finger that had just begun becomes Stationary by
  // itself.
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  Input::InjectTouch(3, TouchPhase::Moved, {15, 20});
  // Two moves before one frame fold into a single Moved: the position is the last one, and the
  // delta is taken from the previous frame's place, (15, 26) - (10, 20) = (5, 6).
  Input::InjectTouch(3, TouchPhase::Moved, {15, 26});
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{15, 26}));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{5, 6}));  // both moves of the frame

  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{0, 0}));

  Input::InjectTouch(3, TouchPhase::Ended, {16, 26});
  Input::BeginFrame();
  // An ended touch stays in the list for one frame so that its Ended phase can be read; the
  // BeginFrame after that removes it.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{16, 26}));
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

// Finger 0 goes down and up before a single BeginFrame. Its end is held back to the following
// frame, as otherwise Began would be overwritten and a quick tap would be lost. Finger 1 stays
// down to show that the delay does not disturb other touches.
TEST_F(InputTest, ATouchDownAndUpInOneFrameIsSeenBeganThenEnded) {
  Input::InjectTouch(0, TouchPhase::Began, {1, 1});
  Input::InjectTouch(1, TouchPhase::Began, {50, 50});
  Input::InjectTouch(0, TouchPhase::Ended, {2, 1});
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The position of the delayed end waits with it: (2, 1) shows up here, one frame after it was
  // queued.
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{2, 1}));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  Input::BeginFrame();
  // GetTouch takes an index into the list, not a finger id. With finger 0 gone, index 0 now gives
  // finger 1.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, InTouchModeTheLeftMouseButtonIsFingerZero) {
  Input::InjectMouseMove({5, 5});
  Input::InjectMouseButton(0, true);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);  // not in touch mode
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The button is let go before the mode changes, so the touch below starts from a fresh press.
  Input::InjectMouseButton(0, false);
  Input::BeginFrame();

  Input::SetMouseAsTouch(true);
  Input::InjectMouseMove({100, 40});
  Input::InjectMouseButton(0, true);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 40}));
  // A move with the button held acts as a finger move, with a delta of 110 - 100 = 10 along x.
  Input::InjectMouseMove({110, 40});
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, 0}));
  Input::InjectMouseButton(1, true);  // other buttons are no finger
  Input::InjectMouseButton(0, false);
  Input::BeginFrame();
  // The right button went down in the same frame as the left went up, and the count stays at one:
  // the finger that is ending.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  Input::InjectMouseMove({0, 0});  // moving with the button up makes no touch
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

// Down and up are edges that last one frame, while GetKey and GetMouseButton give the state that
// remains after the frame's events are applied.
TEST_F(InputTest, KeysAndButtonsGiveDownAndUpForOneFrame) {
  Input::InjectKey(Key::F, true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(Key::F));
  EXPECT_TRUE(Input::GetKey(Key::F));
  EXPECT_TRUE(Input::anyKeyDown());
  Input::InjectKey(Key::F, true);  // a repeat while held is no new press
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyDown(Key::F));
  EXPECT_TRUE(Input::GetKey(Key::F));
  EXPECT_FALSE(Input::anyKeyDown());
  Input::InjectKey(Key::F, false);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp(Key::F));
  EXPECT_FALSE(Input::GetKey(Key::F));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyUp(Key::F));

  // A tap within one frame is still seen as a press.
  Input::InjectKey(Key::Space, true);
  // Keys differ from touches here: the release is not put off to the next frame. Both edges are
  // true in the same frame and the key reads as not held, so code that polls GetKey alone would
  // miss this tap.
  Input::InjectKey(Key::Space, false);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space));

  Input::InjectMouseButton(1, true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  Input::InjectMouseButton(1, false);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
  Input::InjectMouseButton(7, true);  // no such button: ignored
  Input::BeginFrame();
  // Reading an index outside the known buttons, negative ones included, gives false.
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButton(-1));
}

TEST_F(InputTest, AnInjectedAxisHoldsUntilChangedOrReleased) {
  Input::InjectAxis("Horizontal", 0.5f);
  // The value is limited to the range of an axis, so -3 reads as -1 below.
  Input::InjectAxis("Vertical", -3);  // clamped
  // Like keys and touches, an injected axis waits in the queue until the frame begins.
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  Input::BeginFrame();
  // No further event is queued during these five frames, so the values must hold without being
  // sent again.
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);
    Input::BeginFrame();
  }
  Input::InjectKey(Key::A, true);
  Input::BeginFrame();
  // A alone would give -1, and mixing the two would give -0.5; the reading stays at 0.5.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);  // the injected value wins over keys
  // A has been held all along, so releasing the axis shows its -1 in the next frame without a new
  // press.
  Input::ReleaseAxis("Horizontal");
  Input::BeginFrame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);  // back to the keys
  Input::InjectKey(Key::Right, true);
  Input::BeginFrame();
  // A gives -1 and Right gives 1, which add up to 0; neither the first nor the last key pressed
  // wins.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);  // left and right cancel
  Input::InjectAxis("Horizontal", 0);
  Input::BeginFrame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  // Lifting A and releasing the axis take effect in the same frame. Right is then the one key
  // left, which gives 1.
  Input::InjectKey(Key::A, false);
  Input::ReleaseAxis("Horizontal");
  Input::BeginFrame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  // An axis name that is not known reads as 0.
  EXPECT_EQ(Input::GetAxis("Sideways"), 0);
}

TEST_F(InputTest, ResetForgetsEverything) {
  Input::InjectKey(Key::W, true);
  Input::InjectAxis("Horizontal", 1);
  Input::InjectTouch(0, TouchPhase::Began, {1, 1});
  Input::BeginFrame();
  // Queued after BeginFrame, so S exists in the queue alone. The BeginFrame after Reset would
  // apply it if Reset cleared the current state but not the waiting events.
  Input::InjectKey(Key::S, true);  // still queued
  Input::Reset();
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKey(Key::W));
  EXPECT_FALSE(Input::GetKey(Key::S));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0);
  EXPECT_EQ(Input::touchCount(), 0);
}

// The frame applies input at its first stage: a frame hook sees a press in
// exactly one frame.
class PressCounter : public Component {
 public:
  // The counters add a bool per frame, so downs is the number of frames that saw the edge and held
  // the number of frames with the key down.
  int downs = 0, held = 0;
  void OnFrame() override {
    downs += Input::GetKeyDown(Key::E);
    held += Input::GetKey(Key::E);
  }
};

// Steps whole frames instead of calling Input::BeginFrame by hand. E is down for three frames and
// up for two: the first of the three gives the one edge, all three count as held, and the last two
// add nothing.
TEST_F(InputTest, AFrameHookSeesAPressInOneFrame) {
  PressCounter& p = Empty().CreateObject("p").AddComponent<PressCounter>();
  // One frame runs before any key is pressed, so the counter's object is already in the running
  // scene when E goes down.
  Frame::Run(1.0f / 60);
  Input::InjectKey(Key::E, true);
  RunFrames(3);
  Input::InjectKey(Key::E, false);
  RunFrames(2);
  EXPECT_EQ(p.downs, 1);
  EXPECT_EQ(p.held, 3);
}

}  // namespace
}  // namespace engine::testing
