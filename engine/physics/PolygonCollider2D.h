// PolygonCollider2D: a simple polygon given by its corner points (either
// winding). Convex polygons of up to 8 points are used as they are; others
// are split into convex pieces. Self-crossing outlines are refused.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
 public:
  static constexpr size_t kMaxPoints = 64;

  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> value);

  bool LocalShapes(std::vector<ShapePiece>& pieces, std::string& error) const override;
  void Describe(Fields& f) override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace engine
