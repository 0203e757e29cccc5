// Collider2D: the base of every 2D collider. A collider belongs to the
// nearest enabled Rigidbody2D on its object or an ancestor (with its pose
// relative to that body); without one it is a static collider of its own.
// Shapes are checked when the collider is enabled or rebuilt: a broken shape
// (zero or negative size, NaN, a bad polygon) is reported naming the object
// and component, and the collider then takes part in nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody2D;
class PhysicsWorld;
struct ColliderRecord;

// One convex piece of a collider: a circle or a convex polygon
// (counter-clockwise, at most 8 points).
struct ShapePiece {
  bool circle = false;
  Vec2 center;
  float radius = 0;
  std::vector<Vec2> points;
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool value);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 value);
  float friction() const { return friction_; }
  float bounciness() const { return bounciness_; }

  // The body this collider moves with; nullptr for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // The point of this collider nearest to `point` (the point itself when it
  // lies inside), from the collider's current transform.
  Vec2 ClosestPoint(Vec2 point) const;
  bool OverlapPoint(Vec2 point) const;
  // How far `point` lies from the box round this collider as rays see it
  // (its pose at the last step): a ray shorter than that cannot meet it.
  // Infinity while the collider takes part in nothing.
  float BoundsDistance(Vec2 point) const;

  // The collider's convex pieces in its own object's space (offset applied,
  // scale not). Returns false with `error` set when the shape is unusable.
  virtual bool LocalShapes(std::vector<ShapePiece>& pieces, std::string& error) const = 0;
  // The pieces in world space (the object's pose and scale applied).
  bool WorldShapes(std::vector<ShapePiece>& pieces, std::string& error) const;

  void Describe(Fields& f) override;
  void CheckContent(std::vector<std::string>& problems) const override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // A shape field changed: rebuild at the next step.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct ComponentRecords;
  bool isTrigger_ = false;
  Vec2 offset_{};
  float friction_ = 0.4f;
  float bounciness_ = 0;
  ColliderRecord* record_ = nullptr;  // owned by the scene's PhysicsWorld
  PhysicsWorld* world_ = nullptr;     // while registered with it
};

}  // namespace engine
