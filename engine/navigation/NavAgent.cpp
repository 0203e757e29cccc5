#include "engine/navigation/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void NavAgent::CheckContent(std::vector<std::string>& problems) const {
  const Scene& owner = gameObject().scene();
  const NavAgent* first = nullptr;
  for (auto& object : owner.objects()) {
    if (object->GetComponent<NavMeshSettings>()) return;  // which checks the grid
    if (!first) first = object->GetComponent<NavAgent>();
  }
  if (first != this) return;
  if (std::string problem = NavigationWorld::CheckGridSize(owner); !problem.empty()) problems.push_back(problem);
}

namespace {

// Arrival is declared this close to the stopping point; braking lands on it
// exactly unless something blocks the way.
constexpr float kArriveTolerance = 0.01f;
// Pushed farther than this (or than the radius) from the path's current
// leg, the agent plans again from where it is.
constexpr float kOffPathTolerance = 0.25f;

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.SqrLength();
  float t = len2 > 1e-12f ? Clamp01(Vec2::Dot(p - a, ab) / len2) : 0.0f;
  return Vec2::Distance(p, a + ab * t);
}

float MoveTowards(float value, float target, float maxDelta) {
  if (std::fabs(target - value) <= maxDelta) return target;
  return value + (target > value ? maxDelta : -maxDelta);
}

}  // namespace

bool NavAgent::live() const { return isActiveAndEnabled() && !scene().isTemplateHolder(); }

const NavMesh* NavAgent::Mesh() const { return scene().Service<NavigationWorld>().mesh(); }

Vec2 NavAgent::Position() const { return transform().position().xy(); }

bool NavAgent::SetDestination(Vec3 target) {
  if (!live()) return false;
  if (hasPath_ && hasDestination_ && Vec2::Distance(target.xy(), destination_.xy()) < 1e-3f) {
    destination_ = target;
    return true;
  }
  destination_ = target;
  hasDestination_ = true;
  return Plan();
}

void NavAgent::ResetPath() {
  if (!live() || !hasPath_) return;
  Arrive();
}

void NavAgent::SetStopped(bool stopped) {
  if (live()) stopped_ = stopped;
}

NavPath NavAgent::path() const {
  NavPath out;
  if (!hasPath()) return out;
  float z = transform().position().z;
  out.status = NavPathStatus::Complete;
  out.corners.push_back(transform().position());
  for (size_t i = next_; i < corners_.size(); ++i) out.corners.push_back({corners_[i].x, corners_[i].y, z});
  return out;
}

bool NavAgent::CalculatePath(Vec3 target, NavPath& path) const {
  path.Clear();
  if (!live()) return false;
  const NavMesh* mesh = Mesh();
  if (!mesh) return false;
  std::vector<Vec2> corners;
  path.status = mesh->FindPath(Position(), target.xy(), corners);
  float z = transform().position().z;
  path.corners.reserve(corners.size());
  for (Vec2 c : corners) path.corners.push_back({c.x, c.y, z});
  return path.status == NavPathStatus::Complete;
}

std::optional<NavLocation> NavAgent::Locate(Vec3 point) const {
  const NavMesh* mesh = live() ? Mesh() : nullptr;
  if (!mesh) return std::nullopt;
  return mesh->Locate(point.xy());
}

std::optional<NavLocation> NavAgent::Locate(Vec3 point, CachedLocation& cache) const {
  const NavMesh* mesh = live() ? Mesh() : nullptr;
  if (!mesh) return std::nullopt;
  return cache.Get(*mesh, point.xy());
}

bool NavAgent::Plan() {
  const NavMesh* mesh = Mesh();
  Vec2 position = Position(), to = destination_.xy();
  auto unreachable = [&] {
    // Stand rather than walk a route that ends short.
    if (hasPath_ || velocity_ != Vec2{}) Arrive();
    corners_.clear();
    hasPath_ = false;
    return false;
  };
  if (standing_ && standing_->mesh == mesh && standing_->from == position && standing_->to == to &&
      standing_->stoppingDistance == stoppingDistance) {
    if (!standing_->reachable) return unreachable();
    Arrive();
    return true;
  }
  standing_.reset();
  if (!mesh || mesh->FindPath(position, to, corners_) != NavPathStatus::Complete) {
    if (mesh) standing_ = StandingPlan{mesh, position, to, stoppingDistance, false};
    return unreachable();
  }
  hasPath_ = true;
  next_ = corners_.size() > 1 ? 1 : 0;
  remaining_ = DistanceAlong(position);
  if (remaining_ <= std::max(stoppingDistance, 0.0f) + kArriveTolerance) {
    Arrive();
    standing_ = StandingPlan{mesh, position, to, stoppingDistance, true};
  }
  return true;
}

