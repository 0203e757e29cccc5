/*
 * Turns queued input events into the state that is read during a frame. The Inject methods only
 * build an event and queue it; nothing changes until BeginFrame clears the last frame's edges,
 * runs the events through Apply and records them if asked. Apply updates keys, buttons, pad and
 * mouse itself and hands touches to the Touch methods, which the mouse also drives in touch mode.
 * GetAxis reads the walk actions through Bindings unless a value is injected.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Bindings.h"

namespace engine {

float Input::GetAxis(const std::string& name) {
  if (name == "Horizontal") {
    // An injected 0 still overrides the bindings; ReleaseAxis, whose NaN empties the optional, or
    // Reset gives control back to them.
    if (injectedHorizontal_) return *injectedHorizontal_;
    return Bindings::Axis(Bindings::kWalkLeft, Bindings::kWalkRight);
  }
  if (name == "Vertical") {
    if (injectedVertical_) return *injectedVertical_;
    return Bindings::Axis(Bindings::kWalkDown, Bindings::kWalkUp);
  }
  return 0;
}

bool Input::anyKeyDown() {
  return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& b) { return b.down; }) ||
         std::any_of(buttons_.begin(), buttons_.end(), [](const ButtonState& b) { return b.down; });
}

void Input::InjectKey(Key k, bool down) {
  InputEvent e;
  e.type = InputEvent::Type::Key;
  e.key = k;
  e.down = down;
  Queue(e);
}

void Input::InjectAxis(const std::string& axis, float value) {
  InputEvent e;
  e.type = InputEvent::Type::Axis;
  e.axis = axis;
  e.value = Clamp(value, -1, 1);
  Queue(e);
}

void Input::ReleaseAxis(const std::string& axis) {
  InputEvent e;
  e.type = InputEvent::Type::Axis;
  e.axis = axis;
  e.value = std::nanf("");
  Queue(e);
}

void Input::InjectMouseMove(Vec2 position) {
  InputEvent e;
  e.type = InputEvent::Type::MouseMove;
  e.position = position;
  Queue(e);
}

void Input::InjectMouseButton(int button, bool down) {
  InputEvent e;
  e.type = InputEvent::Type::MouseButton;
  e.id = button;
  e.down = down;
  // Apply does not read this position for a button: a touch made from the mouse uses mouse_ as it
  // stands when the event is applied, so a move queued before the click counts.
  e.position = mouse_;
  Queue(e);
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vec2 position) {
  InputEvent e;
  e.id = fingerId;
  e.position = position;
  switch (phase) {
    case TouchPhase::Began:
      e.type = InputEvent::Type::TouchDown;
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      e.type = InputEvent::Type::TouchMove;
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      e.type = InputEvent::Type::TouchUp;
      break;
  }
  Queue(e);
}

void Input::InjectGamepadConnection(bool connected, bool active) {
  InputEvent e;
  e.type = InputEvent::Type::Gamepad;
  e.down = connected;
  e.active = active;
  Queue(e);
}

void Input::BeginFrame() {
  // Has to be copied before any event applies, or Bindings could not see an axis cross its press
  // threshold.
  padBefore_ = pad_;
  padLostFrame_ = false;
  for (auto& k : keys_) k.down = k.up = false;
  for (auto& b : buttons_) b.down = b.up = false;
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touches_) {
    // A touch that began last frame must leave Began here, or its deferred lift would be deferred
    // again below.
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // The swap leaves deferred_ free for lifts that Apply puts off during this loop. Lifts held over
  // from the last frame go ahead of newer events.
  std::vector<InputEvent> events;
  events.swap(deferred_);
  events.insert(events.end(), queue_.begin(), queue_.end());
  queue_.clear();
  for (auto& e : events) {
    Apply(e);
    if (recording_) record_.push_back({Time::frameCount(), e});
  }
}

void Input::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::Key: {
      ButtonState& k = keys_[Index(e.key)];
      // A repeated down while held gives no new edge. A tap whose down and up arrive in one frame
      // leaves held false but both down and up true, so it is not missed.
      if (e.down && !k.held) k.down = true;
      if (!e.down && k.held) k.up = true;
      k.held = e.down;
      break;
    }
    case InputEvent::Type::Axis: {
      std::optional<float> v;
      if (!std::isnan(e.value)) v = e.value;
      if (e.axis == "Horizontal") injectedHorizontal_ = v;
      else if (e.axis == "Vertical") injectedVertical_ = v;
      break;
    }
    case InputEvent::Type::MouseMove:
      mouse_ = e.position;
      if (mouseAsTouch_ && buttons_[0].held) TouchMove(0, e.position);
      break;
    case InputEvent::Type::MouseButton: {
      if (!ValidButton(e.id)) break;
      ButtonState& b = buttons_[static_cast<size_t>(e.id)];
      if (e.down && !b.held) b.down = true;
      if (!e.down && b.held) b.up = true;
      bool was = b.held;
      b.held = e.down;
      if (mouseAsTouch_ && e.id == 0 && was != e.down) {
        if (e.down) TouchDown(0, mouse_);
        else TouchUp(0, mouse_);
      }
      break;
    }
    case InputEvent::Type::TouchDown:
      TouchDown(e.id, e.position);
      break;
    case InputEvent::Type::TouchMove:
      TouchMove(e.id, e.position);
      break;
    case InputEvent::Type::TouchUp:
      TouchUp(e.id, e.position);
      break;
    case InputEvent::Type::GamepadAxis:
      if (ValidAxis(e.id)) pad_[static_cast<size_t>(e.id)] = e.value;
      break;
    case InputEvent::Type::Gamepad:
      if (e.down) {
        ++padCount_;
      } else {
        padCount_ = padCount_ > 0 ? padCount_ - 1 : 0;
        if (e.active) padLostFrame_ = true;
      }
      break;
  }
}

void Input::TouchDown(int id, Vec2 p) {
  for (auto& t : touches_)
    if (t.fingerId == id) return;  // already down
  touches_.push_back({id, p, {}, TouchPhase::Began});
}

void Input::TouchMove(int id, Vec2 p) {
  for (auto& t : touches_)
    if (t.fingerId == id) {
      // Adds up over the frame's moves: x going from 10 to 14 to 20 gives a delta of 10. A touch
      // that began this frame stays in Began, so its start is still seen.
      t.deltaPosition += p - t.position;
      t.position = p;
      if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    }
}

void Input::TouchUp(int id, Vec2 p) {
  for (auto& t : touches_)
    if (t.fingerId == id) {
      if (t.phase == TouchPhase::Began) {
        // Went down and up within one frame: keep the began phase now, end next frame.
        InputEvent e;
        e.type = InputEvent::Type::TouchUp;
        e.id = id;
        e.position = p;
        deferred_.push_back(e);
        return;
      }
      t.deltaPosition += p - t.position;
      t.position = p;
      t.phase = TouchPhase::Ended;
    }
}

// Touch mode and recording keep their state. Actions stay defined; only their current bindings are
// put back.
void Input::Reset() {
  keys_ = {};
  buttons_ = {};
  mouse_ = {};
  touches_.clear();
  queue_.clear();
  deferred_.clear();
  injectedHorizontal_.reset();
  injectedVertical_.reset();
  pad_ = padBefore_ = {};
  padCount_ = 0;
  padLostFrame_ = false;
  Bindings::ResetToDefaults();
}

std::vector<Input::Recorded> Input::StopRecording() {
  recording_ = false;
  return std::move(record_);
}

}  // namespace engine
