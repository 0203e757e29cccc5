/*
 * Opens, serves and closes the bullet pop-up through routines. Opening raises the slider, fades
 * the buttons in and starts CloseTimer; Selecting stores the choice in the static currentIndex,
 * hands the bullet to the held weapon and runs Close. isOpen spans the whole time from the first
 * movement to the last, while Choosing is true only once the buttons accept input.
 */
#include "game/UI/BulletSelector.h"

#include <string>

#include "engine/content/Statics.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "engine/tween/UiTweens.h"
#include "game/Events/UpgradesLoader.h"
#include "game/Other/GameBindings.h"
#include "game/Player/WeaponManager.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/Weapon/Weapon.h"

namespace game {

namespace {
constexpr float kSlideTime = 0.5f;
constexpr float kFadeTime = 0.2f;
constexpr float kStayOpenTime = 3;
constexpr int kKeyedKinds = 4;  // keys 1–4
}  // namespace

void BulletSelector::OnStart() {
  isOpen = false;
  // The index is static, so a choice from an earlier scene would otherwise carry over.
  currentIndex = -1;
  if (engine::GameObject* button = openButton.Get()) button->SetActive(!SavesManager::InputForPC);
}

void BulletSelector::OpenMenu() { StartRoutine(Opening()); }

void BulletSelector::SelectBullet(int index) { StartRoutine(Selecting(index)); }

engine::Routine BulletSelector::Opening() {
  Weapon* held = WeaponManager::currentWeapon.Get();
  if (!held || isOpen || IsMelee(held->Type())) co_return;
  // Set before the first wait, so a second press during the animation finds the menu open and does
  // nothing.
  isOpen = true;
  // A pick closes the menu but leaves its timer running. If the player picks after 1 s and reopens
  // at 2 s, the old timer would shut the new menu at 3 s.
  if (closeTimer_.IsRunning()) StopRoutine(closeTimer_);
  ShowCounts();
  if (engine::Slider* slider = animationSlider.Get()) co_await engine::UiTweens::Value(*slider, 1, kSlideTime);
  if (engine::CanvasGroup* group = buttonGroup.Get()) co_await engine::UiTweens::Fade(*group, 1, kFadeTime);
  // Input is allowed only after the fade, and the closing time is counted from this point.
  if (engine::CanvasGroup* group = buttonGroup.Get()) group->SetInteractable(true);
  closeTimer_ = StartRoutine(CloseTimer());
}

void BulletSelector::ShowCounts() {
  const auto& counts = SavesManager::UpgradeSaves.bulletsCount;
  // Label 0 shows the magazine and label k the special stock k - 1, so label 3 reads counts[2].
  for (size_t k = 0; k < countTextObjects.size(); ++k) {
    engine::Text* label = countTextObjects[k].Get();
    if (!label) continue;
    if (k == 0) {
      if (Weapon* held = WeaponManager::currentWeapon.Get()) label->SetText(std::to_string(held->BulletsLoaded()));
    } else if (k - 1 < counts.size()) {
      label->SetText(std::to_string(counts[k - 1]));
    }
  }
}

engine::Routine BulletSelector::CloseTimer() {
  co_await engine::WaitSeconds(kStayOpenTime);
  if (isOpen) StartRoutine(Close());
}

engine::Routine BulletSelector::Selecting(int index) {
  UpgradesLoader* loader = UpgradesLoader::Instance.Get();
  Bullet* kind = loader ? loader->BulletAt(index) : nullptr;
  // A position outside the bullet list would leave the weapon firing nothing.
  if (Weapon* held = WeaponManager::currentWeapon.Get(); held && kind) {
    // List position 0 becomes -1, the weapon's own bullets; position 3 becomes special kind 2.
    currentIndex = index - 1;
    held->SetBullet(kind);
  }
  co_await StartRoutine(Close());
}

// Undoes Opening in reverse order. Buttons go dead first so nothing can be picked during the fade,
// and isOpen falls last so the menu cannot reopen halfway.
engine::Routine BulletSelector::Close() {
  if (engine::CanvasGroup* group = buttonGroup.Get()) {
    group->SetInteractable(false);
    co_await engine::UiTweens::Fade(*group, 0, kFadeTime);
  }
  if (engine::Slider* slider = animationSlider.Get()) co_await engine::UiTweens::Value(*slider, 0, kSlideTime);
  isOpen = false;
}

bool BulletSelector::Choosing() const {
  const engine::CanvasGroup* group = buttonGroup.Get();
  return isOpen && group && group->interactable;
}

void BulletSelector::OnFrame() {
  // Only the pop-up itself answers keys, not a selector without its buttons.
  if (buttonGroup.Get()) ReadKeys();
}

void BulletSelector::ReadKeys() {
  using engine::Bindings;
  if (Bindings::Pressed(GameBindings::kNextBullet)) {
    // The first press opens the menu; presses during its animation end in Opening's isOpen check.
    if (!Choosing()) return OpenMenu();
    UpgradesLoader* loader = UpgradesLoader::Instance.Get();
    const int kinds = loader ? static_cast<int>(loader->Bullets().size()) : 0;
    // The chosen kind sits at currentIndex + 1, so the next is at + 2, wrapped round. With 4
    // kinds, -1 leads to position 1 and 2 leads back to 0. The check on kinds also prevents a
    // division by zero.
    if (kinds > 0) SelectBullet((currentIndex + 2) % kinds);  // the kind after the chosen one
    return;
  }
  // The next-kind binding above works without PC input; the keys below need it.
  if (!SavesManager::InputForPC) return;
  if (Bindings::Pressed(GameBindings::kBullets)) return OpenMenu();
  if (!Choosing()) return;
  for (int i = 0; i < kKeyedKinds; ++i)
    if (Bindings::Pressed(GameBindings::Bullet(i))) return SelectBullet(i);
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<BulletSelector>("BulletSelector", [](engine::Operations<BulletSelector>& ops) {
    ops("OpenMenu", &BulletSelector::OpenMenu);
    ops("SelectBullet", &BulletSelector::SelectBullet);
  });
  engine::Statics::Register("BulletSelector.currentIndex", BulletSelector::currentIndex);
});
}  // namespace

}  // namespace game
