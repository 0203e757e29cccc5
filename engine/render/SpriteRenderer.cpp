/*
 * Draws a sprite at its object's pose, after skipping missing, fully transparent and off-screen
 * ones, and registers the component type by name.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/WorldView.h"

namespace engine {

void SpriteRenderer::DrawWorld(const WorldView& view) {
  if (!sprite || color.a <= 0) return;
  const Transform& t = transform();
  Vec2 position = t.position().xy();
  Vec3 scale = t.lossyScale();
  Vec2 size = sprite->worldSize();
  // Generous bound: the pivot may sit anywhere on the sprite.
  float radius = std::max(size.x * std::abs(scale.x), size.y * std::abs(scale.y)) * 1.5f;
  // Absolute scales keep the radius positive when mirrored: 1 x 2 units at scale (-3, 1) give
  // max(3, 2) * 1.5 = 4.5.
  if (!view.Visible(position, radius)) return;
  view.DrawSprite(*sprite.Get(), position, t.angle(), {scale.x, scale.y}, color);
}

namespace {
const Registration registration("engine", [] { TypeRegistry::Register<SpriteRenderer>("SpriteRenderer"); });
}  // namespace

}  // namespace engine
