/*
 * Turns pointer input into calls on the controls of one scene. AdvanceTweens lays out the canvases
 * and refreshes the controls before it routes pointers, so hit tests use this frame's rectangles.
 * Routing runs from RoutePointers through Handle, which owns the list of captures, to Send, which
 * builds the event and calls the target. Hit tests run from Raycast through HitSearch, which walks
 * one layer at a time. A control's listeners may change the hierarchy or the captures during a
 * call, so the loops that lead to such calls run over copies.
 */
#include "engine/ui/UiService.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Folds one object's group into the effect inherited so far. Alphas multiply (0.5 under 0.5 gives
// 0.25) and the flags are and-ed, so a child group cannot switch back on what a parent switched
// off unless it ignores its parents. Such a group replaces the inherited effect, so groups must be
// applied from the outermost inward.
CanvasGroup::Effect Combine(CanvasGroup::Effect e, const GameObject& object) {
  const CanvasGroup* g = object.GetComponent<CanvasGroup>();
  if (!g || !g->enabled()) return e;
  if (g->ignoreParentGroups) return {g->alpha, g->interactable, g->blocksRaycasts};
  return {e.alpha * g->alpha, e.interactable && g->interactable, e.blocksRaycasts && g->blocksRaycasts};
}

// The nearest enabled pointer target on the object or above it.
PointerTarget* TargetAbove(GameObject& object) {
  // The walk begins at the object itself, so a hit on a graphic inside a control finds that
  // control.
  for (Transform* t = &object.transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* p = dynamic_cast<PointerTarget*>(c.get()); p && c->Alive() && c->enabled()) return p;
  return nullptr;
}

// Appends to out without clearing it, parents before children. An inactive or dying object cuts
// off its whole subtree.
void CollectControls(GameObject& object, std::vector<Ref<Component>>& out) {
  if (!object.activeInHierarchy() || object.destroying()) return;
  for (auto& c : object.components())
    if (c->Alive() && c->enabled() && (dynamic_cast<Slider*>(c.get()) || dynamic_cast<Toggle*>(c.get())))
      out.emplace_back(c.get());
  for (Transform* child : object.transform().children()) CollectControls(child->gameObject(), out);
}

// What the canvas groups above a nested layer give it.
CanvasGroup::Effect EffectAbove(const GameObject& object) {
  // Parents are gathered upward but applied from the root down, as Combine needs. The object's own
  // group is left out because Visit applies it.
  std::vector<const GameObject*> above;
  for (Transform* t = object.transform().parent(); t; t = t->parent()) above.push_back(&t->gameObject());
  CanvasGroup::Effect e{};
  for (auto it = above.rbegin(); it != above.rend(); ++it) e = Combine(e, **it);
  return e;
}

// The state of one walk over one layer. Once found is set the rest of the walk is skipped, so each
// search needs a fresh instance.
struct HitSearch {
  Vec2 ui;                            // the pointer in UI world units
  const GameObject* layer = nullptr;  // the canvas searched; nested layers are searched on their own
  bool found = false;
  PointerTarget* target = nullptr;

  // Visits the last child first and the object after its children, the reverse of drawing order,
  // so the topmost catch wins. The effect is passed by value, so one child's group does not leak
  // into its siblings.
  void Visit(GameObject& object, CanvasGroup::Effect effect) {
    if (!object.activeInHierarchy() || object.destroying()) return;
    // The layer's own object is exempt, or searching a nested layer would end at its first step.
    if (&object != layer && Canvas::StartsNestedLayer(object)) return;
    effect = Combine(effect, object);
    const auto& children = object.transform().children();
    for (auto it = children.rbegin(); it != children.rend() && !found; ++it) Visit((*it)->gameObject(), effect);
    // Tested only after the children, because a child group with ignoreParentGroups can take the
    // pointer even under a group that lets it through.
    if (found || !effect.interactable || !effect.blocksRaycasts) return;
    RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt || !Catches(object)) return;
    // The pointer is brought into the element's own space, so position, rotation and scale are
    // accounted for. Children were already tried, so one reaching outside its parent's rectangle
    // can still be hit.
    if (!rt->rect().Contains(object.transform().InverseTransformPoint(Vec3(ui)).xy())) return;
    PointerTarget* t = TargetAbove(object);
    if (t && !t->IsInteractable()) return;  // a disabled control lets the pointer through
    found = true;
    target = t;
  }
  // A graphic catches only with raycastTarget set, while an enabled pointer target catches even
  // with no graphic on its object.
  static bool Catches(const GameObject& object) {
    for (auto& c : object.components()) {
      if (!c->Alive() || !c->enabled()) continue;
      if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
        if (g->raycastTarget) return true;
      } else if (dynamic_cast<const PointerTarget*>(c.get())) {
        return true;
      }
    }
    return false;
  }
};

