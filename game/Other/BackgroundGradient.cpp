/*
 * Two things write the sprite's colour. OnFrame pulls it toward the palette entry chosen by the
 * endless ColorSwitch routine, while OnKill starts a short routine that overwrites it with a
 * flash. killCourutineCounter holds the number of flashes still running, so that only the last to
 * end puts a colour back.
 */
#include "game/Other/BackgroundGradient.h"

#include "engine/content/Statics.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/Other/GameOptions.h"

namespace game {

void BackgroundGradient::OnStart() {
  Instance = this;
  killCourutineCounter = 0;
  currentColor = 0;
  StartRoutine(ColorSwitch());
}

engine::Routine BackgroundGradient::ColorSwitch() {
  for (;;) {
    co_await engine::WaitSeconds(colorSwitchCooldown);
    // Wraps at the end of the palette: 3 colours give 0, 1, 2, 0.
    if (++currentColor >= static_cast<int>(colors.size())) currentColor = 0;
  }
}

void BackgroundGradient::OnFrame() {
  engine::SpriteRenderer* sprite = spriteRenderer.Get();
  if (!sprite || colors.empty()) return;
  // Each frame covers a share of the remaining distance, so the colour eases in: speed 1 and a
  // frame of 0.02 s give 2 %. The clamp keeps a long frame from overshooting.
  float t = engine::Clamp01(colorSwitchSpeed * engine::Time::deltaTime());
  sprite->color = engine::Rgba::Lerp(sprite->color, colors[static_cast<size_t>(currentColor) % colors.size()], t);
}

void BackgroundGradient::OnKill() {
  // With the flash turned off in the options, a kill leaves the colours alone.
  if (GameOptions::KillFlash() == FlashReduction::Off) return;
  StartRoutine(WhiteScreenTimer());
}

// With the soft flash, a channel at 0.4 rises to 0.6.
engine::Rgba BackgroundGradient::FlashColor(engine::Rgba from) {
  // Softened: a third of the way to white instead of all of it.
  if (GameOptions::KillFlash() == FlashReduction::Soft)
    return engine::Rgba::Lerp(from, engine::Rgba::White(), 1.0f / 3);
  return engine::Rgba::White();
}

engine::Routine BackgroundGradient::WhiteScreenTimer() {
  killCourutineCounter += 1;
  engine::SpriteRenderer* sprite = spriteRenderer.Get();
  engine::Rgba before = sprite ? sprite->color : engine::Rgba::White();
  if (sprite) sprite->color = FlashColor(before);
  co_await engine::WaitSeconds(0.1);
  killCourutineCounter -= 1;
  if (killCourutineCounter <= 0)
    if (engine::SpriteRenderer* s = spriteRenderer.Get()) s->color = before;
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<BackgroundGradient>(
      "BackgroundGradient",
      [](engine::Operations<BackgroundGradient>& ops) { ops("OnKill", &BackgroundGradient::OnKill); });
  engine::Statics::Register("BackgroundGradient.Instance", BackgroundGradient::Instance);
});
}  // namespace

}  // namespace game
