// SDL device events reach Input as the game reads them.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/EngineSetup.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

namespace engine {
namespace {

// Hand-built SDL events go straight to SdlInput::Translate, so the tests need no window, device or
// event queue. Input's state is shared by the whole process, hence the reset on both sides of each
// test. A test sends its events, calls Input::BeginFrame to turn them into one frame's state, and
// only then looks at Input.
struct SdlInputTest : ::testing::Test {
  void SetUp() override {
    SetUpEngine();
    Input::Reset();
    SdlInput::CloseControllers();
  }
  void TearDown() override { Input::Reset(); }

  // The lambda plays the window's part, turning SDL's 0..1 finger coordinates into pixels of a
  // 1280 by 720 screen: a finger at (0.5, 0.25) lands on (640, 180).
  static void Send(const SDL_Event& e) {
    SdlInput::Translate(e, [](float x, float y) { return Vec2{x * 1280, y * 720}; });
  }
  // Within the tests this helper hides the enum engine::Key for plain lookup. Key::F still works,
  // since a name before :: skips functions, but declaring a variable of the enum type needs
  // engine::Key, as in Case below.
  static void Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    Send(e);
  }
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Send(e);
  }
  static void PadAxis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    Send(e);
  }
};

TEST_F(SdlInputTest, KeysDriveKeyStatesAndAxes) {
  struct Case {
    SDL_Scancode code;
    engine::Key key;
  } cases[] = {{SDL_SCANCODE_F, Key::F},      {SDL_SCANCODE_R, Key::R},       {SDL_SCANCODE_SPACE, Key::Space},
               {SDL_SCANCODE_0, Key::Digit0}, {SDL_SCANCODE_7, Key::Digit7},  {SDL_SCANCODE_ESCAPE, Key::Escape},
               {SDL_SCANCODE_F11, Key::F11},  {SDL_SCANCODE_LEFT, Key::Left}, {SDL_SCANCODE_KP_ENTER, Key::Enter}};
  for (auto& c : cases) EXPECT_EQ(SdlInput::KeyOf(c.code), c.key) << SDL_GetScancodeName(c.code);
  // A scancode without a counterpart in Key gives nullopt rather than some default key.
  EXPECT_EQ(SdlInput::KeyOf(SDL_SCANCODE_CAPSLOCK), std::nullopt);

  Key(SDL_SCANCODE_D, true);
  Key(SDL_SCANCODE_UP, true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(Key::D));
  // The axis is at its full value in the first frame of the press; there is no ramp to wait for.
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
  EXPECT_EQ(Input::GetAxis("Vertical"), 1);
  Key(SDL_SCANCODE_D, true, true);  // auto-repeat is not a new press
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyDown(Key::D));
  EXPECT_TRUE(Input::GetKey(Key::D));
  Key(SDL_SCANCODE_D, false);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp(Key::D));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

TEST_F(SdlInputTest, MouseButtonsAndFingersInScreenPixels) {
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 300;
  press.button.y = 200;
  Send(press);
  SDL_Event synthetic = press;  // the copy SDL makes of a finger touch
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  // The copy uses the other button, so if it got through it would show up as button 1 instead of
  // hiding behind the real left press.
  synthetic.button.button = SDL_BUTTON_RIGHT;
  Send(synthetic);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(1)) << "mouse events made from touches are not a second pointer";
  EXPECT_EQ(Input::mousePosition(), (Vec2{300, 200}));

  // Two fingers with SDL's large ids become touches 0 and 1; a lifted finger frees its id.
  Finger(SDL_FINGERDOWN, 90001, 0.5f, 0.5f);
  Finger(SDL_FINGERDOWN, 90002, 0.25f, 0.5f);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{640, 360}));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Finger(SDL_FINGERMOTION, 90002, 0.5f, 0.25f);
  Finger(SDL_FINGERUP, 90001, 0.5f, 0.5f);
  Input::BeginFrame();
  // A lifted finger stays in the list for one frame with phase Ended, so the game can see the
  // release.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).position, (Vec2{640, 180}));
  // The ended touch is gone by the next frame: 90002 moves down to index 0 and the new finger
  // comes after it at index 1. An index is therefore not a fingerId.
  Finger(SDL_FINGERDOWN, 90003, 0.1f, 0.1f);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the freed id is taken again";
  Finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f);  // never went down: ignored
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(SdlInputTest, GamepadSticksTriggerAndInteractButton) {
  PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  // SDL's stick y grows downwards while the engine's grows upwards, so -32767 must read as +1 and,
  // for the right stick, 32767 as -1.
  PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up
  PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 3000);   // resting drift inside the dead zone
  PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);  // pulled down
  PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  Send(button);
  Input::BeginFrame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
  EXPECT_EQ(Input::gamepadRightStick().x, 0);
  EXPECT_FLOAT_EQ(Input::gamepadRightStick().y, -1);
  EXPECT_FLOAT_EQ(Input::gamepadRightTrigger(), 1);
  EXPECT_TRUE(Input::GetKeyDown(Key::F)) << "the face button interacts";
  // The range outside the dead zone is stretched back to 0..1, so output starts from 0 at the
  // zone's edge instead of jumping. Half deflection, about 0.5, becomes (0.5 - zone) / (1 - zone).
  EXPECT_NEAR(SdlInput::StickValue(16384, false), (0.5f - SdlInput::kStickDeadZone) / (1 - SdlInput::kStickDeadZone),
              1e-3);
}

}  // namespace
}  // namespace engine
