#include "game/UI/MainMenu/PercsSection.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

namespace game {

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<PercsSection>("PercsSection");
  engine::TypeRegistry::SetBase("PercsSection", "UpgradesSection");
});
}  // namespace

}  // namespace game
