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
// draws with its root.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;
class GameObject;

class Canvas final : public Component {
 public:
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  void Describe(Fields& f) override {
    f("referenceResolution", referenceResolution, Range{0, 16384});
    f("matchWidthOrHeight", matchWidthOrHeight);
    f("sortingOrder", sortingOrder);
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

  // Places the canvas object on the screen (centre, scale).
  void Place();
  // Place, then reconciles every active RectTransform under the canvas and
  // puts the sliders' fills and handles and the toggles' marks in place.
  void Layout();
  // Draws the active, enabled graphics under the canvas (Layout first).
  void Draw(Renderer& renderer);

 private:
  void RegisterOverlay();
  void DrawTree(Renderer& renderer, GameObject& object, float alpha);

  int overlayId_ = 0;
  int overlayOrder_ = 0;
};

}  // namespace engine
