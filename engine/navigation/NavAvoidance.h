// NavAvoidance: local avoidance among the walking agents of a scene. An
// agent's wanted velocity is bent away from the agents near it (Detour's
// obstacle avoidance query, which samples velocities and scores how soon
// each would meet a neighbour), so that two agents on crossing or opposite
// routes pass each other instead of pushing head on. Positions stay the
// agents' own (their bodies move them), unlike a Detour crowd.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"

class dtObstacleAvoidanceQuery;

namespace engine {

class NavAgent;

class NavAvoidance {
 public:
  NavAvoidance();
  ~NavAvoidance();

  void Add(const NavAgent& agent);
  void Remove(const NavAgent& agent);

  // The velocity `agent` at `position` should take instead of `wanted`
  // (its current one `current`): `wanted` itself unless an agent near it
  // is on course to meet it within a few seconds.
  Vec2 Steer(const NavAgent& agent, Vec2 position, Vec2 current, Vec2 wanted, float maxSpeed);

 private:
  struct Near {
    const NavAgent* agent;
    float distance;
  };
  std::vector<const NavAgent*> agents_;  // in the order they were enabled
  std::vector<Near> near_;
  std::unique_ptr<dtObstacleAvoidanceQuery, void (*)(dtObstacleAvoidanceQuery*)> query_;
};

}  // namespace engine
