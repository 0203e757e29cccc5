// BodySet: the world's bodies (internal to engine/physics) — making and
// removing them, and moving poses between them and their transforms.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BodyRecord.h"

class b2World;

namespace engine {

class PhysicsProblems;

class BodySet {
 public:
  BodySet(b2World& world, PhysicsProblems& problems) : world_(world), problems_(problems) {}

  // A body for `rb` (nullptr: a collider's own static body) at the
  // transform's pose; a Rigidbody2D's starts with the given velocities.
  BodyRecord* Add(Rigidbody2D* rb, Transform& t, Vec2 velocity = {}, float degreesPerSecond = 0);
  void Remove(BodyRecord* br);

  // Bodies whose transforms moved since the last step go where they now are.
  void TeleportMoved();
  // Each body's pose before the step.
  void RememberPoses();
  // Lets a kinematic body that stands still sleep, and no other. Every
  // contact a kinematic body has is with a dynamic one, which stays awake,
  // so its events still come; asleep, it would not have moved anyway (a
  // move wakes it). A resting dynamic body stays awake so that a trigger
  // switched on or moved onto it is noticed.
  void AllowSleepWhereHarmless();
  // Dynamic and kinematic bodies that moved write their poses to their
  // transforms, which then count as matched (no teleport back).
  void WritePosesBack();

  const std::vector<std::unique_ptr<BodyRecord>>& records() const { return records_; }

 private:
  // The transform's pose in Box2D terms; false (reported) when not finite.
  bool PoseOf(const Transform& t, b2Vec2& position, float& angle);

  b2World& world_;
  PhysicsProblems& problems_;
  std::vector<std::unique_ptr<BodyRecord>> records_;
  std::vector<BodyRecord*> written_;  // reused by WritePosesBack
};

}  // namespace engine
