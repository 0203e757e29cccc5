/*
 * Breaks the pane once, when an object carrying a MeleeCollider or a Bullet enters it. The sprite
 * and audio references are fetched at start; Break then swaps the sprite, plays the sound and
 * spawns the shards. The pane's object stays in the scene afterwards, so isDestroyed is what keeps
 * later hits from repeating all this.
 */
#include "game/Events/Glass.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "game/Weapon/Bullet.h"
#include "game/Weapon/MeleeCollider.h"

namespace game {

namespace {
constexpr float kShardsLifetime = 3;  // seconds the shards effect stays
}  // namespace

void Glass::OnStart() {
  isDestroyed = false;
  spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void Glass::OnTriggerEnter(engine::Collider2D& other) {
  if (isDestroyed) return;
  if (!CanBreak(other.gameObject())) return;
  Break();
}

bool Glass::CanBreak(const engine::GameObject& by) {
  return by.GetComponent<MeleeCollider>() || by.GetComponent<Bullet>();
}

void Glass::Break() {
  isDestroyed = true;
  if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->sprite = brokenGlassSprite;
  if (engine::AudioSource* source = audioSource.Get()) source->Play();
  if (engine::GameObject* shards = particle.Get()) {
    engine::GameObject& copy = scene().Instantiate(*shards, transform().position(), engine::Quat::Identity());
    // Only the spawned copy is timed out; the template in `particle` is left alone.
    scene().Destroy(copy, kShardsLifetime);
  }
}

namespace {
const engine::Registration registration("game", [] { engine::TypeRegistry::Register<Glass>("Glass"); });
}  // namespace

}  // namespace game
