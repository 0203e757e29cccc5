#include "engine/render/RenderOverlays.h"

#include <algorithm>

namespace engine {

int RenderOverlays::Add(Ref<Component> owner, int order, Draw draw) {
  int id = nextId_++;
  Overlay o{id, order, std::move(owner), std::move(draw)};
  // Kept sorted: after every overlay of a lower or equal order.
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                             [](int value, const Overlay& e) { return value < e.order; });
  overlays_.insert(at, std::move(o));
  return id;
}

void RenderOverlays::Remove(int id) {
  std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

void RenderOverlays::DrawAll(Renderer& renderer) {
  std::erase_if(overlays_, [](const Overlay& o) { return !o.owner; });
  // A callback may add or remove overlays: walk a snapshot of the ids.
  std::vector<int> ids;
  for (auto& o : overlays_) ids.push_back(o.id);
  for (int id : ids) {
    auto it = std::find_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; });
    if (it == overlays_.end()) continue;
    Component* owner = it->owner.Get();
    if (!owner || !owner->isActiveAndEnabled()) continue;
    Draw draw = it->draw;  // the list may change while it runs
    draw(renderer);
  }
}

}  // namespace engine
