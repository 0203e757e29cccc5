// ActionTrigger: a zone that fires `onPlayerEnter` each time the player
// walks into it; nothing else that enters sets it off.
#pragma once

#include "engine/content/Fields.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"

namespace game {

class ActionTrigger : public engine::Component {
 public:
  engine::SceneEvent onPlayerEnter;

  void Describe(engine::Fields& f) override { f("onPlayerEnter", onPlayerEnter); }
  void OnTriggerEnter(engine::Collider2D& other) override;
};

}  // namespace game
