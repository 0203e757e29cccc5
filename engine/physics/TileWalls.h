// TileWalls: the wall objects made for each Tilemap's solid cells
// (internal to engine/physics) — children of the map's object, tagged and
// layered "Wall", each with a BoxCollider2D.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Scene;
class Tilemap;

class TileWalls {
 public:
  explicit TileWalls(Scene& scene) : scene_(scene) {}

  // Finds tile layers when objects came or went (cheap otherwise), and
  // keeps the walls of known ones in step with their enabled flag.
  void Scan();
  bool scanned() const { return scanned_; }
  std::vector<GameObject*> Of(const Tilemap& tilemap) const;

 private:
  struct Entry {
    Ref<Tilemap> map;
    std::vector<Ref<GameObject>> walls;
    bool built = false;
  };
  void Build(Entry& entry);

  Scene& scene_;
  std::vector<Entry> entries_;
  bool scanned_ = false;
  size_t scannedObjectCount_ = static_cast<size_t>(-1);
};

}  // namespace engine
