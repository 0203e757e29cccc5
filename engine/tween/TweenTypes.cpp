/*
 * An empty registration hook: calling it registers no component types.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterTweenTypes() {}

}  // namespace engine
