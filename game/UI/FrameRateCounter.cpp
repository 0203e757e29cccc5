/*
 * Samples the frame rate in an endless routine that wakes once a second, while OnFrame toggles the
 * label. The figure comes from the single frame in which the routine wakes and is no average over
 * the second.
 */
#include "game/UI/FrameRateCounter.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "game/Other/GameBindings.h"
#include "game/UI/MainMenu/SavesManager.h"

namespace game {

void FrameRateCounter::OnStart() { StartRoutine(EverySecond()); }

engine::Routine FrameRateCounter::EverySecond() {
  for (;;) {
    // The wait comes first, so the label keeps its initial text for the first second.
    co_await engine::WaitSeconds(1);
    ShowFrameRate();
  }
}

void FrameRateCounter::ShowFrameRate() {
  float delta = engine::Time::deltaTime();
  if (delta <= 0) return;
  if (engine::Text* label = text.Get()) label->SetText(RateText(1.0 / delta));
}

std::string FrameRateCounter::RateText(double framesPerSecond) {
  // printf's "%.0f" on a value already rounded: no conversion to an integer
  // type, so no overflow for any rate.
  char digits[64];
  // In the default rounding mode 62.5 gives "62" and 63.5 gives "64". Even the smallest positive
  // float delta, about 1.4e-45, yields 45 digits, which fit the buffer.
  std::snprintf(digits, sizeof digits, "%.0f", std::nearbyint(framesPerSecond));
  return digits;
}

void FrameRateCounter::OnFrame() {
  if (!SavesManager::InputForPC || !engine::Bindings::Pressed(GameBindings::kFrameRate)) return;
  // The routine keeps writing to a hidden label, so it is up to date when shown again.
  if (engine::Text* label = text.Get()) label->SetEnabled(!label->enabled());
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<FrameRateCounter>("FrameRateCounter", [](engine::Operations<FrameRateCounter>& ops) {
    ops("ShowFrameRate", &FrameRateCounter::ShowFrameRate);
  });
});
}  // namespace

}  // namespace game
