#include "engine/navigation/NavigationTypes.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterNavigationTypes() {}

}  // namespace engine
