/*
 * Reacts to bullets entering the trigger: each one is counted and destroyed, and a routine tints
 * the sprite for a moment.
 */
#include "game/Other/ShootingTarget.h"

#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "game/Weapon/Bullet.h"

namespace game {

void ShootingTarget::OnTriggerEnter(engine::Collider2D& other) {
  if (!other.gameObject().GetComponent<Bullet>()) return;
  ++hits;
  scene().Destroy(other.gameObject());
  StartRoutine(Blink());
}

engine::Routine ShootingTarget::Blink() {
  engine::SpriteRenderer* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!sprite) co_return;
  sprite->color = hitColor;
  co_await engine::WaitSeconds(0.15);
  // Looked up again because the sprite may have gone during the wait. With hits at 0 s and 0.1 s,
  // the first blink already turns it white at 0.15 s.
  if (auto* s = gameObject().GetComponent<engine::SpriteRenderer>()) s->color = engine::Rgba::White();
}

namespace {
const engine::Registration registration("game",
                                        [] { engine::TypeRegistry::Register<ShootingTarget>("ShootingTarget"); });
}  // namespace

}  // namespace game
