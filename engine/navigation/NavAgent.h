// NavAgent: walks its object over the scene's nav mesh toward a destination.
// Each physics step it follows the path's corners, speeding up and slowing
// down with its acceleration, and moves the object — through its body when
// it has one, so the body still collides with everything — but never turns
// it. It re-plans when the destination changes or the object is pushed off
// its path. A destination off the mesh is taken to the nearest mesh point;
// one the agent cannot reach leaves it without a path.
//
// Agents near each other steer round one another (NavAvoidance).
//
// While disabled (or its object inactive) the agent does not move, reports
// zero velocity and no path, and calls to it change nothing.
#pragma once

#include <optional>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/KeptLookup.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/navigation/CachedLocation.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavPath.h"

namespace engine {

class NavMesh;
class Rigidbody2D;

class NavAgent : public Component {
 public:
  float speed = 3.5f;          // units per second
  float acceleration = 8.0f;   // units per second², for starting and braking
  float stoppingDistance = 0;  // the agent has arrived this near its destination
  // The agent's size. Clearance from walls is baked into the mesh, which a
  // scene builds for its NavMeshSettings, or else for its largest agent.
  float radius = 0.35f;

  void Describe(Fields& f) override {
    f("speed", speed, Range{0, 1e4});
    f("acceleration", acceleration, Range{0, 1e6});
    f("stoppingDistance", stoppingDistance, Range{0, 1e4});
    f("radius", radius, Range{0, 100});
  }
  // Without NavMeshSettings the scene's first agent stands for the mesh's
  // grid, which must stay buildable in bounded time and memory.
  void CheckContent(std::vector<std::string>& problems) const override;

  // Plans a path at once; false (and no path) when there is none. Setting
  // the same destination again keeps the current path.
  bool SetDestination(Vec3 target);
  Vec3 destination() const { return destination_; }
  // Drops the path; the agent stops where it is.
  void ResetPath();

  // A stopped agent keeps its path but brakes and stands.
  bool isStopped() const { return stopped_; }
  void SetStopped(bool stopped);

  // On its way: false once it arrived within stoppingDistance, and when
  // the destination is unreachable.
  bool hasPath() const { return live() && hasPath_; }
  Vec3 velocity() const { return live() ? Vec3(velocity_) : Vec3{}; }
  // Along the path from the agent's position; 0 without a path.
  float remainingDistance() const { return hasPath() ? remaining_ : 0; }
  // The corners still ahead, starting at the agent's position.
  NavPath path() const;

  // A path from the agent to `target`, without following it. False when
  // there is none (or the agent is disabled); `path` then holds a partial
  // route toward the target (status Partial) or nothing (Invalid).
  bool CalculatePath(Vec3 target, NavPath& path) const;
  // Where a path from or to `point` would meet the mesh, with its region
  // (see NavMesh::Locate); nothing while the agent is off or off the mesh.
  std::optional<NavLocation> Locate(Vec3 point) const;
  // The same, remembered in `cache` for a point that seldom moves.
  std::optional<NavLocation> Locate(Vec3 point, CachedLocation& cache) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;

 private:
  bool live() const;
  const NavMesh* Mesh() const;
  Vec2 Position() const;
  bool Plan();
  void Arrive();
  float DistanceAlong(Vec2 from) const;
  void Move(Vec2 velocity);

  Vec3 destination_{};
  bool hasDestination_ = false;
  bool hasPath_ = false;
  bool stopped_ = false;
  std::vector<Vec2> corners_;
  size_t next_ = 0;  // the corner being walked to
  Vec2 velocity_{};
  float speed_ = 0;  // current speed along the path
  float remaining_ = 0;
  KeptLookup<Ref<Rigidbody2D>> body_;  // the body it moves through, looked up every step
  // The last plan that left no path to walk (already there, or no way there): planned again
  // from the same place to the same point on the same mesh, it ends the same without a search.
  // A guard standing on his only patrol point asks for it every frame.
  struct StandingPlan {
    const NavMesh* mesh = nullptr;
    Vec2 from, to;
    float stoppingDistance = 0;
    bool reachable = false;
  };
  std::optional<StandingPlan> standing_;
};

}  // namespace engine
