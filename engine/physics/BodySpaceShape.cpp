/*
 * Moves a collider's local pieces into its body's frame and tests each against the limits Box2D
 * needs. PlaceOnBody scales, turns and then shifts a piece, puts polygons in counter-clockwise
 * order and hands the result to the circle or polygon test. The tests come after the placing
 * because scale can make a sound shape too small, too large or flat.
 */
#include "engine/physics/BodySpaceShape.h"

#include <box2d/b2_settings.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Box2DMath.h"

namespace engine {

namespace {

constexpr float kMinEdge = 0.005f;  // Box2D welds closer points (0.5 linear slop) and then may abort
constexpr float kMinArea = 1e-5f;
constexpr float kMinRadius = 0.001f;

// Twice the signed area (positive when counter-clockwise).
float DoubleArea(const std::vector<Vec2>& points) {
  float area = 0;
  for (size_t i = 0, n = points.size(); i < n; ++i) {
    Vec2 u = points[i], v = points[(i + 1) % n];
    area += u.x * v.y - v.x * u.y;
  }
  return area;
}

std::string TooFar() {
  return "the shape reaches farther than " + std::to_string(static_cast<int>(kMaxShapeReach)) + " units from its body";
}

bool UsableCircle(const ShapePiece& piece, std::string& why) {
  if (!Finite(piece.center) || !std::isfinite(piece.radius) || piece.radius < kMinRadius) {
    why = "the circle is too small or not finite (radius " + std::to_string(piece.radius) + ")";
    return false;
  }
  // Measured along the axes to the circle's far side: a centre at (9999.5, 0) with radius 1
  // reaches 10000.5 and is refused.
  if (std::max(std::fabs(piece.center.x), std::fabs(piece.center.y)) + piece.radius > kMaxShapeReach) {
    why = TooFar();
    return false;
  }
  return true;
}

bool UsablePolygon(const ShapePiece& piece, std::string& why) {
  size_t n = piece.points.size();
  if (n < 3 || n > b2_maxPolygonVertices) {
    why = "a convex piece has " + std::to_string(n) + " points (3 to 8 allowed)";
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!Finite(piece.points[i])) {
      why = "a point is not a finite number";
      return false;
    }
    if (std::max(std::fabs(piece.points[i].x), std::fabs(piece.points[i].y)) > kMaxShapeReach) {
      why = TooFar();
      return false;
    }
    // Compares every pair, not just neighbours, because Box2D welds any two points that are this
    // close.
    for (size_t j = i + 1; j < n; ++j)
      if (Vec2::Distance(piece.points[i], piece.points[j]) < kMinEdge) {
        why = "the shape is too small (points closer than " + std::to_string(kMinEdge) + ")";
        return false;
      }
  }
  // Catches points that are well apart but in a line: (0, 0), (1, 0) and (2, 0) sum to zero.
  if (std::fabs(DoubleArea(piece.points)) * 0.5f < kMinArea) {
    why = "the shape encloses (almost) no area";
    return false;
  }
  return true;
}

}  // namespace

// Works in place and stops at the first bad piece, so after a false return `pieces` is partly
// moved and not fit for use.
bool PlaceOnBody(std::vector<ShapePiece>& pieces, const PoseOnBody& pose, std::string& why) {
  auto toBody = [&](Vec2 p) { return pose.position + Rotate({p.x * pose.scale.x, p.y * pose.scale.y}, pose.angle); };
  // A circle cannot become an ellipse, so the larger scale counts, whatever its sign: scale (2,
  // -3) triples the radius.
  float radiusScale = std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
  for (ShapePiece& piece : pieces) {
    if (piece.circle) {
      piece.center = toBody(piece.center);
      piece.radius *= radiusScale;
      if (!UsableCircle(piece, why)) return false;
    } else {
      for (Vec2& p : piece.points) p = toBody(p);
      // A negative scale on one axis mirrors the polygon and turns its order round.
      if (DoubleArea(piece.points) < 0) std::reverse(piece.points.begin(), piece.points.end());
      if (!UsablePolygon(piece, why)) return false;
    }
  }
  return true;
}

}  // namespace engine
