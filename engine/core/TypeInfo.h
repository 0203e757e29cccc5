// ComponentType: what the engine knows of a registered component type —
// its name, how to make one, and the operations scene events may call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;

// The one argument a scene event may pass to an operation.
struct EventArg {
  std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>> value;
};

enum class ArgKind { None, Int, Float, Bool, String, Object };

struct Operation {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const EventArg&)> invoke;
};

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  // Returns true when the component is of this type or derived from it.
  std::function<bool(const Component&)> matches;
  std::vector<Operation> operations;
  const ComponentType* base = nullptr;  // registered base class, for inherited operations
  // The every-frame hooks (Component::EveryFrameHook bits) the type leaves
  // as Component has them, empty: the scene does not call them.
  uint8_t emptyHooks = 0;

  const Operation* FindOperation(const std::string& op) const {
    for (const ComponentType* t = this; t; t = t->base)
      for (auto& o : t->operations)
        if (o.name == op) return &o;
    return nullptr;
  }
};

}  // namespace engine
