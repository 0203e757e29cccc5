// QuitButton: the main menu's way out of the game on the desktop; phones
// leave apps their own way, so there the button hides itself.
//
// Wiring: the button's click calls `QuitButton.Quit`.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace game {

class QuitButton : public engine::Component {
 public:
  void Describe(engine::Fields&) override {}
  void OnCreate() override;
  void Quit();
};

}  // namespace game
