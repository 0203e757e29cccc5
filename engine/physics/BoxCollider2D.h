// BoxCollider2D: a rectangle of `size` centred on the offset, turned with its object.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 value);

  bool LocalShapes(std::vector<ShapePiece>& pieces, std::string& error) const override;
  void Describe(Fields& f) override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
