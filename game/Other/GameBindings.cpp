/*
 * Fills the engine's binding table with the game's actions and carries the player's changes
 * between that table and the settings store. Define has to run first, at registration, because
 * LoadStored and ResetAll walk the table to find the actions. Each action belongs to a group,
 * which is why GamepadA can mean Take in play, Restart after death and Next line in a dialogue.
 */
#include "game/Other/GameBindings.h"

#include <iostream>

#include "engine/core/Registration.h"
#include "engine/input/Bindings.h"
#include "engine/storage/SettingsStore.h"

namespace game {

using engine::Bindings;

namespace {
// Dying and talking take keys of their own: their actions share no moment with play.
constexpr const char* kDeath = "Death";
constexpr const char* kDialogue = "Dialogue";
}  // namespace

// The index counts from 0 but the name from 1: Bullet(0) is "Bullet1".
std::string GameBindings::Bullet(int index) { return "Bullet" + std::to_string(index + 1); }

void GameBindings::Define() {
  Bindings::Define(kFire, Bindings::kPlay, "Fire", "MouseLeft,PadRightTrigger");
  Bindings::Define(kTake, Bindings::kPlay, "Take", "F,GamepadA");
  Bindings::Define(kAimMode, Bindings::kPlay, "Aim mode", "Q,GamepadY");
  Bindings::Define(kBullets, Bindings::kPlay, "Bullet selector", "B");
  Bindings::Define(kNextBullet, Bindings::kPlay, "Next bullet", "GamepadRightShoulder");
  // Number keys match the names: i = 3 defines "Bullet4" on key 4.
  for (int i = 0; i < kKeyedBullets; ++i)
    Bindings::Define(Bullet(i), Bindings::kPlay, "Bullet " + std::to_string(i + 1), std::to_string(i + 1));
  // Each stick axis serves two actions, one for each sign.
  Bindings::Define(kAimLeft, Bindings::kPlay, "Aim left", "PadRightX-");
  Bindings::Define(kAimRight, Bindings::kPlay, "Aim right", "PadRightX+");
  Bindings::Define(kAimUp, Bindings::kPlay, "Aim up", "PadRightY+");
  Bindings::Define(kAimDown, Bindings::kPlay, "Aim down", "PadRightY-");
  Bindings::Define(kPause, Bindings::kPlay, "Pause", "Escape,GamepadStart");
  Bindings::Define(kRestart, kDeath, "Restart", "R,GamepadA");
  Bindings::Define(kAdvanceDialogue, kDialogue, "Next line", "Space,GamepadA");
  Bindings::Define(kFrameRate, Bindings::kEverywhere, "Frame rate", "F3");
}

std::vector<std::string> GameBindings::LoadStored() {
  std::vector<std::string> messages;
  const engine::SettingsStore& store = engine::SettingsStore::Current();
  for (const Bindings::Action& action : Bindings::Actions()) {
    const std::string key = StoreKey(action.name);
    if (!store.HasKey(key)) {
      // Set even though nothing is stored, so that loading again also drops bindings changed
      // since.
      Bindings::Set(action.name, action.defaults);
      continue;
    }
    std::string error;
    if (auto stored = Bindings::Parse(store.GetString(key), error)) {
      Bindings::Set(action.name, *stored);
      continue;
    }
    // A damaged value costs only its own action the stored bindings; the loop goes on with the
    // rest.
    messages.push_back("settings: " + key + ": " + error + "; the default bindings are used");
    std::cerr << messages.back() << "\n";
    Bindings::Set(action.name, action.defaults);
  }
  return messages;
}

void GameBindings::Store(const std::string& action) {
  // Saves what the table holds now, so a new binding must be set there before this call.
  engine::SettingsStore::Current().SetString(StoreKey(action), Bindings::Format(Bindings::Of(action)));
}

void GameBindings::ResetAll() {
  engine::SettingsStore& store = engine::SettingsStore::Current();
  // The stored keys go in a single transaction; the table in memory is reset separately, after it.
  store.Transaction([&store] {
    for (const Bindings::Action& action : Bindings::Actions()) store.DeleteKey(StoreKey(action.name));
  });
  Bindings::ResetToDefaults();
}

namespace {
const engine::Registration registration("game", [] { GameBindings::Define(); });
}  // namespace

}  // namespace game
