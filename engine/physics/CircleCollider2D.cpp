/*
 * Supplies the single circle piece that the shared collider code places in the world, and passes a
 * changed radius on through ShapeChanged.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void CircleCollider2D::Describe(Fields& f) {
  f("radius", radius_, Range{1e-3, 1e4});
  Collider2D::Describe(f);
}

// Stored unchecked; the Range in Describe is given for the field only, and LocalShapes does the
// refusing here.
void CircleCollider2D::SetRadius(float value) {
  radius_ = value;
  ShapeChanged();
}

bool CircleCollider2D::LocalShapes(std::vector<ShapePiece>& pieces, std::string& error) const {
  pieces.clear();
  Vec2 o = offset();
  // Tested before the sign, because a NaN radius would pass the `<= 0` test below.
  if (!std::isfinite(radius_) || !std::isfinite(o.x) || !std::isfinite(o.y)) {
    error = "radius and offset must be finite numbers";
    return false;
  }
  if (radius_ <= 0) {
    error = "radius must be positive, got " + std::to_string(radius_);
    return false;
  }
  ShapePiece circle;
  circle.circle = true;
  circle.center = o;
  circle.radius = radius_;
  pieces.push_back(std::move(circle));
  return true;
}

namespace {
const Registration registration("engine", [] {
  TypeRegistry::Register<CircleCollider2D>("CircleCollider2D");
  TypeRegistry::SetBase("CircleCollider2D", "Collider2D");
});
}  // namespace

}  // namespace engine
