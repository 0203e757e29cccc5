#include "game/UI/BulletSelector.h"

#include "engine/content/Statics.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

namespace game {

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<BulletSelector>("BulletSelector");
  engine::Statics::Register("BulletSelector.currentIndex", BulletSelector::currentIndex);
});
}  // namespace

}  // namespace game
