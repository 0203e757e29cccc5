/*
 * Switches its own object off at creation on platforms other than the desktop, and hands the click
 * to the engine, which reaches Quit through the operation registered under that name.
 */
#include "game/UI/MainMenu/QuitButton.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void QuitButton::OnCreate() {
  if (engine::Time::platform() != engine::RuntimePlatform::Desktop) gameObject().SetActive(false);
}

void QuitButton::Quit() { engine::Application::Quit(); }

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<QuitButton>(
      "QuitButton", [](engine::Operations<QuitButton>& ops) { ops("Quit", &QuitButton::Quit); });
});
}  // namespace

}  // namespace game
