/*
 * Supplies the one four-cornered piece that the shared collider code places in the world, and
 * tells the physics world when the size changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void BoxCollider2D::Describe(Fields& f) {
  f("size", size_, Range{1e-3, 1e4});
  Collider2D::Describe(f);
}

// Takes any value; LocalShapes refuses a bad one when the shape is next asked for.
void BoxCollider2D::SetSize(Vec2 value) {
  size_ = value;
  ShapeChanged();
}

bool BoxCollider2D::LocalShapes(std::vector<ShapePiece>& pieces, std::string& error) const {
  pieces.clear();
  Vec2 o = offset();
  if (!std::isfinite(size_.x) || !std::isfinite(size_.y) || !std::isfinite(o.x) || !std::isfinite(o.y)) {
    error = "size and offset must be finite numbers";
    return false;
  }
  if (size_.x <= 0 || size_.y <= 0) {
    error = "size must be positive, got [" + std::to_string(size_.x) + ", " + std::to_string(size_.y) + "]";
    return false;
  }
  // Size [2, 1] at offset [1, 0] gives corners from (0, -0.5) to (2, 0.5), counter-clockwise from
  // the lower left.
  Vec2 h = size_ * 0.5f;
  ShapePiece box;
  box.points = {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y}, o + Vec2{-h.x, h.y}};
  pieces.push_back(std::move(box));
  return true;
}

namespace {
const Registration registration("engine", [] {
  TypeRegistry::Register<BoxCollider2D>("BoxCollider2D");
  TypeRegistry::SetBase("BoxCollider2D", "Collider2D");
});
}  // namespace

}  // namespace engine
