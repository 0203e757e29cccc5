/*
 * Runs the life cycle of a scene: it owns the objects, sends components their hooks, drives timed
 * routines and passes frame stages on to the services. Activation flows down the hierarchy from
 * ObjectActivationChanged() to SendEnable(), which queues a first OnStart for RunStarts(); after
 * that the frame and step loops visit the component while it is runnable. Destruction has two
 * halves: hooks run and handles go dead first, and Sweep() frees the memory later, so raw pointers
 * held during a stage stay valid. Hooks may create, destroy or toggle things, hence the flags set
 * ahead of hook calls and the loops by index or over copies.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "engine/core/TypeInfo.h"

namespace engine {

namespace {
// One cloner shared by all scenes; Clone() throws while it is null.
Scene::Cloner installedCloner = nullptr;

GameObject& Clone(Scene& into, const GameObject& source, Transform* parent) {
  if (!installedCloner)
    throw std::logic_error("cannot copy '" + source.name() + "': no cloner is installed (SetUpEngine installs it)");
  return installedCloner(into, source, parent);
}

Scene::ErrorSink& errorSink() {
  static Scene::ErrorSink sink = [](const std::string& m) { std::cerr << "error: " << m << "\n"; };
  return sink;
}
size_t& errors() {
  static size_t n = 0;
  return n;
}
}  // namespace

void Scene::SetErrorSink(ErrorSink sink) { errorSink() = std::move(sink); }
// The count goes up even when the sink is empty and nothing is printed.
void Scene::ReportError(const std::string& message) {
  ++errors();
  if (errorSink()) errorSink()(message);
}
size_t Scene::errorCount() { return errors(); }

Scene::Scene(std::string name) : name_(std::move(name)) {
  // Serials start at 1 and go up by one for each scene constructed, so two scenes with the same
  // name still differ.
  static uint64_t next = 1;
  serial_ = next++;
}

Scene::~Scene() {
  unloading_ = true;
  // Objects and components the hooks below make get no hooks of their own;
  // they go with the scene.
  building_ = true;
  // Routine frames first: their locals may refer to the objects.
  auto destroyRoutines = [this] {
    for (auto& r : routines_)
      if (r->handle) r->handle.destroy();
    routines_.clear();
  };
  destroyRoutines();
  // Two passes, so that every OnDisable has been sent before the first OnDestroy, and an OnDestroy
  // hook can still reach the other objects. A template holder's components never had hooks, so
  // they get none here.
  if (!templateHolder_) {
    // By index: the hooks may add objects and components while we walk.
    for (size_t i = 0; i < objects_.size(); ++i) {
      GameObject& o = *objects_[i];
      if (o.destroying_) continue;
      for (size_t k = 0; k < o.components_.size(); ++k) {
        Component& c = *o.components_[k];
        if (c.Alive() && c.enableSent_) {
          // Cleared before the call, so that a hook which disables its own component does not get
          // a second OnDisable.
          c.enableSent_ = false;
          RunHook(c, "OnDisable", [&] { c.OnDisable(); });
        }
      }
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
      GameObject& o = *objects_[i];
      if (o.destroying_) continue;
      for (size_t k = 0; k < o.components_.size(); ++k) {
        Component& c = *o.components_[k];
        if (c.Alive() && c.created_) RunHook(c, "OnDestroy", [&] { c.OnDestroy(); });
      }
    }
  }
  destroyRoutines();  // any a hook started
  for (auto& o : objects_) {
    // Objects are freed one after another, so the links between them are cut first; otherwise a
    // link could point at a transform already gone.
    o->transform_->parent_ = nullptr;
    o->transform_->children_.clear();
  }
  // The objects go while the services still exist, and the raw pointers in serviceOrder_ are
  // dropped before services_ frees what they point to.
  objects_.clear();
  serviceOrder_.clear();
  services_.clear();
}

template <class Hook>
void Scene::RunHook(Component& c, const char* hookName, Hook&& hook) {
  // A std::exception from one hook becomes a reported error and the caller's loop goes on to the
  // next component. Flags set before the call stay set, so a failed OnCreate or OnStart is not
  // tried again.
  try {
    hook();
  } catch (const std::exception& e) {
    ReportError(c.TypeName() + " on '" + c.gameObject().name() + "': " + hookName + ": " + e.what());
  }
}

void Scene::AddService(std::type_index type, std::unique_ptr<SceneService> service) {
  SceneService* s = service.get();
  services_[type] = std::move(service);
  serviceOrder_.push_back(s);
  // Lower order() runs first in every stage; services with equal order() keep the order in which
  // they were added.
  std::stable_sort(serviceOrder_.begin(), serviceOrder_.end(),
                   [](SceneService* a, SceneService* b) { return a->order() < b->order(); });
}

// ---- objects ----

GameObject& Scene::CreateObject(const std::string& name, Transform* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, name)));
  GameObject& o = *objects_.back();
  StructureChanged();
  components_.push_back(o.transform_);
  HookMembersChanged();
  if (parent) {
    o.transform_->parent_ = parent;
    parent->children_.push_back(o.transform_);
  }
  // The transform is entered by hand rather than through ComponentAttached(); marking it created
  // keeps Activate() from sending it OnCreate.
  o.transform_->created_ = true;
  // Does nothing while the scene is being built: FinishBuild() or the enclosing Instantiate()
  // activates the object later.
  ObjectActivationChanged(o);
  return o;
}

void Scene::FinishBuild() {
  // Must come before the loop, since ObjectActivationChanged() returns early while building_ is
  // set. Objects that hooks create from here on activate themselves. Services hear of the load
  // last, when the roots and their active children have had OnCreate and OnEnable.
  building_ = false;
  std::vector<GameObject*> roots = RootObjects();
  for (GameObject* root : roots) ObjectActivationChanged(*root);
  for (SceneService* s : std::vector<SceneService*>(serviceOrder_)) s->OnSceneLoaded();
}

void Scene::SetCloner(Cloner cloner) { installedCloner = cloner; }

GameObject& Scene::Instantiate(const GameObject& source, Vec3 position, Quat rotation, Transform* parent) {
  // Remembers the old value instead of assuming false: a copy made while the scene is still being
  // built must leave building_ set, and its activation then waits for the outer build to finish.
  bool wasBuilding = building_;
  building_ = true;  // no hooks until the copy is complete, wired and placed
  GameObject* copy = nullptr;
  try {
    copy = &Clone(*this, source, parent);
  } catch (...) {
    building_ = wasBuilding;  // a refused copy must not leave the scene without hooks
    throw;
  }
  // Placed before activation, so OnCreate and OnEnable already see the final position and
  // rotation.
  copy->transform().SetPosition(position);
  copy->transform().SetRotation(rotation);
  building_ = wasBuilding;
  ObjectActivationChanged(*copy);
  return *copy;
}

GameObject& Scene::Instantiate(const GameObject& source, Transform* parent) {
  bool wasBuilding = building_;
  building_ = true;
  GameObject* copy = nullptr;
  try {
    copy = &Clone(*this, source, parent);
  } catch (...) {
    building_ = wasBuilding;
    throw;
  }
  building_ = wasBuilding;
  ObjectActivationChanged(*copy);
  return *copy;
}

GameObject* Scene::FindObject(const std::string& name) const {
  // "Door/Lock/Key" looks for an active object named "Door" and asks its transform for "Lock/Key".
  // If that path is missing, the search goes on to the next active "Door". The first part may
  // match an object at any depth, not just a root.
  size_t slash = name.find('/');
  std::string head = name.substr(0, slash);
  for (auto& o : objects_) {
    if (!o->activeInHierarchy_ || o->destroying_ || o->name() != head) continue;
    if (slash == std::string::npos) return o.get();
    if (Transform* t = o->transform().Find(name.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform_->parent_ && !o->destroying_) out.push_back(o.get());
  return out;
}

// ---- activation ----

void Scene::ComponentAttached(Component& c) {
  StructureChanged();
  components_.push_back(&c);
  HookMembersChanged();
  GameObject& o = c.gameObject();
  // In these cases the component just stays registered; Activate() sends OnCreate and OnEnable
  // once its object becomes active.
  if (!o.activeInHierarchy_ || building_ || templateHolder_) return;
  // Set before the hook: if OnCreate switches the component on itself, ComponentEnabledChanged()
  // sends OnEnable then, and the SendEnable() below finds it already sent.
  c.created_ = true;
  RunHook(c, "OnCreate", [&] { c.OnCreate(); });
  if (c.enabled_ && c.Alive()) SendEnable(c);
}

void Scene::ComponentEnabledChanged(Component& c) {
  StructureChanged();
  GameObject& o = c.gameObject();
  // Before OnCreate, or on an inactive object, no hook is due; Activate() reads enabled_ when the
  // time comes.
  if (!o.activeInHierarchy_ || o.destroying_ || !c.created_) {
    UpdateRunnable(c);
    return;
  }
  if (c.enabled_) SendEnable(c);
  else SendDisable(c);
}

void Scene::ObjectActivationChanged(GameObject& o) {
  StructureChanged();
  if (building_ || templateHolder_ || o.destroying_) return;
  Transform* parent = o.transform_->parent_;
  // Compares the wanted state with the present one, so calling this without a real change sends
  // nothing. An object switched on under an inactive parent stays inactive until the parent is
  // activated.
  bool should = o.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (should && !o.activeInHierarchy_) Activate(o);
  else if (!should && o.activeInHierarchy_) Deactivate(o);
}

void Scene::Activate(GameObject& o) {
  StructureChanged();
  o.activeInHierarchy_ = true;
  // The size is read again on each pass because OnCreate may add components. Those get their hooks
  // in ComponentAttached(), as the object already counts as active; when the loop reaches them,
  // created_ and enableSent_ keep the hooks from being sent twice.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (!c.Alive()) continue;
    if (!c.created_) {
      c.created_ = true;
      RunHook(c, "OnCreate", [&] { c.OnCreate(); });
    }
    if (!o.activeInHierarchy_ || o.destroying_) return;  // a hook turned it off again
    if (c.enabled_ && c.Alive()) SendEnable(c);
  }
  // Works on a copy, since hooks may reparent or add children, and checks each child again when
  // reached, since an earlier sibling's hook may have activated or destroyed it.
  std::vector<Transform*> children = o.transform_->children_;
  for (Transform* child : children) {
    GameObject& co = child->gameObject();
    if (co.activeSelf_ && !co.activeInHierarchy_ && !co.destroying_ && o.activeInHierarchy_) Activate(co);
  }
}

void Scene::Deactivate(GameObject& o) {
  StructureChanged();
  // Cleared first, so SendDisable() computes runnable_ as false and StartRoutine() refuses
  // routines that an OnDisable hook tries to start.
  o.activeInHierarchy_ = false;
  for (size_t i = 0; i < o.components_.size(); ++i) SendDisable(*o.components_[i]);
  for (auto& c : o.components_) StopRoutines(*c);
  std::vector<Transform*> children = o.transform_->children_;
  for (Transform* child : children)
    if (child->gameObject().activeInHierarchy_) Deactivate(child->gameObject());
}

void Scene::SendEnable(Component& c) {
  // enableSent_ pairs the hooks: an OnEnable is never repeated without an OnDisable between.
  if (c.enableSent_) return;
  c.enableSent_ = true;
  // OnStart comes once in a component's life. startQueued_ keeps a component that is switched off
  // and on again before RunStarts() from being queued twice.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
  }
  RunHook(c, "OnEnable", [&] { c.OnEnable(); });
  UpdateRunnable(c);
}

void Scene::SendDisable(Component& c) {
  if (!c.enableSent_) return;
  c.enableSent_ = false;
  // Recomputed before the hook, so an error thrown in OnDisable cannot leave a disabled component
  // in the frame loops.
  UpdateRunnable(c);
  RunHook(c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::UpdateRunnable(Component& c) {
  // Transforms have no frame or step hooks: leave them out of the hook loops.
  c.runnable_ = &c != c.gameObject().transform_ && c.started_ && c.enabled_ && c.Alive() &&
                c.gameObject().activeInHierarchy_ && !c.gameObject().destroying_;
}

// ---- destruction ----

void Scene::Destroy(GameObject& o, float delay) {
  if (o.destroying_) return;
  if (delay > 0) {
    // Held by a weak Ref, so an object destroyed sooner by other means is simply dropped. Asked
    // for at game time 10 with delay 2, it goes in the first Sweep() at time 12 or later. A zero
    // or negative delay destroys at once.
    delayedDestroys_.push_back({Ref<GameObject>(o), Time::time() + delay});
    return;
  }
  MarkDestroying(o);
  destroyQueue_.push_back(&o);
}

void Scene::Destroy(Component& c) {
  if (&c == c.gameObject().transform_) {
    ReportError("cannot destroy the Transform of '" + c.gameObject().name() + "'");
    return;
  }
  if (!c.Alive()) return;
  StructureChanged();
  SendDisable(c);
  StopRoutines(c);
  if (c.created_) RunHook(c, "OnDestroy", [&] { c.OnDestroy(); });
  c.MarkDead();
  // SendDisable() can leave this true, because enabled_ stays set and the object is still active.
  c.runnable_ = false;
  destroyQueue_.push_back(nullptr);  // marks the sweep as needed
}

void Scene::MarkDestroying(GameObject& o) {
  if (o.destroying_) return;
  // Set before any hook, so a hook that destroys the same object again returns at once instead of
  // recursing.
  o.destroying_ = true;
  StructureChanged();
  bool wasActive = o.activeInHierarchy_;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (wasActive) SendDisable(c);
    c.runnable_ = false;
    StopRoutines(c);
  }
  // Runs after all components are disabled and their routines stopped. They are still alive here,
  // so handles between them resolve; handles to this object go dead at the end, after the
  // children's hooks.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.created_ && c.Alive()) RunHook(c, "OnDestroy", [&] { c.OnDestroy(); });
  }
  std::vector<Transform*> children = o.transform_->children_;
  for (Transform* child : children) MarkDestroying(child->gameObject());
  o.activeInHierarchy_ = false;
  for (auto& c : o.components_) c->MarkDead();
  o.MarkDead();
}

void Scene::Sweep() {
  double now = Time::time();
  // By index, since the hooks run by Destroy() may append further delayed entries.
  for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
    if (delayedDestroys_[i].at > now) continue;
    if (GameObject* o = delayedDestroys_[i].object.Get()) Destroy(*o);
    delayedDestroys_[i].object = nullptr;
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
  // Frees the frames of stopped routines while the objects their locals may refer to still exist.
  CompactRoutines();
  if (destroyQueue_.empty()) {
    // Services end every frame, with or without destruction.
    for (SceneService* s : std::vector<SceneService*>(serviceOrder_)) s->EndFrame();
    return;
  }
  // Only whether the queue was empty matters here; what to free is found by the destroying_ and
  // alive flags.
  destroyQueue_.clear();
  StructureChanged();

  for (auto& o : objects_)
    if (o->destroying_) {
      // Only the top of a destroyed branch has to leave a surviving parent's child list; below it,
      // parent and child go together.
      if (o->transform_->parent_ && !o->transform_->parent_->gameObject().destroying_)
        o->transform_->DetachFromParent();
      o->transform_->parent_ = nullptr;
      o->transform_->children_.clear();
    }
  // The raw pointers in components_ go before the objects that own the components are freed, and
  // the cached hook lists, which hold the same pointers, are marked for rebuilding.
  std::erase_if(components_, [](Component* c) { return !c->Alive(); });
  HookMembersChanged();
  std::erase_if(pendingStarts_, [](const Ref<Component>& c) { return !c; });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroying_; });
  for (auto& o : objects_)
    std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->Alive(); });
  for (SceneService* s : std::vector<SceneService*>(serviceOrder_)) s->EndFrame();
}

// ---- frame stages ----

void Scene::RunStarts() {
  if (pendingStarts_.empty()) return;
  std::vector<Ref<Component>> batch;
  // Components enabled by an OnStart land in the emptied queue and wait for the next RunStarts(),
  // so this loop cannot go on forever.
  batch.swap(pendingStarts_);
  for (auto& ref : batch) {
    Component* c = ref.Get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->enableSent_) continue;  // re-queued when enabled again
    c->started_ = true;
    RunHook(*c, "OnStart", [&] { c->OnStart(); });
    // Becomes runnable only now, so OnFrame and OnPhysicsStep never come before OnStart.
    if (c->Alive()) UpdateRunnable(*c);
  }
}

void Scene::RunPhysicsStep() {
  RunEveryFrameHook(physicsStepHooks_, Component::kPhysicsStepHook, "OnPhysicsStep", &Component::OnPhysicsStep);
  // The count is fixed at the start, so routines begun by a resumed one wait for the next step.
  // The reference stays valid when routines_ grows, as each entry is allocated on its own.
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    RunningRoutine& r = *routines_[i];
    if (!r.stopped && r.handle.promise().wait == WaitKind::PhysicsStep) Resume(r);
  }
  for (SceneService* s : std::vector<SceneService*>(serviceOrder_)) s->StepPhysics(Time::fixedDeltaTime());
}

void Scene::RunFrameHooks() { RunEveryFrameHook(frameHooks_, Component::kFrameHook, "OnFrame", &Component::OnFrame); }

void Scene::RunLateFrameHooks() {
  RunEveryFrameHook(lateFrameHooks_, Component::kLateFrameHook, "OnLateFrame", &Component::OnLateFrame);
}

// Components made during the stage wait for the next one, as the list is
// taken when the stage begins; whether each runs is decided as it is reached.
void Scene::RunEveryFrameHook(HookList& list, uint8_t hook, const char* hookName, void (Component::*method)()) {
  // The list is rebuilt only when the set of components has changed. A component whose type marks
  // this hook as empty is left out, which spares the call; one without type information stays in.
  if (list.version != hookMembersVersion_) {
    list.members.clear();
    for (Component* c : components_)
      if (!(c->type_ && (c->type_->emptyHooks & hook))) list.members.push_back(c);
    list.version = hookMembersVersion_;
  }
  for (size_t i = 0, n = list.members.size(); i < n; ++i) {
    Component* c = list.members[i];
    if (!c->runnable_) continue;
    RunHook(*c, hookName, [&] { (c->*method)(); });
  }
}

void Scene::AdvanceTweens() {
  for (SceneService* s : std::vector<SceneService*>(serviceOrder_)) s->AdvanceTweens(Time::deltaTime());
}

void Scene::Render() {
  for (SceneService* s : std::vector<SceneService*>(serviceOrder_)) s->Render();
}

void Scene::RunQuitHooks() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    // Inactive components are told too, provided their OnCreate has run.
    if (c->Alive() && c->created_) RunHook(*c, "OnQuit", [&] { c->OnQuit(); });
  }
}

// ---- routines ----

RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner.Alive() || !owner.gameObject().activeInHierarchy_ || owner.gameObject().destroying_) {
    ReportError(owner.TypeName() + " on '" + owner.gameObject().name() +
                "': a routine cannot start while its object is inactive");
    // Release() took the frame away from the Routine object, so nothing else would free it.
    h.destroy();
    return {};
  }
  // The owner's life token is kept beside the raw pointer, so ResumeRoutines() can tell that the
  // owner died without touching it.
  auto r = std::make_unique<RunningRoutine>(RunningRoutine{h, &owner, owner.Life(), nextRoutineId_++});
  RunningRoutine& ref = *r;
  RoutineHandle handle(ref.id, h.promise().completion);
  routines_.push_back(std::move(r));
  Resume(ref);  // the steps before the first wait run now
  return handle;
}

void Scene::Resume(RunningRoutine& r) {
  auto& p = r.handle.promise();
  // Cleared before resuming, because the next co_await writes the new wait into the promise during
  // resume().
  p.wait = WaitKind::None;
  p.awaited.reset();
  r.handle.resume();
  if (r.handle.done()) {
    if (p.error) {
      try {
        std::rethrow_exception(p.error);
      } catch (const std::exception& e) {
        ReportError(r.owner->TypeName() + ": routine: " + e.what());
      } catch (...) {
        ReportError(r.owner->TypeName() + ": routine: unknown error");
      }
    }
    r.stopped = true;
    // Completes after an error as well, so a routine awaiting this one goes on instead of waiting
    // forever.
    p.completion.Complete();
  }
}

void Scene::ResumeRoutines() {
  double now = Time::time();
  uint64_t frame = Time::frameCount();
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    RunningRoutine& r = *routines_[i];
    if (r.stopped) continue;
    if (!r.ownerLife->alive) {
      // Stopping also completes the routine, which releases any other routine that awaits it.
      StopRoutine(RoutineHandle(r.id, r.handle.promise().completion));
      continue;
    }
    auto& p = r.handle.promise();
    // WaitSeconds(0.5) at time 2.0 in frame 120 sets until to 2.5 and resumes in the first later
    // frame at or past 2.5. The frame test makes NextFrame, a wait of 0 seconds, skip the current
    // frame. A routine awaiting one that ends in this pass resumes in the same pass if it stands
    // later in the list, otherwise at the next call.
    bool ready = (p.wait == WaitKind::Seconds && now >= p.until && frame > p.suspendedFrame) ||
                 (p.wait == WaitKind::Completion && (!p.awaited || p.awaited->done));
    if (ready) Resume(r);
  }
  CompactRoutines();
}

void Scene::StopRoutine(const RoutineHandle& handle) {
  for (auto& r : routines_)
    if (r->id == handle.id() && !r->stopped) {
      // Only marks the routine: the call may come from inside it, and its frame must outlive that
      // call. It then runs on to its next wait and is not resumed.
      r->stopped = true;
      r->handle.promise().completion.Complete();
    }
}

void Scene::StopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r->owner == &owner && !r->stopped) {
      r->stopped = true;
      r->handle.promise().completion.Complete();
    }
}

size_t Scene::runningRoutineCount() const {
  // Stopped routines may still be listed until the next CompactRoutines(), so the list's size
  // would count too many.
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->stopped; }));
}

void Scene::CompactRoutines() {
  // Frames are destroyed only here, never while the routine runs.
  std::erase_if(routines_, [](const std::unique_ptr<RunningRoutine>& r) {
    if (!r->stopped) return false;
    // A coroutine handle does not own its frame, so erasing the entry alone would leak it.
    r->handle.destroy();
    return true;
  });
}

}  // namespace engine
