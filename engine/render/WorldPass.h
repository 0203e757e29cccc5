// WorldPass: a scene's world drawing — every enabled Renderable and every
// Tilemap on an active object, sorted by sortingOrder then creation order,
// through one camera. Per-scene, so the tile-layer caches live and die
// with the scene.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/render/TileLayerCache.h"

namespace engine {

class Component;
class Tilemap;
class WorldView;

class WorldPass final : public SceneService {
 public:
  using SceneService::SceneService;
  ~WorldPass() override;

  void Draw(const WorldView& view);
  // The cache of one tile layer (created on first draw); nullptr before.
  const TileLayerCache* CacheOf(const Tilemap& map) const;

 private:
  struct Item {
    int order;
    size_t sequence;
    Component* component;  // valid for this pass only
    bool tilemap;
  };
  struct Layer {
    Ref<Tilemap> map;
    std::unique_ptr<TileLayerCache> cache;
  };
  std::vector<Item> items_;
  std::unordered_map<const Tilemap*, Layer> layers_;
};

}  // namespace engine
