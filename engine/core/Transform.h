// Transform: the pose of a GameObject in its parent's space, and the
// hierarchy. Objects face along their local +x axis.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
 public:
  // Local pose.
  Vec3 localPosition() const { return localPosition_; }
  // Setting the pose it already has is no move (nothing downstream re-syncs).
  void SetLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    Touch();
  }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    q = q.Normalized();
    if (q == localRotation_) return;
    localRotation_ = q;
    Touch();
  }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    Touch();
  }

  // World pose.
  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  // The world rotation about z in degrees, in [0, 360).
  float angle() const { return rotation().EulerZ(); }
  void SetAngle(float degrees) { SetRotation(Quat::FromZ(degrees)); }
  Vec3 lossyScale() const;
  Vec3 Right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 Up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world pose by default; otherwise keeps the local pose.
  void SetParent(Transform* newParent, bool keepWorldPose = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int i) const { return *children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  // Direct child by name, or a path "a/b/c"; nullptr when absent.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();

  // Bumped on every change to this transform or an ancestor's pose; lets
  // other systems (physics) notice moves cheaply.
  unsigned version() const;

 private:
  friend class GameObject;
  friend class Scene;
  void Touch() { ++localVersion_; }
  void DetachFromParent();

  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;  // owned by the same scene; unlinked before destruction
  std::vector<Transform*> children_;
  unsigned localVersion_ = 0;
};

}  // namespace engine
