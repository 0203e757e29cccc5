#include "engine/navigation/NavPatrol.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavAgent.h"

namespace engine {

void NavPatrol::OnFrame() {
  NavAgent* agent = gameObject().GetComponent<NavAgent>();
  if (!agent || points.empty() || agent->hasPath()) return;
  current = (current + 1) % static_cast<int>(points.size());
  agent->SetDestination(points[static_cast<size_t>(current)]);
}

namespace {
const Registration registration("engine", [] { TypeRegistry::Register<NavPatrol>("NavPatrol"); });
}  // namespace

}  // namespace engine
