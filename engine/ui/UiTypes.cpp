#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterUiTypes() {}

}  // namespace engine
