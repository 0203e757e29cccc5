/*
 * Registers the settings component by name and, when content is checked, passes its whole scene to
 * NavigationWorld, adding a problem when a message comes back.
 */
#include "engine/navigation/NavMeshSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

void NavMeshSettings::CheckContent(std::vector<std::string>& problems) const {
  if (std::string problem = NavigationWorld::CheckGridSize(gameObject().scene()); !problem.empty())
    problems.push_back(problem);
}

namespace {
const Registration registration("engine", [] { TypeRegistry::Register<NavMeshSettings>("NavMeshSettings"); });
}  // namespace

}  // namespace engine
