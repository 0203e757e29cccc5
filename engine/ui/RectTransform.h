// RectTransform: the layout of a UI element, beside its Transform. The
// element's rectangle is placed in its parent's rectangle (the parent's
// RectTransform, or the canvas) by anchors — fractions of the parent rect
// that the element's edges follow — a pivot, an anchored position (the
// pivot's offset from the anchor point) and a size delta (the size on top
// of what the anchors stretch).
//
// The anchored position and the Transform's local position are two views
// of one place: moving the Transform (a tween, code) moves the anchored
// position, and setting the anchored position moves the Transform. They
// are reconciled by Sync(), which the UI runs before it lays out, draws
// or routes pointers, and which the accessors below run themselves.
#pragma once

#include <optional>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSpace.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  void Describe(Fields& f) override {
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("pivot", pivot);
    f("anchoredPosition", anchoredPosition);
    f("sizeDelta", sizeDelta);
  }
  void OnCreate() override { Sync(); }
  void OnEnable() override { Sync(); }

  // The element's rectangle in its own space (origin at the pivot, y up, canvas units).
  UiRect rect() const;
  // The parent's rectangle in the parent's own space; empty when there is no UI parent.
  UiRect parentRect() const;
  // Where an anchored position of (0, 0) puts the pivot, in the parent's space.
  Vec2 AnchorReference() const;
  Vec2 AnchorReferenceIn(const UiRect& parent) const;

  Vec2 AnchoredPosition();
  void SetAnchoredPosition(Vec2 position);
  // Reconciles the anchored position with the Transform's local position.
  void Sync();
  // The same two with the parent's rectangle already known (the layout walk
  // works its way down and passes it); not for a canvas's own object.
  UiRect RectIn(const UiRect& parent) const;
  void SyncIn(const UiRect& parent);
  // Syncs every RectTransform from the root down to this one (screen queries need it).
  void SyncChain();

  // The canvas that lays this element out (the outermost one above it), or nullptr.
  Canvas* canvas() const;

  // Screen space: logical pixels, origin top-left, y down.
  Vec2 ScreenPivot();
  Vec2 ScreenCenter();
  // The screen point as a point of this element's own space.
  Vec2 ScreenToLocal(Vec2 screen);
  bool ContainsScreenPoint(Vec2 screen);
  // The anchored position that puts this element's pivot on a screen point.
  Vec2 ScreenPointToAnchoredPosition(Vec2 screen);
  // A rectangle of this element's own space as a quad on the screen
  // (turned and scaled as the element is).
  Quad ScreenQuad(const UiRect& local);
  // Axis-aligned screen bounds of the element's rectangle.
  ScreenRect ScreenBounds();

 private:
  bool IsCanvasRoot() const;

  bool synced_ = false;
  Vec2 written_{};  // the local position Sync last left in the Transform
  Vec2 lastReference_{};
  Ref<Transform> lastParent_;
};

}  // namespace engine
