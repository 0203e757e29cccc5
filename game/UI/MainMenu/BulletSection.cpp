#include "game/UI/MainMenu/BulletSection.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

namespace game {

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<BulletSection>("BulletSection");
  engine::TypeRegistry::SetBase("BulletSection", "UpgradesSection");
});
}  // namespace

}  // namespace game
