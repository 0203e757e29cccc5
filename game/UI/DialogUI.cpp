#include "game/UI/DialogUI.h"

#include "engine/content/Statics.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

namespace game {

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<DialogUI>("DialogUI");
  engine::Statics::Register("DialogUI.isDialogActive", DialogUI::isDialogActive);
});
}  // namespace

}  // namespace game