// The names follow the order of UiService::Phase (Down 0, Move 1, Up 2) and the index is not
// checked, so change both together.
const char* PhaseName(int phase) {
  static const char* const names[] = {"OnPointerDown", "OnDrag", "OnPointerUp"};
  return names[phase];
}

}  // namespace

void UiService::AdvanceTweens(float) {
  Layout();
  RoutePointers();
}

// Adding a canvas again leaves one entry but gives it a new sequence, which puts it above others
// of equal sortingOrder.
void UiService::AddCanvas(Canvas& canvas) {
  RemoveCanvas(canvas);
  canvases_.push_back({Ref<Canvas>(canvas), nextSequence_++});
}

void UiService::RemoveCanvas(const Canvas& canvas) {
  std::erase_if(canvases_, [&](const CanvasEntry& e) { return !e.canvas || e.canvas.Get() == &canvas; });
}

// Sorts the mutable list in place when needed. Orders 0, 5, 0 added in that turn come out as
// first, third, second. Callers test for active, root or layer canvases themselves.
std::vector<Canvas*> UiService::canvases() const {
  auto before = [](const CanvasEntry& a, const CanvasEntry& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.sequence < b.sequence;
  };
  bool allLive = std::all_of(canvases_.begin(), canvases_.end(), [](const CanvasEntry& e) { return bool(e.canvas); });
  // The comparison dereferences both canvases, so is_sorted may run only when all are live, and
  // dead entries are erased before the sort.
  if (!allLive || !std::is_sorted(canvases_.begin(), canvases_.end(), before)) {
    std::erase_if(canvases_, [](const CanvasEntry& e) { return !e.canvas; });
    std::sort(canvases_.begin(), canvases_.end(), before);  // sequences differ: no ties
  }
  std::vector<Canvas*> out;
  out.reserve(canvases_.size());
  for (auto& e : canvases_) out.push_back(e.canvas.Get());
  return out;
}

void UiService::Layout() {
  std::vector<Canvas*> list = canvases();
  for (Canvas* c : list)
    if (c->isActiveAndEnabled()) c->Layout();
  // The flag forces the first walk, since the version's starting 0 could equal the scene's own.
  if (!controlsFound_ || controlsVersion_ != scene().structureVersion()) {
    controls_.clear();
    for (Canvas* c : list)  // a root's walk includes its nested layers
      if (c->isActiveAndEnabled() && c->isRootCanvas()) CollectControls(c->gameObject(), controls_);
    controlsFound_ = true;
    controlsVersion_ = scene().structureVersion();
  }
  // Values written straight into the fields are announced here, after the
  // walk, since listeners may change the hierarchy.
  for (auto& ref : std::vector<Ref<Component>>(controls_)) {
    // An earlier listener in this loop may have destroyed or disabled this control, so it is
    // checked just before use.
    Component* c = ref.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // Caught per control, so one throwing listener does not keep the others from refreshing.
    try {
      if (auto* s = dynamic_cast<Slider*>(c)) s->Refresh();
      else if (auto* t = dynamic_cast<Toggle*>(c)) t->Refresh();
    } catch (const std::exception& e) {
      Scene::ReportError(c->TypeName() + " on '" + c->gameObject().name() + "': value change: " + e.what());
    }
  }
}

// Goes from the top layer down and stops at the first catch, even one without a target, so a panel
// shields the layers below it.
UiService::Hit UiService::Raycast(Vec2 screen) const {
  std::vector<Canvas*> list = canvases();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!(*it)->isActiveAndEnabled() || !(*it)->isLayer()) continue;
    HitSearch search{ScreenToUi(screen), &(*it)->gameObject()};
    search.Visit((*it)->gameObject(), EffectAbove((*it)->gameObject()));
    if (search.found) return {true, search.target};
  }
  return {};
}

PointerTarget* UiService::TargetAt(Vec2 screen) const { return Raycast(screen).target; }
bool UiService::IsOverUi(Vec2 screen) const { return Raycast(screen).found; }

PointerTarget* UiService::CapturedBy(int pointerId) const {
  for (auto& c : captures_)
    if (c.pointerId == pointerId) return c.target.Get();
  return nullptr;
}

