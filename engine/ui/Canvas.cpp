/*
 * Lays out and draws a tree of UI objects as a screen overlay. Enabling a layer registers it with
 * UiService and adds a RenderOverlays callback; that callback runs Draw, which calls Layout and
 * then walks the tree with DrawTree. Layout on a root canvas replays a flat list of steps built by
 * PlanLayout and rebuilds it when the scene's structure version changes. Nested canvases leave
 * layout to their root, and those with their own sorting are skipped by the outer walk and draw
 * themselves.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderOverlays.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiService.h"

namespace engine {

// Blends the logarithms of the two ratios. With a 1920×1080 reference on a 3840×1080 screen, w is
// 1 and h is 0, so a match of 0.5 gives 2^0.5, about 1.41.
float Canvas::scaleFactor() const {
  // The fields are public and can change after OnCreate has checked them; this keeps a zero or
  // negative reference out of the division and the logarithm.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
  float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
  float m = std::fmin(std::fmax(matchWidthOrHeight, 0.0f), 1.0f);
  return std::exp2(w + (h - w) * m);
}

Vec2 Canvas::size() const {
  float s = scaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

// A Canvas component above counts even when it is disabled, as enabled() is not consulted here.
bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

bool Canvas::isLayer() const { return overrideSorting || isRootCanvas(); }

bool Canvas::StartsNestedLayer(const GameObject& object) {
  const Canvas* c = object.GetComponent<Canvas>();
  return c && c->enabled() && c->overrideSorting && !c->isRootCanvas();
}

// Starts at the parent, because DrawTree applies the group on the canvas's own object itself.
float Canvas::InheritedAlpha() const {
  std::vector<const GameObject*> above;
  for (Transform* t = transform().parent(); t; t = t->parent()) above.push_back(&t->gameObject());
  float alpha = 1;
  // Goes from the outermost group inwards, since ignoreParentGroups discards what was gathered so
  // far: 0.5, then 0.8 ignoring its parents, then 0.5 gives 0.4.
  for (auto it = above.rbegin(); it != above.rend(); ++it)
    if (const CanvasGroup* g = (*it)->GetComponent<CanvasGroup>(); g && g->enabled())
      alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
  return alpha;
}

// Each canvas found on the way up replaces the last, so the outermost one supplies the scale.
float Canvas::LayoutScale() const {
  const Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root->scaleFactor();
}

void Canvas::OnCreate() {
  auto report = [&](const std::string& what) {
    Scene::ReportError("Canvas on '" + gameObject().name() + "': " + what);
  };
  // Written as a negated test so that NaN, which fails every comparison, is replaced too; the
  // match below is checked the same way.
  if (!(referenceResolution.x > 0 && referenceResolution.y > 0)) {
    report("referenceResolution must be positive; using 1920×1080");
    referenceResolution = {1920, 1080};
  }
  if (!(matchWidthOrHeight >= 0 && matchWidthOrHeight <= 1)) {
    report("matchWidthOrHeight must be between 0 and 1; using 0.5");
    matchWidthOrHeight = 0.5f;
  }
  Place();
}

void Canvas::OnEnable() {
  if (!isLayer()) return;
  scene().Service<UiService>().AddCanvas(*this);
  RegisterOverlay();
}

// Also copes with a canvas that never became a layer: overlayId_ is then 0, which stands for no
// overlay.
void Canvas::OnDisable() {
  if (auto* overlays = scene().FindService<RenderOverlays>(); overlays && overlayId_) overlays->Remove(overlayId_);
  overlayId_ = 0;
  if (auto* ui = scene().FindService<UiService>()) ui->RemoveCanvas(*this);
}

// Removes the previous overlay first, so a canvas holds one at a time. overlayOrder_ remembers the
// order it was added with, which lets Layout notice a later change to sortingOrder.
void Canvas::RegisterOverlay() {
  auto& overlays = scene().Service<RenderOverlays>();
  if (overlayId_) overlays.Remove(overlayId_);
  overlayOrder_ = sortingOrder;
  overlayId_ = overlays.Add(Ref<Component>(*this), sortingOrder, [this](Renderer& r) { Draw(r); });
}

void Canvas::Place() {
  if (!isRootCanvas()) return;
  Transform& t = transform();
  float s = scaleFactor();
  Vec3 centre{static_cast<float>(Screen::width()) / 2.0f, static_cast<float>(Screen::height()) / 2.0f, 0};
  // Each value is compared before it is set, so an unchanged screen causes no Transform writes.
  if (!(t.localPosition() == centre)) t.SetLocalPosition(centre);
  if (!(t.localScale() == Vec3{s, s, 1})) t.SetLocalScale({s, s, 1});
  if (!(t.localRotation() == Quat{})) t.SetLocalRotation(Quat{});
}

namespace {

// The unplanned walk, used when the structure changes in the middle of a layout. It reads the live
// tree and uses Sync, which needs no parent rectangle passed in.
void LayoutTree(GameObject& object) {
  if (!object.activeInHierarchy() || object.destroying()) return;
  if (RectTransform* rt = object.GetComponent<RectTransform>()) rt->Sync();
  for (auto& c : object.components()) {
    if (!c->Alive() || !c->enabled()) continue;
    if (auto* slider = dynamic_cast<Slider*>(c.get())) slider->UpdateVisuals();
    else if (auto* toggle = dynamic_cast<Toggle*>(c.get())) toggle->UpdateGraphic();
    if (auto* selectable = dynamic_cast<Selectable*>(c.get())) selectable->UpdateTransition();
  }
  // Iterates over a copy of the child list, as updating a control may alter the hierarchy during
  // the walk.
  for (Transform* child : std::vector<Transform*>(object.transform().children())) LayoutTree(child->gameObject());
}

}  // namespace

// Records a node before descending, so a parent's index is lower than its children's and its Sync
// step comes first. The canvas object has parent -1 and gets no Sync step; Layout fills in its
// rectangle.
void Canvas::PlanObject(GameObject& object, int parent) {
  if (!object.activeInHierarchy() || object.destroying()) return;
  const int node = static_cast<int>(layoutNodes_.size());
  RectTransform* rt = object.GetComponent<RectTransform>();
  // An object without a RectTransform still gets a node, whose empty rectangle its children use as
  // their parent's.
  layoutNodes_.push_back({Ref<RectTransform>(rt), parent, UiRect{}});
  if (rt && parent >= 0) layoutSteps_.push_back({LayoutStep::Sync, node, nullptr});
  for (auto& c : object.components()) {
    if (!c->Alive() || !c->enabled()) continue;
    Ref<Component> ref(c.get());
    if (dynamic_cast<Slider*>(c.get())) layoutSteps_.push_back({LayoutStep::SliderVisuals, node, ref});
    else if (dynamic_cast<Toggle*>(c.get())) layoutSteps_.push_back({LayoutStep::ToggleGraphic, node, ref});
    // Not part of the else chain above: a slider or toggle that is also a Selectable needs both
    // steps.
    if (dynamic_cast<Selectable*>(c.get())) layoutSteps_.push_back({LayoutStep::Transition, node, ref});
  }
  for (Transform* child : object.transform().children()) PlanObject(child->gameObject(), node);
}

void Canvas::PlanLayout() {
  layoutNodes_.clear();
  layoutSteps_.clear();
  PlanObject(gameObject(), -1);
  planned_ = true;
  plannedVersion_ = scene().structureVersion();
}

void Canvas::Layout() {
  // Comes before the root check so that nested layers pick up a changed sortingOrder too.
  if (overlayId_ && overlayOrder_ != sortingOrder) RegisterOverlay();
  if (!isRootCanvas()) return;  // a nested layer is laid out with its root
  Place();
  Scene& s = scene();
  if (!planned_ || plannedVersion_ != s.structureVersion()) PlanLayout();
  if (layoutNodes_.empty()) return;  // the canvas object is on its way out
  Vec2 canvasSize = size();
  // Centred on the origin because Place puts the object at the screen centre: a 1920×1080 canvas
  // gives {-960, -540, 1920, 1080}.
  layoutNodes_[0].rect = {-canvasSize.x / 2, -canvasSize.y / 2, canvasSize.x, canvasSize.y};
  for (const LayoutStep& step : layoutSteps_) {
    switch (step.kind) {
      case LayoutStep::Sync: {
        // Parents come before their children, so the parent's rect is this frame's.
        LayoutNode& n = layoutNodes_[static_cast<size_t>(step.node)];
        const UiRect& parent = layoutNodes_[static_cast<size_t>(n.parent)].rect;
        // The Ref may have emptied since planning; the rectangle is then cleared so that children
        // don't use an old one.
        if (RectTransform* rt = n.rectTransform.Get()) {
          rt->SyncIn(parent);
          n.rect = rt->RectIn(parent);
        } else {
          n.rect = {};
        }
        break;
      }
      case LayoutStep::SliderVisuals:
        // The static_cast relies on PlanObject, which records this kind only after a dynamic_cast
        // to Slider succeeded; the other control steps work alike.
        if (auto* slider = static_cast<Slider*>(step.component.Get())) slider->UpdateVisuals();
        break;
      case LayoutStep::ToggleGraphic:
        if (auto* toggle = static_cast<Toggle*>(step.component.Get())) toggle->UpdateGraphic();
        break;
      case LayoutStep::Transition:
        if (auto* selectable = static_cast<Selectable*>(step.component.Get())) selectable->UpdateTransition();
        break;
    }
    if (plannedVersion_ != s.structureVersion()) {
      // A step switched something on or off: walk the tree as it is now
      // (every step is idempotent, so what ran already may run again).
      planned_ = false;
      LayoutTree(gameObject());
      return;
    }
  }
}

void Canvas::Draw(Renderer& renderer) {
  if (!isLayer()) return;  // overrideSorting switched off: it draws with its root now
  Layout();
  // The walk begins at this canvas's object, so alpha and scale from further up have to be passed
  // in.
  DrawTree(renderer, gameObject(), InheritedAlpha(), LayoutScale());
}

// Alpha is passed by value, so a group affects its own subtree and leaves its siblings alone.
void Canvas::DrawTree(Renderer& renderer, GameObject& object, float alpha, float scale) {
  if (!object.activeInHierarchy() || object.destroying()) return;
  // The canvas's own object is exempt; otherwise a nested layer would stop here and draw nothing.
  if (&object != &gameObject() && StartsNestedLayer(object)) return;  // it draws itself
  if (const CanvasGroup* g = object.GetComponent<CanvasGroup>(); g && g->enabled())
    alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
  UiDrawContext context{alpha, scale};
  for (auto& c : object.components()) {
    auto* graphic = dynamic_cast<Graphic*>(c.get());
    if (!graphic || !c->Alive() || !c->enabled() || !graphic->rectTransform()) continue;
    // Caught per graphic, so one that throws a standard exception is reported while the rest of
    // the tree still draws.
    try {
      graphic->Draw(renderer, context);
    } catch (const std::exception& e) {
      Scene::ReportError(graphic->TypeName() + " on '" + object.name() + "': drawing failed: " + e.what());
    }
  }
  for (Transform* child : object.transform().children()) DrawTree(renderer, child->gameObject(), alpha, scale);
}

namespace {
const Registration registration("engine", [] { TypeRegistry::Register<Canvas>("Canvas"); });
}  // namespace

}  // namespace engine
