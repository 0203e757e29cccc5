// What the scenario runner asks of modules it cannot see: the text a UI
// or world label shows. The UI module installs it.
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
