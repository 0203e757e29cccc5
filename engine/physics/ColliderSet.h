// ColliderSet: the world's colliders (internal to engine/physics) — their
// records, and their fixtures, (re)built on the body they belong to
// whenever their shape, layer, body or pose on it changed.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/BodySpaceShape.h"
#include "engine/physics/ColliderRecord.h"

namespace engine {

class BodySet;
class ContactBook;
class PhysicsProblems;
class Rigidbody2D;

class ColliderSet {
 public:
  ColliderSet(BodySet& bodies, ContactBook& contacts, PhysicsProblems& problems)
      : bodies_(bodies), contacts_(contacts), problems_(problems) {}

  // A record for `c`, built at the next flush; a broken shape is reported now.
  ColliderRecord* Add(Collider2D& c);
  // Its fixtures go, and the record with them (its pairs are the caller's).
  void Remove(ColliderRecord* cr);
  void MarkDirty(ColliderRecord* cr);
  void DestroyFixtures(ColliderRecord* cr);

  // Colliders whose transforms moved since the last step: rebuilt where
  // their pose on the body changed.
  void NoticeMoved();
  // Builds every collider marked dirty (and those marked meanwhile).
  void BuildDirty();

  size_t fixtureCount() const;

 private:
  void Build(ColliderRecord* cr);
  // Onto the body it now belongs to (its own static body without one).
  BodyRecord& AttachToBody(ColliderRecord& cr);
  void Detach(ColliderRecord* cr);
  // Its shape pieces on the body, remembering the pose they were placed at;
  // false (reported) when the collider cannot take part.
  bool PiecesOnBody(ColliderRecord& cr, const BodyRecord& br, std::vector<ShapePiece>& pieces);
  void MakeFixtures(ColliderRecord& cr, BodyRecord& br, const std::vector<ShapePiece>& pieces);
  // Index of the collider's physics layer (reported and 'Default' when unknown).
  int LayerOf(const Collider2D& c);
  bool PoseChanged(ColliderRecord& cr) const;
  static PoseOnBody RelativePose(const ColliderRecord& cr, const BodyRecord& br);
  // The nearest enabled Rigidbody2D at or above the collider that has a body.
  static Rigidbody2D* ResolveBody(ColliderRecord& cr);

  BodySet& bodies_;
  ContactBook& contacts_;
  PhysicsProblems& problems_;
  std::vector<std::unique_ptr<ColliderRecord>> records_;
  std::vector<ColliderRecord*> dirty_;
  uint32_t nextId_ = 1;
};

}  // namespace engine
