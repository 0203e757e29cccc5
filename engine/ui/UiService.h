// UiService: the UI of one scene — its canvases, the per-frame layout and
// the pointer routing. Each frame (in the tween stage, before the tweens)
// it lays out every canvas, lets the controls notice changed values, then
// reads engine::Input: every touch, and in PC input mode the mouse as one
// more pointer (in touch mode the mouse already is touch 0). A pointer
// that goes down is sent to the topmost interactable element under it,
// which then gets that pointer's drags and its up wherever it moves; an
// element held by one pointer ignores a second one. Inactive objects,
// disabled components and groups that are not interactable or do not
// block raycasts let pointers through; a plain raycast-target graphic
// (a panel) stops them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class GameObject;
class PointerTarget;

class UiService final : public SceneService {
 public:
  using SceneService::SceneService;
  // Routed before the tweens of the same stage run.
  int order() const override { return -100; }
  void AdvanceTweens(float dt) override;

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(const Canvas& canvas);
  // The root canvases, in drawing order (the last one is on top).
  std::vector<Canvas*> canvases() const;

  // Lays out every canvas and lets sliders and toggles notify changes.
  void Layout();
  // Reads this frame's pointers and sends the events.
  void RoutePointers();

  // The element a pointer going down here would reach; nullptr over no UI or a blocking graphic.
  PointerTarget* TargetAt(Vec2 screen) const;
  // True when a pointer here would hit the UI (an element or a blocking graphic).
  bool IsOverUi(Vec2 screen) const;
  // The element a pointer holds now, or nullptr.
  PointerTarget* CapturedBy(int pointerId) const;

 private:
  enum class Phase { Down, Move, Up };
  struct Capture {
    int pointerId;
    Ref<PointerTarget> target;
    Vec2 pressPosition;
    Vec2 lastPosition;
  };
  struct Hit {
    bool found = false;               // the pointer is over the UI
    PointerTarget* target = nullptr;  // who takes it; nullptr when a plain graphic stops it
  };
  struct CanvasEntry {
    Ref<Canvas> canvas;
    long sequence;
  };

  Hit Raycast(Vec2 screen) const;
  void Handle(int pointerId, Phase phase, Vec2 position);
  void Send(Capture& capture, Phase phase, Vec2 position);
  Capture* Find(int pointerId);

  // In drawing order, put in order again only when a canvas went or its
  // sortingOrder changed.
  mutable std::vector<CanvasEntry> canvases_;
  // The sliders and toggles under the canvases, kept while the scene's
  // structure stays the same.
  std::vector<Ref<Component>> controls_;
  bool controlsFound_ = false;
  uint64_t controlsVersion_ = 0;
  long nextSequence_ = 0;
  std::vector<Capture> captures_;
  Vec2 lastMouse_{};
};

}  // namespace engine
