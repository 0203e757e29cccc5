/*
 * Sends an agent round a list of points in a loop, choosing the next one when the agent has no
 * path left. It also registers a content check that reports patrol points the scene's nav mesh
 * cannot reach.
 */
#include "engine/navigation/NavPatrol.h"

#include "engine/content/FieldType.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavigationCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavAgent.h"

namespace engine {

void NavPatrol::OnFrame() {
  NavAgent* agent = gameObject().GetComponent<NavAgent>();
  if (!agent || points.empty() || agent->hasPath()) return;
  // Advances before use and wraps: with 3 points, index 2 is followed by 0. If the agent still has
  // no path next frame, the index moves on again.
  current = (current + 1) % static_cast<int>(points.size());
  agent->SetDestination(points[static_cast<size_t>(current)]);
}

namespace {
// `storeys --check`: every point of a patrol lies on the scene's nav mesh.
void CheckPoints(const Scene& scene, const NavMesh* mesh, std::vector<NavigationCheck::Problem>& problems) {
  // Without a mesh there is nothing to measure against, so no point is reported.
  if (!mesh) return;
  for (auto& object : scene.objects())
    for (const NavPatrol* patrol : object->GetComponents<NavPatrol>())
      for (size_t i = 0; i < patrol->points.size(); ++i)
        if (Vec2 p = patrol->points[i]; !NavigationCheck::Reach(*mesh, p))
          problems.push_back({patrol, "point " + std::to_string(i) + " (" + NumberText(p.x) + ", " + NumberText(p.y) +
                                          ") lies off the nav mesh"});
}

const Registration registration("engine", [] {
  TypeRegistry::Register<NavPatrol>("NavPatrol");
  NavigationCheck::AddRule(&CheckPoints);
});
}  // namespace

}  // namespace engine
