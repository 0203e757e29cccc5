/*
 * Makes the three navigation components known to TypeRegistry by name, and for NavAgent also lists
 * the two operations callable by name, so renaming a string changes what content must write.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/NavPatrol.h"

namespace engine {

void RegisterNavigationTypes() {
  TypeRegistry::Register<NavAgent>("NavAgent", [](Operations<NavAgent>& ops) {
    ops("SetStopped", &NavAgent::SetStopped);
    ops("ResetPath", &NavAgent::ResetPath);
  });
  TypeRegistry::Register<NavMeshSettings>("NavMeshSettings");
  TypeRegistry::Register<NavPatrol>("NavPatrol");
}

}  // namespace engine
