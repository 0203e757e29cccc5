// Interactor: the player's interaction trigger. Remembers the interactive
// object the player last came near and interacts with it on F or the
// on-screen button.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider2D.h"
#include "game/Weapon/InteractiveObject.h"

namespace game {

class Interactor : public engine::Component {
 public:
  static inline engine::Ref<InteractiveObject> currentObject;
  static inline engine::Event OnInteract;

  void InteractButton();
  void OnTriggerEnter(engine::Collider2D& other) override;
  void OnTriggerExit(engine::Collider2D& other) override;
  void OnFrame() override;

 private:
  void InteractWithCurrent();
};

}  // namespace game
