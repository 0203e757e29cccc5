#include "engine/physics/WorldQueries.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderRecord.h"

namespace engine {

namespace {

// One walk of the broad-phase tree, collecting every fixture the ray meets.
// Box2D's own ray cast skips shapes that contain the origin; those are hits
// at distance 0 (the caster's own collider must be among the hits).
struct RayWalk {
  const b2BroadPhase* broadPhase;
  b2Vec2 origin, normalIn;
  uint32_t mask;
  const RayStop* stops;
  std::vector<WorldQueries::RayHit>* hits;

  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
    b2Fixture* f = proxy->fixture;
    if ((f->GetFilterData().categoryBits & mask) == 0) return input.maxFraction;
    b2RayCastOutput result;
    if (f->RayCast(&result, input, proxy->childIndex)) {
      b2Vec2 point = input.p1 + result.fraction * (input.p2 - input.p1);
      hits->push_back({RecordOf(f), point, result.normal, result.fraction});
    } else if (Contains(proxy->aabb) && f->TestPoint(origin)) {
      hits->push_back({RecordOf(f), origin, normalIn, 0.0f});
    } else {
      return input.maxFraction;
    }
    // A stopping collider shortens the ray to just past itself: hits level
    // with it are still found (0 would end the whole cast in Box2D).
    WorldQueries::RayHit& hit = hits->back();
    hit.stops = stops && hit.record->collider && (*stops)(*hit.record->collider);
    return hit.stops ? std::min(input.maxFraction, std::nextafter(hit.fraction, 2.0f)) : input.maxFraction;
  }

  bool Contains(const b2AABB& box) const {
    return box.lowerBound.x <= origin.x && origin.x <= box.upperBound.x && box.lowerBound.y <= origin.y &&
           origin.y <= box.upperBound.y;
  }
};

}  // namespace

std::vector<RaycastHit2D> WorldQueries::RaycastAll(const b2World& world, Vec2 origin, Vec2 direction, float length,
                                                   uint32_t layerMask, const RayStop* stops) {
  std::vector<RaycastHit2D> out;
  if (!Finite(origin) || !Finite(direction) || !std::isfinite(length) || length <= 0) return out;
  Vec2 d = direction.Normalized();
  if (d.SqrLength() == 0) return out;

  hits_.clear();
  b2RayCastInput input;
  input.p1 = B2(origin);
  input.p2 = B2(origin + d * length);
  input.maxFraction = 1;
  const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
  RayWalk walk{&broadPhase, input.p1, B2(-d), layerMask, stops, &hits_};
  broadPhase.RayCast(&walk, input);

  // One hit per collider (its nearest piece), nearest first.
  std::sort(hits_.begin(), hits_.end(), [](const RayHit& a, const RayHit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.record->id < b.record->id;
  });
  out.reserve(hits_.size());
  for (size_t i = 0; i < hits_.size(); ++i) {
    const RayHit& h = hits_[i];
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) seen = hits_[j].record == h.record;
    if (seen) continue;
    out.push_back({Ref<Collider2D>(h.record->collider), V2(h.point), V2(h.normal), h.fraction * length, h.fraction});
    if (h.stops) break;  // nothing behind it
  }
  return out;
}

float WorldQueries::BoundsDistance(const ColliderRecord* cr, Vec2 point) {
  if (!cr || cr->fixtures.empty()) return INFINITY;
  b2AABB box = cr->fixtures.front()->GetAABB(0);
  for (b2Fixture* f : cr->fixtures)
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) box.Combine(f->GetAABB(i));
  float dx = std::max({box.lowerBound.x - point.x, 0.0f, point.x - box.upperBound.x});
  float dy = std::max({box.lowerBound.y - point.y, 0.0f, point.y - box.upperBound.y});
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace engine
