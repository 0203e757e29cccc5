// InteractPrompt: names the weapon the player can take now and how —
// "F: take Pistol" on PC, "TAKE: Pistol" with the on-screen button.
// Empty while nothing is in reach, after death and under a fade.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class InteractPrompt : public engine::Component {
 public:
  engine::Ref<engine::Text> text;

  void Describe(engine::Fields& f) override { f("text", text, engine::Field::Required); }
  void OnLateFrame() override;
  // What the prompt says now ("" for nothing).
  static std::string Prompt();
};

}  // namespace game
