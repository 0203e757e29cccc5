// Renderable: a component drawn in the world pass. The pass draws every
// enabled renderable on an active object, with the tile layers, by
// sortingOrder (lower first, further back), then by creation order.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class WorldView;

class Renderable : public Component {
 public:
  int sortingOrder = 0;

  virtual void DrawWorld(const WorldView& view) = 0;
};

}  // namespace engine
