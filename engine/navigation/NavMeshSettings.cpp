#include "engine/navigation/NavMeshSettings.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
const Registration registration("engine", [] { TypeRegistry::Register<NavMeshSettings>("NavMeshSettings"); });
}  // namespace

}  // namespace engine
