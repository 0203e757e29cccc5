// CircleCollider2D: a circle of `radius` around the offset (scaled by the
// larger of the object's x and y scale).
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value);

  bool LocalShapes(std::vector<ShapePiece>& pieces, std::string& error) const override;
  void Describe(Fields& f) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
