#include "engine/navigation/NavAvoidance.h"

#include <recastnavigation/DetourObstacleAvoidance.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"

namespace engine {

namespace {

// Neighbours farther than this beyond both radii are not looked at.
constexpr float kLookAhead = 2.5f;
constexpr int kMaxNeighbours = 6;
// How far ahead, in seconds, a meeting is looked for (the query's horizon).
constexpr float kHorizon = 2.5f;

// Whether two agents at `gap` (from one to the other) closing at `closing`
// come within `reach` of each other within the horizon.
bool OnCourseToMeet(Vec2 gap, Vec2 closing, float reach) {
  float speed2 = closing.SqrLength();
  float t = speed2 > 1e-9f ? std::clamp(Vec2::Dot(gap, closing) / speed2, 0.0f, kHorizon) : 0.0f;
  return (gap - closing * t).Length() < reach;
}

// Detour works in x–z with y up.
void ToDetour(Vec2 v, float out[3]) {
  out[0] = v.x;
  out[1] = 0;
  out[2] = v.y;
}

// Detour's defaults for a medium-quality crowd agent.
dtObstacleAvoidanceParams Params() {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.4f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = kHorizon;
  p.gridSize = 33;
  p.adaptiveDivs = 7;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 5;
  return p;
}

}  // namespace

NavAvoidance::NavAvoidance() : query_(dtAllocObstacleAvoidanceQuery(), dtFreeObstacleAvoidanceQuery) {
  query_->init(kMaxNeighbours, 0);
}

NavAvoidance::~NavAvoidance() = default;

void NavAvoidance::Add(const NavAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavAvoidance::Remove(const NavAgent& agent) { std::erase(agents_, &agent); }

Vec2 NavAvoidance::Steer(const NavAgent& agent, Vec2 position, Vec2 current, Vec2 wanted, float maxSpeed) {
  if (wanted == Vec2{} || maxSpeed <= 0) return wanted;
  near_.clear();
  bool meeting = false;
  for (const NavAgent* other : agents_) {
    if (other == &agent) continue;
    Vec2 gap = other->transform().position().xy() - position;
    float d = gap.Length(), reach = agent.radius + other->radius;
    if (d >= reach + kLookAhead) continue;
    near_.push_back({other, d});
    meeting = meeting || OnCourseToMeet(gap, wanted - other->velocity().xy(), reach);
  }
  // Nobody in the way: the query's answer would be the wanted velocity.
  if (!meeting) return wanted;
  std::stable_sort(near_.begin(), near_.end(), [](const Near& a, const Near& b) { return a.distance < b.distance; });
  if (near_.size() > static_cast<size_t>(kMaxNeighbours)) near_.resize(kMaxNeighbours);

  query_->reset();
  float p[3], v[3], dv[3];
  for (const Near& n : near_) {
    ToDetour(n.agent->transform().position().xy(), p);
    ToDetour(n.agent->velocity().xy(), v);
    ToDetour(n.agent->velocity().xy(), dv);
    query_->addCircle(p, n.agent->radius, v, dv);
  }
  float self[3], out[3];
  ToDetour(position, self);
  ToDetour(current, v);
  ToDetour(wanted, dv);
  const dtObstacleAvoidanceParams params = Params();
  query_->sampleVelocityAdaptive(self, agent.radius, maxSpeed, v, dv, out, &params);
  return {out[0], out[2]};
}

}  // namespace engine
