/*
 * Switches the plate with the label's text by checking on each late frame, so code that changes
 * the text need not call anything here.
 */
#include "game/UI/TextBackdrop.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void TextBackdrop::OnLateFrame() {
  engine::Text* label = text.Get();
  engine::Image* plate = backdrop.Get();
  if (label && plate) plate->SetEnabled(!label->text.empty());
}

namespace {
const engine::Registration registration("game", [] { engine::TypeRegistry::Register<TextBackdrop>("TextBackdrop"); });
}  // namespace

}  // namespace game
