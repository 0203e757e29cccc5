// A collider's shape pieces placed on its body (internal to engine/physics):
// moved into the body's frame and checked, so Box2D never sees a piece that
// makes it abort.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"

namespace engine {

// How far a shape may reach from its body, in world units: Box2D's mass,
// inertia and broad-phase sums overflow (and it aborts) on shapes far beyond.
inline constexpr float kMaxShapeReach = 1e4f;

// The collider's pose on its body: position and angle (radians) in the body's frame, and scale.
struct PoseOnBody {
  Vec2 position;
  float angle = 0;
  Vec2 scale{1, 1};
};

// Moves local pieces onto the body (polygons counter-clockwise); false with
// `why` set at the first piece Box2D could not take.
bool PlaceOnBody(std::vector<ShapePiece>& pieces, const PoseOnBody& pose, std::string& why);

}  // namespace engine
