/*
 * Keeps two clocks apart: a routine steps currentColor through the palette at a fixed interval,
 * while OnFrame moves the tint a little toward whichever colour is current.
 */
#include "game/Other/TilemapGradient.h"

#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void TilemapGradient::OnStart() {
  currentColor = 0;
  StartRoutine(ColorSwitch());
}

engine::Routine TilemapGradient::ColorSwitch() {
  for (;;) {
    co_await engine::WaitSeconds(colorSwitchCooldown);
    if (++currentColor >= static_cast<int>(colors.size())) currentColor = 0;
  }
}

void TilemapGradient::OnFrame() {
  engine::Tilemap* layer = spriteRenderer.Get();
  if (!layer || colors.empty()) return;
  // At speed 1 a 0.02 s frame covers 2% of the remaining distance. The clamp keeps a long frame
  // from overshooting the colour.
  float t = engine::Clamp01(colorSwitchSpeed * engine::Time::deltaTime());
  layer->tint = engine::Rgba::Lerp(layer->tint, colors[static_cast<size_t>(currentColor) % colors.size()], t);
}

namespace {
const engine::Registration registration("game",
                                        [] { engine::TypeRegistry::Register<TilemapGradient>("TilemapGradient"); });
}  // namespace

}  // namespace game
