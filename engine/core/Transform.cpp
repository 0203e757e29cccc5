/*
 * Derives world poses from local ones by walking up the parent chain on each call, so no cached
 * pose can go stale when an ancestor moves. The world setters convert into the parent's space and
 * go through the local setters, whose change counts version() adds up.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quat Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

Vec3 Transform::lossyScale() const { return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_; }

Vec3 Transform::TransformPoint(Vec3 local) const { return position() + rotation() * Vec3::Scale(local, lossyScale()); }

// A zero scale has no inverse; returning 0 flattens that axis instead of spreading infinities
// through the pose.
static float SafeInverse(float v) { return std::fabs(v) > 1e-8f ? 1.0f / v : 0.0f; }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 s = lossyScale();
  Vec3 local = rotation().Inverse() * (world - position());
  return {local.x * SafeInverse(s.x), local.y * SafeInverse(s.y), local.z * SafeInverse(s.z)};
}

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quat q) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q); }

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  // A cycle would make the walks up the parent chain endless. Null passes this test and makes the
  // transform a root.
  if (newParent == this || (newParent && newParent->IsChildOf(*this))) return;  // no cycles
  // Read before the relink, since the world pose depends on the old parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // World scale 2 under a parent scale of 4 gives local scale 0.5. This writes the field without
    // Touch; the version step below covers it.
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    localScale_ = {worldScale.x * SafeInverse(ps.x), worldScale.y * SafeInverse(ps.y),
                   worldScale.z * SafeInverse(ps.z)};
  }
  // The step is large because version() is a sum: trading a parent at 5 for one at 3 could
  // otherwise be hidden by two local changes.
  localVersion_ += 1u << 16;  // a re-parent is a move even if the numbers match
  scene().StructureChanged();
}

Transform* Transform::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name() != head) continue;
    if (slash == std::string::npos) return child;
    // A failed descent goes on to the next sibling of the same name, so "a/b" is found even if
    // only the second "a" has a "b".
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Compare results for inequality only: the sum may wrap, and can drop after a re-parent.
unsigned Transform::version() const {
  unsigned v = localVersion_;
  for (const Transform* t = parent_; t; t = t->parent_) v += t->localVersion_;
  return v;
}

namespace {
const Registration registration("engine", [] { TypeRegistry::Register<Transform>("Transform"); });
}  // namespace

}  // namespace engine
