/*
 * Holds what all colliders share: joining and leaving the physics world, passing on changes, and
 * answering point questions from the shape. Subclasses give their pieces in local space through
 * LocalShapes, and WorldShapes carries them through the transform. CheckContent, ClosestPoint and
 * OverlapPoint work on that result, computed afresh at each call, so they need no physics body.
 * Calls that do need the world go through world_ and allow for it being null.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BodySpaceShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::~Collider2D() = default;

void Collider2D::Describe(Fields& f) {
  f("offset", offset_, Range{-1e4, 1e4});
  f("isTrigger", isTrigger_);
  f("friction", friction_, Range{0, 100});
  f("bounciness", bounciness_, Range{0, 10});
}

void Collider2D::CheckContent(std::vector<std::string>& problems) const {
  // The shape as its object's scale stretches it (the physics world
  // refuses it again if it grows at run time).
  std::vector<ShapePiece> pieces;
  std::string error;
  if (!WorldShapes(pieces, error)) return;  // the physics world names broken shapes
  for (const ShapePiece& piece : pieces) {
    float across = 2 * piece.radius;
    if (!piece.circle) {
      // A piece without points measures zero across and passes.
      Vec2 lo = piece.points.empty() ? Vec2{} : piece.points[0], hi = lo;
      for (Vec2 p : piece.points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
      across = std::max(hi.x - lo.x, hi.y - lo.y);
    }
    // Written as a negated `<=` so that a NaN width is refused too. A circle of radius 5000 is
    // 10000 across and passes, while 5001 gives 10002 and does not.
    if (!(across <= kMaxShapeReach)) {
      problems.push_back("the shape is " + NumberText(across) +
                         " units across in the world (scale included); at most " + NumberText(kMaxShapeReach) +
                         " are allowed");
      return;
    }
  }
}

void Collider2D::OnEnable() {
  // Objects of a template holder scene get no physics, so world_ may be null in OnDisable.
  if (scene().isTemplateHolder()) return;
  scene().Service<PhysicsWorld>().AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider2D::SetTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 value) {
  offset_ = value;
  ShapeChanged();
}

// Outside a physics world there is nothing to update: the new values are read when the collider is
// added.
void Collider2D::ShapeChanged() {
  if (world_) world_->ColliderChanged(*this);
}

// The search starts at the collider's own object and passes over disabled or inactive bodies, so
// the result can change as bodies are switched on and off.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

bool Collider2D::WorldShapes(std::vector<ShapePiece>& pieces, std::string& error) const {
  if (!LocalShapes(pieces, error)) return false;
  const Transform& t = transform();
  Vec3 s = t.lossyScale();
  // TransformPoint does not reach the radius, so it is scaled here by the larger axis, sign
  // dropped.
  float radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
  for (ShapePiece& piece : pieces) {
    if (piece.circle) {
      piece.center = t.TransformPoint(Vec3(piece.center)).xy();
      piece.radius *= radiusScale;
      continue;
    }
    for (Vec2& p : piece.points) p = t.TransformPoint(Vec3(p)).xy();
    float area = 0;
    for (size_t i = 0, n = piece.points.size(); i < n; ++i) {
      Vec2 u = piece.points[i], v = piece.points[(i + 1) % n];
      area += u.x * v.y - v.x * u.y;
    }
    // Inside() relies on counter-clockwise order. A unit square mirrored by scale (-1, 1) sums to
    // -2 and is reversed.
    if (area < 0) std::reverse(piece.points.begin(), piece.points.end());  // a mirrored object
  }
  return true;
}

namespace {

Vec2 ClosestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.SqrLength();
  // A segment of no length would divide by zero, so its start point is taken. Clamping keeps the
  // answer between the ends.
  float t = len2 > 0 ? Clamp01(Vec2::Dot(p - a, ab) / len2) : 0.0f;
  return a + ab * t;
}

bool Inside(const ShapePiece& piece, Vec2 p) {
  if (piece.circle) return (p - piece.center).SqrLength() <= piece.radius * piece.radius;
  for (size_t i = 0, n = piece.points.size(); i < n; ++i) {
    Vec2 a = piece.points[i], b = piece.points[(i + 1) % n];
    // A negative cross product puts the point to the right of the edge, which is outside for a
    // convex counter-clockwise polygon. For the edge (0, 0) to (1, 0), the point (0.5, -1) gives
    // -1; a point on the edge gives 0 and counts as inside.
    if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
  }
  return true;
}

}  // namespace

// Returns `point` itself when it lies in any piece, and also when the shape is broken or empty, so
// an unchanged point does not prove an overlap.
Vec2 Collider2D::ClosestPoint(Vec2 point) const {
  std::vector<ShapePiece> pieces;
  std::string error;
  if (!WorldShapes(pieces, error) || pieces.empty()) return point;
  Vec2 best = point;
  float bestDistance = INFINITY;
  for (const ShapePiece& piece : pieces) {
    if (Inside(piece, point)) return point;
    Vec2 q;
    if (piece.circle) {
      // The point is outside the circle here, so the direction from the centre has a length to
      // normalise.
      q = piece.center + (point - piece.center).Normalized() * piece.radius;
    } else {
      float nearest = INFINITY;
      for (size_t i = 0, n = piece.points.size(); i < n; ++i) {
        Vec2 c = ClosestOnSegment(point, piece.points[i], piece.points[(i + 1) % n]);
        float d = (c - point).SqrLength();
        if (d < nearest) {
          nearest = d;
          q = c;
        }
      }
    }
    // Squared distances are enough to pick the nearest piece and spare a square root.
    float d = (q - point).SqrLength();
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

// Infinity without a world, so such a collider loses any comparison for the nearest.
float Collider2D::BoundsDistance(Vec2 point) const { return world_ ? world_->BoundsDistance(*this, point) : INFINITY; }

bool Collider2D::OverlapPoint(Vec2 point) const {
  std::vector<ShapePiece> pieces;
  std::string error;
  // A broken shape contains no point.
  if (!WorldShapes(pieces, error)) return false;
  return std::any_of(pieces.begin(), pieces.end(), [&](const ShapePiece& p) { return Inside(p, point); });
}

namespace {
const Registration registration("engine", [] {
  TypeRegistry::Register<Collider2D>("Collider2D",
                                     [](Operations<Collider2D>& ops) { ops("SetTrigger", &Collider2D::SetTrigger); });
});
}  // namespace

}  // namespace engine
