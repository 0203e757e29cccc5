// TileLayerCache: a Tilemap's tiles drawn once into textures (chunks of
// up to 64×64 cells), so a frame draws a whole layer with one tinted copy
// per visible chunk. The chunks are rebuilt only when the layer's rows,
// legend or cell size change. Software renderers multiply the tint into
// copies of the visible chunks, again only when the tint's bytes change, so
// a tint that drifts a little every frame stays cheap.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Tilemap;
class WorldView;

class TileLayerCache {
 public:
  TileLayerCache();
  ~TileLayerCache();
  TileLayerCache(const TileLayerCache&) = delete;
  TileLayerCache& operator=(const TileLayerCache&) = delete;

  void Draw(const Tilemap& map, const WorldView& view);
  // How many times the tile images were assembled (tests watch the cache).
  uint64_t buildCount() const;
  // How many times a chunk's pixels were multiplied by the tint (software renderers).
  uint64_t bakeCount() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
