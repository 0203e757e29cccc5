// InteractiveObject: something the player can interact with (press F or
// the interact button while near it).
#pragma once

#include "engine/core/Component.h"

namespace game {

class InteractiveObject : public engine::Component {
 public:
  virtual void Interact() = 0;
};

}  // namespace game
