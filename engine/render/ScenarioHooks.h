// What the scenario runner asks of modules it cannot see: the text a UI
// or world label shows. Render installs it for world labels and UI chains
// on for its text; it lives here, the lowest module that fills it in.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

class GameObject;

struct ScenarioHooks {
  static inline std::function<std::optional<std::string>(const GameObject&)> textOf;
};

}  // namespace engine
