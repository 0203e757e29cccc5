// SdlInput: turns SDL's device events into engine input events queued on
// Input — the one place that knows SDL's key, mouse, finger and game
// controller codes. The window's event pump (engine/render) hands every
// event here; tests feed synthetic SDL events the same way.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

union SDL_Event;

namespace engine {

class SdlInput {
 public:
  // Finger positions arrive as fractions of the window; this maps them to logical screen pixels.
  using FingerMapping = std::function<Vec2(float x, float y)>;

  // Queues what the event means for Input; returns false for events that are
  // not input. A pad connected or gone is queued as a Gamepad event; a gone
  // one is "active" when its buttons or sticks were the last to move.
  static bool Translate(const SDL_Event& event, const FingerMapping& fingerToScreen);
  static std::optional<Key> KeyOf(int sdlScancode);
  // Stick values below this deflection read as 0 (resting sticks drift a little).
  static constexpr float kStickDeadZone = 0.15f;
  static float StickValue(int raw, bool invert);
  // Closes the game controllers opened on connection.
  static void CloseControllers();
};

}  // namespace engine