// The result points into captures_ and is invalid after an entry is added or erased.
UiService::Capture* UiService::Find(int pointerId) {
  for (auto& c : captures_)
    if (c.pointerId == pointerId) return &c;
  return nullptr;
}

void UiService::RoutePointers() {
  const bool mouseIsPointer = !Input::mouseAsTouch();
  // A pointer that vanished without an up (input reset, mode switch) ends where it was last seen.
  for (Capture c : std::vector<Capture>(captures_)) {
    bool present = false;
    if (c.pointerId == PointerEventData::kMousePointer) {
      // The frame of the release still counts as present, so the up is sent below at the current
      // position, not here at the last one.
      present = mouseIsPointer && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0));
    } else {
      for (const Touch& t : Input::touches()) present = present || t.fingerId == c.pointerId;
    }
    if (!present) Handle(c.pointerId, Phase::Up, c.lastPosition);
  }

  for (const Touch& t : std::vector<Touch>(Input::touches())) {
    switch (t.phase) {
      case TouchPhase::Began:
        Handle(t.fingerId, Phase::Down, t.position);
        break;
      case TouchPhase::Moved:
        Handle(t.fingerId, Phase::Move, t.position);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        Handle(t.fingerId, Phase::Up, t.position);
        break;
      case TouchPhase::Stationary:
        break;
    }
  }

  if (mouseIsPointer) {
    Vec2 m = Input::mousePosition();
    const int id = PointerEventData::kMousePointer;
    // A press and release within one frame sends Down and then Up.
    if (Input::GetMouseButtonDown(0)) Handle(id, Phase::Down, m);
    else if (Input::GetMouseButton(0) && !(m == lastMouse_)) Handle(id, Phase::Move, m);
    if (Input::GetMouseButtonUp(0)) Handle(id, Phase::Up, m);
  }
  lastMouse_ = Input::mousePosition();
}

void UiService::Handle(int pointerId, Phase phase, Vec2 position) {
  Capture* held = Find(pointerId);
  switch (phase) {
    case Phase::Down: {
      // This erases the capture, so held must not be used afterwards.
      if (held) Handle(pointerId, Phase::Up, held->lastPosition);  // a down without the up before it
      PointerTarget* target = TargetAt(position);
      // Nothing is captured here, so this pointer's later moves and up are ignored, and dragging
      // onto a control does not press it.
      if (!target) return;
      for (auto& c : captures_)
        if (c.target.Get() == target) return;  // held by another pointer
      captures_.push_back({pointerId, Ref<PointerTarget>(target), position, position});
      Capture copy = captures_.back();
      Send(copy, phase, position);
      if (Capture* c = Find(pointerId)) c->lastPosition = copy.lastPosition;
      return;
    }
    case Phase::Move: {
      if (!held || held->lastPosition == position) return;
      Capture copy = *held;
      // Stored before sending, since a handler may invalidate held. The copy keeps the old
      // position for the delta: from (10, 10) to (13, 10) gives (3, 0).
      held->lastPosition = position;
      Send(copy, phase, position);
      return;
    }
    case Phase::Up: {
      if (!held) return;
      Capture copy = *held;
      // Released before sending, so the handler already sees the pointer as free.
      std::erase_if(captures_, [&](const Capture& c) { return c.pointerId == pointerId; });
      Send(copy, phase, position);
      return;
    }
  }
}

void UiService::Send(Capture& capture, Phase phase, Vec2 position) {
  PointerEventData e;
  e.pointerId = capture.pointerId;
  e.position = position;
  e.delta = position - capture.lastPosition;
  e.pressPosition = capture.pressPosition;
  // What lies under the pointer now, which may differ from the target during a drag.
  e.hovered = Ref<Component>(TargetAt(position));
  capture.lastPosition = position;
  PointerTarget* t = capture.target.Get();
  if (!t || !t->isActiveAndEnabled()) return;
  try {
    switch (phase) {
      case Phase::Down:
        t->OnPointerDown(e);
        break;
      case Phase::Move:
        t->OnDrag(e);
        break;
      case Phase::Up:
        t->OnPointerUp(e);
        break;
    }
  } catch (const std::exception& ex) {
    Scene::ReportError(t->TypeName() + " on '" + t->gameObject().name() + "': " + PhaseName(static_cast<int>(phase)) +
                       ": " + ex.what());
  }
}

}  // namespace engine