void NavAgent::Arrive() {
  hasPath_ = false;
  corners_.clear();
  next_ = 0;
  remaining_ = 0;
  speed_ = 0;
  velocity_ = {};
  Move({});
}

float NavAgent::DistanceAlong(Vec2 from) const {
  if (next_ >= corners_.size()) return 0;
  float total = Vec2::Distance(from, corners_[next_]);
  for (size_t i = next_ + 1; i < corners_.size(); ++i) total += Vec2::Distance(corners_[i - 1], corners_[i]);
  return total;
}

void NavAgent::Move(Vec2 velocity) {
  // Through the body, so contacts still happen; a bare object is moved
  // by its transform.
  Rigidbody2D* body = body_.Get(scene(), gameObject(), [&] { return gameObject().GetComponent<Rigidbody2D>(); }).Get();
  if (body && body->isActiveAndEnabled()) {
    body->SetVelocity(velocity);
    return;
  }
  if (velocity != Vec2{}) transform().Translate(Vec3(velocity * Time::fixedDeltaTime()));
}

void NavAgent::OnEnable() {
  // Makes the scene's navigation service now, so a scene being loaded
  // builds its mesh when the load finishes rather than at the first query.
  // It also steers round the others.
  scene().Service<NavigationWorld>().avoidance().Add(*this);
}

void NavAgent::OnDisable() {
  scene().Service<NavigationWorld>().avoidance().Remove(*this);
  bool moving = hasPath_ || velocity_ != Vec2{};
  hasPath_ = false;
  corners_.clear();
  next_ = 0;
  remaining_ = 0;
  speed_ = 0;
  velocity_ = {};
  // Leave the object standing, unless it is going away.
  if (moving && !gameObject().destroying()) Move({});
}

void NavAgent::OnPhysicsStep() {
  if (!hasPath_) return;
  const float dt = Time::fixedDeltaTime();
  Vec2 position = Position();

  // Pushed off the current leg: plan again from here.
  Vec2 legStart = next_ > 0 ? corners_[next_ - 1] : corners_[next_];
  if (DistanceToSegment(position, legStart, corners_[next_]) > std::max(radius, kOffPathTolerance) && !Plan()) return;
  if (!hasPath_) return;  // the new plan found it already there

  // Corners reached within this step's travel are passed.
  while (next_ + 1 < corners_.size() && Vec2::Distance(position, corners_[next_]) <= std::max(speed_ * dt, 0.01f))
    ++next_;
  remaining_ = DistanceAlong(position);
  const float stopAt = std::max(stoppingDistance, 0.0f);
  if (remaining_ <= stopAt + kArriveTolerance) {
    Arrive();
    return;
  }

  // Speed up toward `speed`, brake so as to stand still at the stopping
  // point, and never pass it within one step.
  const float brakeDistance = remaining_ - stopAt;
  const float accel = std::max(acceleration, 1e-3f);
  const float wanted = stopped_ ? 0.0f : std::min(std::max(speed, 0.0f), std::sqrt(2 * accel * brakeDistance));
  speed_ = std::min(MoveTowards(speed_, wanted, accel * dt), brakeDistance / dt);
  // Along the path, bent round the agents near it.
  Vec2 along = (corners_[next_] - position).Normalized() * speed_;
  velocity_ = scene().Service<NavigationWorld>().avoidance().Steer(*this, position, velocity_, along, speed_);
  Move(velocity_);
}

namespace {
const Registration registration("engine", [] {
  TypeRegistry::Register<NavAgent>("NavAgent", [](Operations<NavAgent>& ops) {
    ops("SetStopped", &NavAgent::SetStopped);
    ops("ResetPath", &NavAgent::ResetPath);
  });
});
}  // namespace

}  // namespace engine
