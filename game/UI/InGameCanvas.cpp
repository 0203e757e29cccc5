/*
 * Switches the in-level HUD between its touch and PC layouts and tells whether the mouse is free
 * for play. ApplyInputMode runs at the start and shows or hides the touch controls, then has
 * LayOutLookStick stretch or restore the look stick. OnFrame works on PC only, refreshing the key
 * hint and passing on the aim-mode key. The static `Instance`, set on creation, is how MouseInPlay
 * reaches the canvas.
 */
#include "game/UI/InGameCanvas.h"

#include "engine/content/Statics.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"
#include "game/Other/GameBindings.h"
#include "game/Player/PlayerController.h"
#include "game/Player/WeaponManager.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/UI/ScreenFade.h"

namespace game {

namespace {
void Show(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}
}  // namespace

void InGameCanvas::SwitchInputMode() { WeaponManager::ChangeControls(); }

void InGameCanvas::ApplyInputMode() {
  const bool pc = SavesManager::InputForPC;
  if (engine::Joystick* walk = joystickWalk.Get()) Show(&walk->gameObject(), !pc);
  if (engine::Toggle* toggle = controlsToggle.Get()) Show(&toggle->gameObject(), !pc);
  Show(interactButton.Get(), !pc);
  if (engine::Text* hint = keyHint.Get()) Show(&hint->gameObject(), pc);
  LayOutLookStick(pc);
}

void InGameCanvas::LayOutLookStick(bool wholeScreen) {
  engine::Joystick* look = joystickLook.Get();
  if (!look) return;
  // Only the ring is hidden; the stick's own object stays active, as it takes the mouse on PC.
  if (engine::RectTransform* ring = look->background.Get()) Show(&ring->gameObject(), !wholeScreen);
  auto* area = look->gameObject().GetComponent<engine::RectTransform>();
  if (!area) return;
  // Saved once, before the first overwrite. A later save could pick up the whole-screen values and
  // lose the touch layout.
  if (!lookLayout_) lookLayout_ = Layout{area->anchorMin, area->anchorMax, area->sizeDelta, area->AnchoredPosition()};
  // Anchors from (0, 0) to (1, 1) with no extra size or offset make the area match its parent.
  Layout l = wholeScreen ? Layout{{0, 0}, {1, 1}, {0, 0}, {0, 0}} : *lookLayout_;
  area->anchorMin = l.anchorMin;
  area->anchorMax = l.anchorMax;
  area->sizeDelta = l.sizeDelta;
  area->SetAnchoredPosition(l.anchoredPosition);
}

void InGameCanvas::OnFrame() {
  if (!SavesManager::InputForPC) return;
  PlayerController* player = PlayerController::Instance.Get();
  bool alive = player && !player->isDeath;
  // The dead have only R; the restart prompt says so.
  if (engine::Text* hint = keyHint.Get()) hint->SetText(alive ? KeyHintText() : "");
  // The hint above is refreshed even while paused; the aim mode switches only for a living player,
  // with time running and no fade.
  bool playing = alive && engine::Time::timeScale() > 0 && !ScreenFade::Covers();
  if (playing && engine::Bindings::Pressed(GameBindings::kAimMode)) SwitchInputMode();
}

// Built anew on each call, so a changed binding or aim mode shows in the next frame's hint.
std::string InGameCanvas::KeyHintText() {
  using engine::Bindings;
  auto key = [](const char* action) { return Bindings::Describe(action); };
  return key(GameBindings::kAimMode) + ": aim mode (" + (WeaponManager::controllerMode ? "release" : "hold") +
         " to fire)   " + key(GameBindings::kTake) + ": take   " + key(GameBindings::kBullets) + ": rounds   " +
         key(GameBindings::kPause) + ": pause";
}

bool InGameCanvas::MouseInPlay() {
  if (ScreenFade::Covers()) return false;
  InGameCanvas* canvas = Instance.Get();
  // Without a canvas there is no look stick to compare with, and the mouse counts as in play.
  if (!canvas) return true;
  const engine::UiService& ui = canvas->scene().Service<engine::UiService>();
  engine::Vec2 mouse = engine::Input::mousePosition();
  if (!ui.IsOverUi(mouse)) return true;
  engine::PointerTarget* target = ui.TargetAt(mouse);
  // The look stick spans the screen on PC, so being over the interface isn't enough to refuse the
  // mouse. The null test matters: no target and an empty `joystickLook` would otherwise compare
  // equal.
  return target && target == canvas->joystickLook.Get();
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
