// NavMeshSettings: how a scene's nav mesh is built. Put one on any object
// of the scene; without it the mesh keeps the largest radius of the
// scene's agents (0.35 when there are none) off the walls, at cell size 0.1.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace engine {

class NavMeshSettings : public Component {
 public:
  float agentRadius = 0.35f;
  float agentHeight = 2.0f;
  float cellSize = 0.1f;
  float searchExtent = 2.0f;  // how far off the mesh a target may lie and still be reached

  void Describe(Fields& f) override {
    f("agentRadius", agentRadius, Range{0, 100});
    f("agentHeight", agentHeight, Range{0.01, 100});
    f("cellSize", cellSize, Range{0.01, 10});
    f("searchExtent", searchExtent, Range{0.01, 1e4});
  }
  // The scene's nav mesh grid must stay buildable in bounded time and memory.
  void CheckContent(std::vector<std::string>& problems) const override;
};

}  // namespace engine
