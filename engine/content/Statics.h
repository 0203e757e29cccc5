// Statics: the game's static state that outlives scenes, registered by
// name ("LevelTaskManager.floor") so scenarios can read and write it and
// one call can put every static back to its initial value.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/Json.h"

namespace engine {

class Statics {
 public:
  // Records the current value as the initial one.
  template <class T>
  static void Register(const std::string& name, T& value) {
    Add(name, FieldRef{nullptr, &FieldTypeOf<T>(), &value});
  }
  // Registers a reset action for state that is not a plain field.
  static void RegisterReset(const std::string& name, void (*reset)());
  // A read-only value computed on demand ("ScoreCounter.Score").
  static void RegisterProperty(const std::string& name, std::function<JsonValue()> read);
  static std::optional<JsonValue> ReadProperty(const std::string& name);
  static const FieldRef* Find(const std::string& name);
  static std::vector<std::string> Names();
  static void ResetAll();

 private:
  static void Add(const std::string& name, FieldRef field);
};

}  // namespace engine
