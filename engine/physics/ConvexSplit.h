// Splits a simple polygon into convex pieces of at most `maxPoints` corners
// (ear clipping, then merging neighbours while they stay convex).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Signed area (positive for counter-clockwise).
float PolygonArea(const std::vector<Vec2>& points);
bool IsConvex(const std::vector<Vec2>& ccwPoints);
// Returns false with `error` set for fewer than 3 points, non-finite
// coordinates, a crossing outline or a degenerate (zero-area) polygon.
bool SplitConvex(const std::vector<Vec2>& points, size_t maxPoints, std::vector<std::vector<Vec2>>& pieces,
                 std::string& error);

}  // namespace engine
