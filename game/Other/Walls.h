// Walls: the objects tagged "Wall" (the tile walls and any wall piece a scene
// places). A sight line or a shot's path ends at the first one it meets.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace game {

inline bool IsWall(const engine::Collider2D& collider) { return collider.gameObject().CompareTag("Wall"); }

// For Physics2D::RaycastUntil: nothing behind a wall is looked for.
inline const engine::RayStop kStopAtWalls = IsWall;

}  // namespace game
