/*
 * Rebuilds the prompt in each late frame from the interactor's current object, so the label
 * follows what is in reach without any events.
 */
#include "game/UI/InteractPrompt.h"

#include <string>
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

#include "engine/core/GameObject.h"
#include "game/Player/Interactor.h"
#include "game/Player/PlayerController.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/UI/ScreenFade.h"
#include "game/Weapon/Weapon.h"

namespace game {

namespace {
// The loadout's start weapon carries an object name of its own; its kind names it then.
std::string WeaponName(const Weapon& weapon) {
  const std::string& name = weapon.gameObject().name();
  // The search matches anywhere in the name, so "LoadedStartWeapon2" counts too; other names are
  // shown as they are.
  if (name.find("LoadedStartWeapon") == std::string::npos) return name;
  switch (weapon.Type()) {
    case WeaponType::pistol:
      return "Pistol";
    case WeaponType::rifle:
      return "Rifle";
    case WeaponType::melee:
    case WeaponType::meleeSmall:
      return "melee weapon";
  }
  // A kind that no case covers falls back to the object's name.
  return name;
}
}  // namespace

std::string InteractPrompt::Prompt() {
  PlayerController* player = PlayerController::Instance.Get();
  if (!player || player->isDeath || ScreenFade::Covers()) return "";
  // The cast gives null both for no object and for one that isn't a weapon, so either leaves the
  // prompt empty.
  auto* weapon = dynamic_cast<Weapon*>(Interactor::currentObject.Get());
  if (!weapon) return "";
  return (SavesManager::InputForPC ? "F: take " : "TAKE: ") + WeaponName(*weapon);
}

void InteractPrompt::OnLateFrame() {
  // The prompt disappears by empty text; the label itself stays enabled.
  if (engine::Text* label = text.Get()) label->SetText(Prompt());
}

namespace {
const engine::Registration registration("game",
                                        [] { engine::TypeRegistry::Register<InteractPrompt>("InteractPrompt"); });
}  // namespace

}  // namespace game
