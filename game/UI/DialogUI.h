// DialogUI: the dialogue window. While a dialogue is open the on-screen
// sticks ignore touches.
#pragma once

#include "engine/core/Component.h"

namespace game {

class DialogUI : public engine::Component {
 public:
  static inline bool isDialogActive = false;
};

}  // namespace game
