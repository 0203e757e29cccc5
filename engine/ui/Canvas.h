// Canvas: the root of a UI drawn over the world in screen space. It is
// laid out at a reference resolution (1920×1080 unless set) and scaled to
// the logical screen: `matchWidthOrHeight` 0 follows the width, 1 the
// height, values between blend the two (logarithmically, so a screen twice
// as wide and half as tall as the reference keeps scale 1 at 0.5).
// Canvases draw by `sortingOrder` (lower first, further back); within one,
// children draw after (over) their parents, siblings in order.
//
// A canvas places its own object: the Transform sits at the screen centre
// scaled by the scale factor, so the local units of its children are
// canvas units while world positions under it are screen pixels (y up,
// see UiSpace.h).
// A Canvas below another canvas lays out like a plain RectTransform and
// draws with its root, unless it has `overrideSorting`: then it draws (and
// catches pointers) as a layer of its own at its `sortingOrder`, so that a
// menu can show above a canvas drawn over its root (a fade, say).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiSpace.h"

namespace engine {

class Renderer;
class GameObject;
class RectTransform;

class Canvas final : public Component {
 public:
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;
  bool overrideSorting = false;

  void Describe(Fields& f) override {
    f("referenceResolution", referenceResolution, Range{0, 16384});
    f("matchWidthOrHeight", matchWidthOrHeight);
    f("sortingOrder", sortingOrder);
    f("overrideSorting", overrideSorting);
  }
  // Reports (and replaces) a reference resolution or match that cannot work.
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas rectangle's size in canvas units (the screen divided by the scale).
  Vec2 size() const;
  bool isRootCanvas() const;
  // Draws as a layer of its own: a root canvas, or a nested one with overrideSorting.
  bool isLayer() const;
  // The object starts a nested layer, which the canvases above it leave out.
  static bool StartsNestedLayer(const GameObject& object);

  // Places the canvas object on the screen (centre, scale).
  void Place();
  // Place, then reconciles every active RectTransform under the canvas and
  // puts the sliders' fills and handles and the toggles' marks in place.
  // What to visit is found once and kept while the scene's objects and
  // components stay as they were (see Scene::structureVersion).
  void Layout();
  // Draws the active, enabled graphics under the canvas (Layout first).
  void Draw(Renderer& renderer);

 private:
  // One active object under the canvas, in walk order.
  struct LayoutNode {
    Ref<RectTransform> rectTransform;  // none on an object without one
    int parent;                        // index of the parent's node; -1 for the canvas object
    UiRect rect;                       // what RectTransform::parentRect() gives its children, this layout
  };
  // One thing the walk does, in order.
  struct LayoutStep {
    enum Kind : uint8_t { Sync, SliderVisuals, ToggleGraphic, Transition } kind;
    int node;
    Ref<Component> component;  // the control (not for Sync)
  };

  void RegisterOverlay();
  void DrawTree(Renderer& renderer, GameObject& object, float alpha, float scale);
  // The alpha the canvas groups above the canvas give it, and the root's scale.
  float InheritedAlpha() const;
  float LayoutScale() const;
  void DrawTree(Renderer& renderer, GameObject& object, float alpha);
  void PlanLayout();
  void PlanObject(GameObject& object, int parent);

  std::vector<LayoutNode> layoutNodes_;
  std::vector<LayoutStep> layoutSteps_;
  bool planned_ = false;
  uint64_t plannedVersion_ = 0;

  int overlayId_ = 0;
  int overlayOrder_ = 0;
};

}  // namespace engine
