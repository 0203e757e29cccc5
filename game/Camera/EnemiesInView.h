// EnemiesInView: the screen shows the danger. Every enemy that sees the
// player stands inside the rolled camera view, its body and a margin clear
// of the edges. Scenarios watch it frame by frame:
//   { "watch": "EnemiesInView" }
#pragma once

#include <optional>
#include <string>

namespace game {

class EnemiesInView {
 public:
  // World units from a seeing enemy's centre to the nearest edge of the view, at least.
  static constexpr float kMargin = 0.5f;

  // Nothing while it holds, else which enemy breaks it and where.
  static std::optional<std::string> Check();
  // Offers Check to scenarios under the name "EnemiesInView".
  static void Register();
};

}  // namespace game
