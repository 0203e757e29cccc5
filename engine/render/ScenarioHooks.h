// What the scenario runner asks of modules it cannot see: the text a UI
// or world label shows (render installs it for world labels and UI chains
// on for its text), and the invariants a scenario can watch on every frame
// (the game registers its own). It lives here, the lowest module that fills it in.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

class GameObject;

struct ScenarioHooks {
  static inline std::function<std::optional<std::string>(const GameObject&)> textOf;
  // By name: nothing while the invariant holds, else what is wrong (naming the object at fault).
  static inline std::map<std::string, std::function<std::optional<std::string>()>> invariants;
};

}  // namespace engine
