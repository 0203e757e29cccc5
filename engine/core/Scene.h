// Scene: owns its objects and runs their hooks and routines. The frame's
// stages are called in order by the loop (engine/app/Frame):
//   RunStarts, RunPhysicsSteps (step hooks, step waiters, services' step),
//   RunFrameHooks, ResumeRoutines, AdvanceTweens, RunLateFrameHooks, Sweep.
// Destruction is deferred to Sweep; refs to a destroyed object read none at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneService.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name = "Untitled");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // Unique for every scene made in this run (a reload gets a new one).
  uint64_t serial() const { return serial_; }
  void SetName(std::string n) { name_ = std::move(n); }
  // The scene file this came from ("" for scenes made in code).
  const std::string& path() const { return path_; }
  void SetPath(std::string p) { path_ = std::move(p); }
  int buildIndex() const { return buildIndex_; }
  void SetBuildIndex(int i) { buildIndex_ = i; }

  // A template holder never runs hooks or services; its objects serve
  // only as sources for Instantiate.
  bool isTemplateHolder() const { return templateHolder_; }
  void MarkTemplateHolder() { templateHolder_ = true; }

  // Objects. CreateObject makes an active object; while the scene is being
  // built (BeginBuild … FinishBuild) no hooks run.
  GameObject& CreateObject(const std::string& name, Transform* parent = nullptr);
  void BeginBuild() { building_ = true; }
  // Runs creation and enable hooks for every active object in creation order.
  void FinishBuild();
  bool building() const { return building_; }

  // Copies a hierarchy (from this scene, another, or a template) into this
  // scene; references inside the copied hierarchy point to the copy.
  GameObject& Instantiate(const GameObject& source, Vec3 position, Quat rotation, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& source, Transform* parent = nullptr);
  // The deep copy behind Instantiate. Copying reads the components' described
  // fields, which live above core, so the content module's copy is installed
  // at engine setup (SetUpEngine).
  using Cloner = GameObject& (*)(Scene& into, const GameObject& source, Transform* parent);
  static void SetCloner(Cloner cloner);

  // Deferred destruction of an object and its children (at the end of the
  // frame, or after `delay` seconds of game time). A second call does nothing.
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(Component& component);

  // Components of type T (or derived) on active objects, in creation order.
  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if (o->activeInHierarchy_ && !o->destroying_)
        for (auto& c : o->components_)
          if (auto* t = dynamic_cast<T*>(c.get()); t && c->Alive()) out.push_back(t);
    return out;
  }
  template <class T>
  T* FindFirst() const {
    for (auto& o : objects_)
      if (o->activeInHierarchy_ && !o->destroying_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // Active object by name (first in creation order), or a path "a/b".
  GameObject* FindObject(const std::string& name) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // Objects by the "id" they had in the scene file; nullptr once destroyed.
  void RegisterId(const std::string& id, GameObject& object) { ids_[id] = Ref<GameObject>(object); }
  GameObject* FindById(const std::string& id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second.Get();
  }
  // The id an object was given in its file; empty if none (a slow search, for messages).
  std::string IdOf(const GameObject& object) const {
    for (auto& [id, ref] : ids_)
      if (ref.Get() == &object) return id;
    return {};
  }
  std::vector<GameObject*> RootObjects() const;

  // Services.
  template <class S>
  S& Service() {
    auto it = services_.find(typeid(S));
    if (it != services_.end()) return static_cast<S&>(*it->second);
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    AddService(typeid(S), std::move(owned));
    return ref;
  }
  template <class S>
  S* FindService() const {
    auto it = services_.find(typeid(S));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }
  const std::vector<SceneService*>& services() const { return serviceOrder_; }

  // Routines (normally reached through Component::StartRoutine).
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopRoutines(const Component& owner);
  size_t runningRoutineCount() const;

  // Frame stages, in order.
  void RunStarts();
  void RunPhysicsStep();  // one fixed step: hooks, waiters, services
  void RunFrameHooks();
  void ResumeRoutines();
  void AdvanceTweens();
  void RunLateFrameHooks();
  void Sweep();
  void Render();
  // The application is quitting: quit hooks of every live component.
  void RunQuitHooks();

  // Errors thrown by hooks and routines are caught here and reported once
  // per frame stage, naming the component; the frame goes on.
  using ErrorSink = std::function<void(const std::string&)>;
  static void SetErrorSink(ErrorSink sink);
  static void ReportError(const std::string& message);
  static size_t errorCount();

  // Changes whenever the set of live, active and enabled components or the
  // parenting of objects may have changed (creation, activation, enabling,
  // attaching, re-parenting, destruction). Lookups that walk the scene keep
  // what they found while it stays the same.
  uint64_t structureVersion() const { return structureVersion_; }
  void StructureChanged() { ++structureVersion_; }

  // Called by GameObject / Component when flags change.
  void ObjectActivationChanged(GameObject& object);
  void ComponentEnabledChanged(Component& component);
  void ComponentAttached(Component& component);

 private:
  struct RunningRoutine {
    Routine::Handle handle;
    Component* owner;
    std::shared_ptr<LifeToken> ownerLife;
    uint64_t id;
    bool stopped = false;
  };
  struct DelayedDestroy {
    Ref<GameObject> object;
    double at;
  };

  void AddService(std::type_index type, std::unique_ptr<SceneService> service);
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void SendEnable(Component& c);
  void SendDisable(Component& c);
  void UpdateRunnable(Component& c);
  void MarkDestroying(GameObject& object);
  void Resume(RunningRoutine& r);
  void StopRoutinesOfInactive();
  void CompactRoutines();
  template <class Hook>
  void RunHook(Component& c, const char* hookName, Hook&& hook);
  // The components a stage walks, in creation order, less those whose type
  // leaves the stage's hook empty (transforms among them).
  struct HookList {
    std::vector<Component*> members;
    uint64_t version = ~uint64_t{0};
  };
  void RunEveryFrameHook(HookList& list, uint8_t hook, const char* hookName, void (Component::*method)());
  void HookMembersChanged() { ++hookMembersVersion_; }

  std::string name_;
  uint64_t serial_;
  std::string path_;
  int buildIndex_ = -1;
  bool templateHolder_ = false;
  bool building_ = false;
  bool unloading_ = false;
  uint64_t structureVersion_ = 0;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; swept with their objects
  uint64_t hookMembersVersion_ = 0;     // components_ changed
  HookList physicsStepHooks_, frameHooks_, lateFrameHooks_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  uint64_t nextRoutineId_ = 1;
  std::unordered_map<std::string, Ref<GameObject>> ids_;
  std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services_;
  std::vector<SceneService*> serviceOrder_;
};

}  // namespace engine
