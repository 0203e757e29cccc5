/*
 * Defines RegisterRenderTypes with an empty body, so calling it registers nothing itself.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterRenderTypes() {}

}  // namespace engine
