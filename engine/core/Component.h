// Component: the base of everything attached to a GameObject. The scene calls
// its hooks; see Scene for when each one runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Fields;
class Collider2D;
struct Collision2D;
struct ComponentType;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled, on an object that is active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const;

  // The registered type name ("PlayerController"); empty for unregistered types.
  const std::string& TypeName() const;
  const ComponentType* Type() const { return type_; }

  // Editor fields in declared order; also drives loading, cloning and checks.
  virtual void Describe(Fields&) {}
  // Rules on the loaded fields that their types cannot state (counts that
  // must match, entries that must not be empty), checked once a scene file
  // is built: each problem is added as a sentence, and the scene is refused.
  virtual void CheckContent(std::vector<std::string>& /*problems*/) const {}

  // Timed routines owned by this component; they stop when its object is
  // destroyed or deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // The hooks run every frame or fixed step, as bits (see ComponentType::emptyHooks).
  enum EveryFrameHook : uint8_t { kPhysicsStepHook = 1, kFrameHook = 2, kLateFrameHook = 4 };

  // Hooks.
  virtual void OnCreate() {}
  virtual void OnStart() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnTriggerEnter(Collider2D&) {}
  virtual void OnTriggerExit(Collider2D&) {}
  virtual void OnCollisionEnter(Collision2D&) {}
  virtual void OnDestroy() {}
  virtual void OnQuit() {}
  virtual void OnValidate() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class TypeRegistry;

  GameObject* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;     // OnCreate ran
  bool enableSent_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool runnable_ = false;  // started, enabled, active: gets frame and step hooks
};

}  // namespace engine
