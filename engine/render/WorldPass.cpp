/*
 * Draws a scene in one pass: drops the caches of dead tilemaps, gathers sprites and tile layers
 * into one flat list, then sorts and draws it. The list is refilled each pass, while the layer
 * caches persist between passes.
 */
#include "engine/render/WorldPass.h"

#include <algorithm>

#include "engine/content/Tilemap.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderable.h"
#include "engine/render/TileLayerCache.h"
#include "engine/render/WorldView.h"

namespace engine {

WorldPass::~WorldPass() = default;

const TileLayerCache* WorldPass::CacheOf(const Tilemap& map) const {
  auto it = layers_.find(&map);
  // A matching address is not enough: a new tilemap may sit where a dead one was, so the Ref must
  // agree too.
  return it != layers_.end() && it->second.map.Get() == &map ? it->second.cache.get() : nullptr;
}

void WorldPass::Draw(const WorldView& view) {
  // Layers whose tilemap is gone free their textures (and their key may be reused).
  std::erase_if(layers_, [](auto& entry) { return !entry.second.map; });

  items_.clear();
  size_t sequence = 0;
  for (auto& object : scene().objects()) {
    if (!object->activeInHierarchy() || object->destroying()) continue;
    for (auto& c : object->components()) {
      if (!c->enabled() || !c->Alive()) continue;
      if (auto* r = dynamic_cast<Renderable*>(c.get())) items_.push_back({r->sortingOrder, sequence++, r, false});
      else if (auto* m = dynamic_cast<Tilemap*>(c.get())) items_.push_back({m->sortingOrder, sequence++, m, true});
    }
  }
  // std::sort is not stable, so the sequence settles ties: orders 1, 0, 1 draw as items 1, 0, 2.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });

  for (const Item& item : items_) {
    if (!item.component->Alive()) continue;
    if (item.tilemap) {
      auto& map = static_cast<Tilemap&>(*item.component);
      Layer& layer = layers_[&map];
      // A first draw finds the empty Layer that operator[] just made, so it gets its cache here.
      if (layer.map.Get() != &map) layer = {Ref<Tilemap>(map), std::make_unique<TileLayerCache>()};
      layer.cache->Draw(map, view);
    } else {
      static_cast<Renderable&>(*item.component).DrawWorld(view);
    }
  }
  items_.clear();
}

}  // namespace engine
