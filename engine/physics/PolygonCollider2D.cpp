/*
 * Turns a list of corner points, given as a described field or through SetPoints, into convex
 * pieces shifted by the collider's offset. SetPoints only stores and announces the change; the
 * checks and the split happen when LocalShapes is asked for its pieces.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <cmath>

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/ConvexSplit.h"

namespace engine {

void PolygonCollider2D::Describe(Fields& f) {
  f("points", points_, Range{-1e4, 1e4}, Field::NonEmpty);
  Collider2D::Describe(f);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> value) {
  points_ = std::move(value);
  ShapeChanged();
}

// On failure the list of pieces is left empty and the error says why, since pieces are added only
// after the whole split has succeeded.
bool PolygonCollider2D::LocalShapes(std::vector<ShapePiece>& pieces, std::string& error) const {
  pieces.clear();
  Vec2 o = offset();
  if (!std::isfinite(o.x) || !std::isfinite(o.y)) {
    error = "offset must be finite numbers";
    return false;
  }
  if (points_.size() > kMaxPoints) {
    error =
        "a polygon may have at most " + std::to_string(kMaxPoints) + " points, got " + std::to_string(points_.size());
    return false;
  }
  std::vector<std::vector<Vec2>> convex;
  // Box2D polygons hold at most 8 vertices by default, hence the limit per piece.
  if (!SplitConvex(points_, 8, convex, error)) return false;
  for (auto& c : convex) {
    ShapePiece piece;
    for (Vec2 p : c) piece.points.push_back(p + o);
    pieces.push_back(std::move(piece));
  }
  return true;
}

namespace {
const Registration registration("engine", [] {
  TypeRegistry::Register<PolygonCollider2D>("PolygonCollider2D");
  TypeRegistry::SetBase("PolygonCollider2D", "Collider2D");
});
}  // namespace

}  // namespace engine
