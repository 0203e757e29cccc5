/*
 * Connects a component to its owner: lookups, activation changes and routines are forwarded to the
 * object or its scene, so most of these calls need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Before attachment there is no scene to tell; only the flag changes.
  if (owner_) owner_->scene().ComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return Alive() && enabled_ && owner_ && owner_->activeInHierarchy() && !owner_->destroying();
}

const std::string& Component::TypeName() const {
  // Returned by reference, so the empty name needs static storage.
  static const std::string none;
  return type_ ? type_->name : none;
}

RoutineHandle Component::StartRoutine(Routine routine) { return scene().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(const RoutineHandle& handle) { scene().StopRoutine(handle); }
void Component::StopAllRoutines() { scene().StopRoutines(*this); }

}  // namespace engine
