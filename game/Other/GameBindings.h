// GameBindings: the game's actions and their default bindings (besides
// walking and menu navigation, which the engine defines), kept in the
// settings store under "Bind.<action>" as binding names joined by commas.
// A stored value that is no list of bindings is left for the default, with
// a message naming its key.
#pragma once

#include <string>
#include <vector>

namespace game {

class GameBindings {
 public:
  static constexpr const char* kFire = "Fire";
  static constexpr const char* kTake = "Take";
  static constexpr const char* kAimMode = "AimMode";
  static constexpr const char* kBullets = "Bullets";        // opens the bullet selector
  static constexpr const char* kNextBullet = "NextBullet";  // opens it, or picks the next kind in it
  static constexpr const char* kPause = "Pause";
  static constexpr const char* kRestart = "Restart";
  static constexpr const char* kAdvanceDialogue = "AdvanceDialogue";
  static constexpr const char* kFrameRate = "FrameRate";
  static constexpr const char* kAimLeft = "AimLeft";
  static constexpr const char* kAimRight = "AimRight";
  static constexpr const char* kAimUp = "AimUp";
  static constexpr const char* kAimDown = "AimDown";
  // "Bullet1" … "Bullet4": picks that kind in the open selector.
  static std::string Bullet(int index);
  static constexpr int kKeyedBullets = 4;

  // Adds the game's actions to the table (at registration).
  static void Define();
  static std::string StoreKey(const std::string& action) { return "Bind." + action; }
  // Every action's stored bindings take effect; the messages say which
  // stored values were damaged (they also go to stderr).
  static std::vector<std::string> LoadStored();
  // The action's bindings now are stored.
  static void Store(const std::string& action);
  // Every binding back to its default, and nothing stored.
  static void ResetAll();
};

}  // namespace game
