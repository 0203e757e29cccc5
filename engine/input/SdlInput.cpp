/*
 * Turns SDL events into engine events on the Input queue, translating device codes and ranges into
 * the engine's own on the way. Translate picks a branch by event type, and small helpers do the
 * conversion to keys, button indices, finger ids and stick values. Three function-local statics
 * hold what must outlive a single event: the finger ids in use, the open controllers and the pad
 * last used. Connection, press and touch-down events fill them; removal, touch-up and
 * CloseControllers empty them.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#include "engine/input/Input.h"

namespace engine {

namespace {
// SDL finger ids are large and device-specific; the game sees small ids,
// the lowest free one for each new finger.
std::map<SDL_FingerID, int>& fingers() {
  static std::map<SDL_FingerID, int> f;
  return f;
}
// Only a finger-down passes allocate, so a motion or lift of an unknown finger gets -1 and takes
// no id. With ids 0 and 1 held, lifting 0 frees it and the next new finger becomes 0 while the
// other stays 1.
int FingerSlot(SDL_FingerID finger, bool allocate) {
  auto& f = fingers();
  auto it = f.find(finger);
  if (it != f.end()) return it->second;
  if (!allocate) return -1;
  int id = 0;
  auto taken = [&f](int candidate) {
    for (auto& entry : f)
      if (entry.second == candidate) return true;
    return false;
  };
  while (taken(id)) ++id;
  f[finger] = id;
  return id;
}

// Holds the open handle of each pad, keyed by joystick instance id. An entry is closed before it
// is erased, on removal or in CloseControllers.
std::map<SDL_JoystickID, SDL_GameController*>& controllers() {
  static std::map<SDL_JoystickID, SDL_GameController*> c;
  return c;
}

// The pad whose buttons or sticks moved last: the one the player holds.
std::optional<SDL_JoystickID>& activePad() {
  static std::optional<SDL_JoystickID> pad;
  return pad;
}

void QueueKey(Key key, bool down) {
  InputEvent e;
  e.type = InputEvent::Type::Key;
  e.key = key;
  e.down = down;
  Input::Queue(e);
}

void QueueAxis(int axis, float value) {
  InputEvent e;
  e.type = InputEvent::Type::GamepadAxis;
  e.id = axis;
  e.value = value;
  Input::Queue(e);
}

// The pad's buttons the menus use besides A.
std::optional<Key> PadButtonKey(Uint8 button) {
  // A is absent because Translate queues two keys for it, and this can return only one.
  switch (button) {
    case SDL_CONTROLLER_BUTTON_B:
      return Key::GamepadB;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::GamepadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::GamepadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::GamepadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::GamepadRight;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return Key::GamepadRightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return Key::GamepadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_X:
      return Key::GamepadX;
    case SDL_CONTROLLER_BUTTON_Y:
      return Key::GamepadY;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::GamepadStart;
    case SDL_CONTROLLER_BUTTON_BACK:
      return Key::GamepadBack;
    default:
      return std::nullopt;
  }
}

int MouseButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}
}  // namespace

// Letters, digits 1 to 9 and F1 to F12 are mapped by offset, so those runs in Key must stay
// unbroken and in SDL's order. SDL places 0 after 9 while Key has Digit0 before Digit1, which is
// why 0 has its own case.
std::optional<Key> SdlInput::KeyOf(int code) {
  auto sc = static_cast<SDL_Scancode>(code);
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0:
      return Key::Digit0;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightCtrl;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    default:
      return std::nullopt;
  }
}

float SdlInput::StickValue(int raw, bool invert) {
  // A raw value of -32768 divides to slightly below -1, so the clamp keeps the range symmetric.
  float v = Clamp(static_cast<float>(raw) / 32767.0f, -1, 1);
  if (invert) v = -v;
  // The dead zone is tested on the magnitude and the sign is put back at the end, so both
  // directions behave alike. A deflection of 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, and one of
  // exactly 0.15 gives 0, so there is no jump at the edge.
  float magnitude = std::fabs(v);
  if (magnitude < kStickDeadZone) return 0;
  // Rescaled so the stick still reaches the full range past the dead zone.
  float scaled = (magnitude - kStickDeadZone) / (1 - kStickDeadZone);
  return v < 0 ? -scaled : scaled;
}

// The result says whether the event was of an input type, not whether anything was queued: key
// repeats, unmapped keys and unknown fingers still return true.
bool SdlInput::Translate(const SDL_Event& e, const FingerMapping& fingerToScreen) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key queues one down event, however long SDL keeps repeating it.
      if (e.key.repeat) return true;
      if (auto key = KeyOf(e.key.keysym.scancode)) QueueKey(*key, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // a finger, reported as one
      InputEvent m;
      m.type = InputEvent::Type::MouseMove;
      m.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      Input::Queue(m);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive through the finger events below, so the mouse press SDL synthesizes from
      // one would count it twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      int index = MouseButtonIndex(e.button.button);
      if (index < 0) return true;
      InputEvent move;  // the press happens where the button is, even without a motion before it
      move.type = InputEvent::Type::MouseMove;
      move.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      Input::Queue(move);
      InputEvent b;
      b.type = InputEvent::Type::MouseButton;
      b.id = index;
      b.down = e.type == SDL_MOUSEBUTTONDOWN;
      b.position = move.position;
      Input::Queue(b);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int id = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return true;  // motion of a finger whose down we never saw
      InputEvent t;
      t.type = e.type == SDL_FINGERDOWN
                   ? InputEvent::Type::TouchDown
                   : (e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp : InputEvent::Type::TouchMove);
      t.id = id;
      // Without a mapping, the position stays in SDL's window fractions, 0 to 1, rather than
      // pixels.
      t.position = fingerToScreen ? fingerToScreen(e.tfinger.x, e.tfinger.y) : Vec2{e.tfinger.x, e.tfinger.y};
      Input::Queue(t);
      // The id is released only after the TouchUp carrying it has been queued.
      if (e.type == SDL_FINGERUP) fingers().erase(e.tfinger.fingerId);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (!c) return true;
      // On an added event, which is a device index, but later events name the pad by instance id,
      // so the map needs the latter.
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      if (controllers().count(id)) {  // already open: SDL reports pads present at start twice
        // SDL counts opens of the same controller, so this gives back only the extra one and the
        // stored handle stays valid.
        SDL_GameControllerClose(c);
        return true;
      }
      controllers()[id] = c;
      Input::InjectGamepadConnection(true, false);
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = controllers().find(e.cdevice.which);
      if (it != controllers().end()) {
        SDL_GameControllerClose(it->second);
        controllers().erase(it);
        // Worked out before the reset, since the connection event has to say whether the lost pad
        // was the one in use.
        bool wasActive = activePad() == e.cdevice.which;
        if (wasActive) activePad().reset();
        Input::InjectGamepadConnection(false, wasActive);
      }
      // A pulled-out pad must not leave the player walking.
      for (int axis = 0; axis < Input::kPadAxes; ++axis) QueueAxis(axis, 0);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      int axis = e.caxis.axis;
      // The threshold is 32767 * 0.15, about 4915, so the drift of a resting pad does not take
      // over from the one being held. Triggers count as well.
      if (std::abs(e.caxis.value) > 32767 * kStickDeadZone) activePad() = e.caxis.which;
      if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT || axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
        // Triggers rest at 0 and move one way only, so they skip the dead zone and the inversion.
        QueueAxis(axis, Clamp01(static_cast<float>(e.caxis.value) / 32767.0f));
      } else if (axis <= SDL_CONTROLLER_AXIS_RIGHTY) {
        // SDL's y points down; the game's up is positive.
        bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
        QueueAxis(axis, StickValue(e.caxis.value, vertical));
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Only a press claims the pad; letting go of a button on another one does not switch to it.
      if (e.type == SDL_CONTROLLERBUTTONDOWN) activePad() = e.cbutton.which;
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
        QueueKey(Key::F, e.type == SDL_CONTROLLERBUTTONDOWN);
        QueueKey(Key::GamepadA, e.type == SDL_CONTROLLERBUTTONDOWN);
      } else if (auto key = PadButtonKey(e.cbutton.button)) {
        QueueKey(*key, e.type == SDL_CONTROLLERBUTTONDOWN);
      }
      return true;
    default:
      return false;
  }
}

// Handles are closed before the map that holds them is cleared. Finger ids are forgotten too, so a
// finger still down is ignored until it touches again.
void SdlInput::CloseControllers() {
  for (auto& [id, c] : controllers()) SDL_GameControllerClose(c);
  controllers().clear();
  activePad().reset();
  fingers().clear();
}

}  // namespace engine
