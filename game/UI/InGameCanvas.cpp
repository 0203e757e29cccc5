#include "game/UI/InGameCanvas.h"

#include "engine/content/Statics.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/Player/WeaponManager.h"
#include "game/UI/MainMenu/SavesManager.h"

namespace game {

void InGameCanvas::SwitchInputMode() { WeaponManager::ChangeControls(); }

void InGameCanvas::OnStart() {
  if (!SavesManager::InputForPC) return;
  if (engine::Joystick* walk = joystickWalk.Get()) walk->gameObject().SetActive(false);
  engine::Joystick* look = joystickLook.Get();
  if (!look) return;
  if (auto* area = look->gameObject().GetComponent<engine::RectTransform>()) {
    area->anchorMin = {0, 0};
    area->anchorMax = {1, 1};
    area->sizeDelta = {0, 0};
    area->anchoredPosition = {0, 0};
  }
  if (engine::RectTransform* ring = look->background.Get()) ring->gameObject().SetActive(false);
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<InGameCanvas>("InGameCanvas", [](engine::Operations<InGameCanvas>& ops) {
    ops("SwitchInputMode", &InGameCanvas::SwitchInputMode);
  });
  engine::Statics::Register("InGameCanvas.Instance", InGameCanvas::Instance);
});
}  // namespace

}  // namespace game
