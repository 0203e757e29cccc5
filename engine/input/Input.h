// Input: the state the game reads each frame — axes, keys, mouse, touches.
// Devices (the window's event pump, gamepads) and injection (tests,
// scenarios, recorded sessions) feed the same event queue; BeginFrame
// applies the queued events at stage 1 of the frame, so a touch that went
// down this frame is in its began phase. Screen positions are pixels of
// the game's logical screen, origin top-left, y down.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
  enum class Type { Key, MouseMove, MouseButton, TouchDown, TouchMove, TouchUp, Axis, GamepadAxis, Gamepad };
  Type type = Type::Key;
  Key key = Key::None;
  bool down = false;
  int id = 0;  // mouse button, finger id, gamepad axis
  // For Gamepad: down is a pad connected, !down one gone; active: it was the pad in use.
  bool active = false;
  Vec2 position;     // mouse / touch position
  std::string axis;  // for Axis: "Horizontal", "Vertical"
  float value = 0;   // axis value; NaN releases an injected axis
};

struct ButtonState {
  bool held = false, down = false, up = false;
};

class Input {
 public:
  // Axes "Horizontal" and "Vertical" in −1..1: the bindings of the walk
  // actions (Bindings: WASD, arrows, the pad's left stick by default; a key
  // wins over a stick), or an injected value, which holds until changed.
  static float GetAxis(const std::string& name);
  static float GetAxisRaw(const std::string& name) { return GetAxis(name); }

  static bool GetKey(Key k) { return keys_[Index(k)].held; }
  static bool GetKeyDown(Key k) { return keys_[Index(k)].down; }
  static bool GetKeyUp(Key k) { return keys_[Index(k)].up; }
  static bool anyKeyDown();

  static Vec2 mousePosition() { return mouse_; }
  static bool GetMouseButton(int b) { return ValidButton(b) && buttons_[b].held; }
  static bool GetMouseButtonDown(int b) { return ValidButton(b) && buttons_[b].down; }
  static bool GetMouseButtonUp(int b) { return ValidButton(b) && buttons_[b].up; }

  static int touchCount() { return static_cast<int>(touches_.size()); }
  static const Touch& GetTouch(int i) { return touches_.at(static_cast<size_t>(i)); }
  static const std::vector<Touch>& touches() { return touches_; }
  // In touch mode the left mouse button acts as finger 0.
  static void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }
  static bool mouseAsTouch() { return mouseAsTouch_; }

  // Gamepad axes as the device layer reports them: 0 1 the left stick (x,
  // y up), 2 3 the right one, 4 5 the left and right triggers (0..1).
  static constexpr int kPadAxes = 6;
  static float gamepadAxis(int axis) { return ValidAxis(axis) ? pad_[static_cast<size_t>(axis)] : 0; }
  // The axis' value when this frame began, before its events applied.
  static float gamepadAxisBefore(int axis) { return ValidAxis(axis) ? padBefore_[static_cast<size_t>(axis)] : 0; }
  static Vec2 gamepadLeftStick() { return {pad_[0], pad_[1]}; }
  static Vec2 gamepadRightStick() { return {pad_[2], pad_[3]}; }
  static float gamepadRightTrigger() { return pad_[5]; }
  // Pads connected now, and whether the one in use went away this frame.
  static int gamepadCount() { return padCount_; }
  static bool activeGamepadLostThisFrame() { return padLostFrame_; }
  static void InjectGamepadConnection(bool connected, bool active);

  // Feeding input. Queued events are applied by the next BeginFrame.
  static void Queue(const InputEvent& e) { queue_.push_back(e); }
  static void InjectKey(Key k, bool down);
  static void InjectAxis(const std::string& axis, float value);
  static void ReleaseAxis(const std::string& axis);
  static void InjectMouseMove(Vec2 position);
  static void InjectMouseButton(int button, bool down);
  static void InjectTouch(int fingerId, TouchPhase phase, Vec2 position);

  // Stage 1 of the frame.
  static void BeginFrame();
  // Back to no input at all, and the bindings to their defaults.
  static void Reset();

  // Recording: every event applied, tagged with the frame it was applied in.
  struct Recorded {
    uint64_t frame;
    InputEvent event;
  };
  static void StartRecording() {
    recording_ = true;
    record_.clear();
  }
  static std::vector<Recorded> StopRecording();

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  static bool ValidButton(int b) { return b >= 0 && b < 3; }
  static bool ValidAxis(int a) { return a >= 0 && a < kPadAxes; }
  static void Apply(const InputEvent& e);
  static void TouchDown(int id, Vec2 p);
  static void TouchMove(int id, Vec2 p);
  static void TouchUp(int id, Vec2 p);

  static inline std::array<ButtonState, static_cast<size_t>(Key::Count)> keys_{};
  static inline std::array<ButtonState, 3> buttons_{};
  static inline Vec2 mouse_{};
  static inline std::vector<Touch> touches_;
  static inline std::vector<InputEvent> queue_;
  static inline std::vector<InputEvent> deferred_;  // a finger lifted in the frame it went down
  static inline std::optional<float> injectedHorizontal_, injectedVertical_;
  static inline std::array<float, kPadAxes> pad_{}, padBefore_{};
  static inline int padCount_ = 0;
  static inline bool padLostFrame_ = false;
  static inline bool mouseAsTouch_ = false;
  static inline bool recording_ = false;
  static inline std::vector<Recorded> record_;
};

}  // namespace engine
