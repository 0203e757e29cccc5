// ScreenMapping: how world points and scene objects map to screen pixels.
// The render and UI modules install these; scenarios and aiming use them.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct ScreenMapping {
  // World point → screen pixel (the main camera); identity until a camera exists.
  static inline std::function<Vec2(Vec2)> worldToScreen = [](Vec2 p) { return p; };
  static inline std::function<Vec2(Vec2)> screenToWorld = [](Vec2 p) { return p; };
  // Screen pixel of an object: a UI element's centre, else its world position.
  static inline std::function<std::optional<Vec2>(const GameObject&)> objectToScreen;
};

}  // namespace engine
