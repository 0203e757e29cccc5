#include "game/Other/TargetPointer.h"

#include "engine/content/Statics.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

namespace game {

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<TargetPointer>("TargetPointer");
  engine::Statics::Register("TargetPointer.Instance", TargetPointer::Instance);
});
}  // namespace

}  // namespace game
