// RenderOverlays: per-scene draw callbacks run after the world pass, in
// screen space — how the UI module puts canvases over the world. An
// overlay lives while its owner component does (or until removed).
//
//   scene.Service<RenderOverlays>().Add(Ref<Component>(*this), sortOrder,
//                                        [this](Renderer& r) { DrawCanvas(r); });
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"

namespace engine {

class Renderer;

class RenderOverlays final : public SceneService {
 public:
  using Draw = std::function<void(Renderer&)>;
  using SceneService::SceneService;

  // Returns an id for Remove. Lower order draws first (further back); ties keep the order added.
  int Add(Ref<Component> owner, int order, Draw draw);
  void Remove(int id);
  // Runs the overlays whose owners are alive and active and enabled; drops the rest.
  void DrawAll(Renderer& renderer);
  size_t count() const { return overlays_.size(); }

 private:
  struct Overlay {
    int id;
    int order;
    Ref<Component> owner;
    Draw draw;
  };
  std::vector<Overlay> overlays_;
  int nextId_ = 1;
};

}  // namespace engine
