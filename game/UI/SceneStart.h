// SceneStart: fires its scene event once, when the scene it is in starts —
// for the operations a menu runs as it comes up (the daily gift).
#pragma once

#include "engine/content/Fields.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Component.h"

namespace game {

class SceneStart : public engine::Component {
 public:
  engine::SceneEvent onStart;

  void Describe(engine::Fields& f) override { f("onStart", onStart); }
  void OnStart() override { onStart.Invoke(); }
};

}  // namespace game
