// SceneEventsHandler: an empty component; a scene may carry it, and it does
// nothing.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SceneEventsHandler : public engine::Component {};

}  // namespace game
