// GameTask: one kill goal of the task list — kills with one weapon kind,
// how many are needed and done, and the reward per kill. A task whose
// costPerOneTarget is 0 counts as an empty slot.
#pragma once

#include <span>

#include "engine/content/FieldType.h"
#include "engine/content/Fields.h"
#include "engine/content/Json.h"

namespace game {

struct GameTask {
  enum class TaskType { rifleKills = 0, pistolKills = 1, meleeKills = 2, fistKills = 3 };

  TaskType Type = TaskType::rifleKills;
  int targetNumber = 0;
  int currentNumber = 0;
  int costPerOneTarget = 0;

  bool IsEmpty() const { return costPerOneTarget == 0; }
  void Describe(engine::Fields& f);
};

inline std::span<const char* const> EnumNames(GameTask::TaskType) {
  static const char* const names[] = {"rifleKills", "pistolKills", "meleeKills", "fistKills"};
  return names;
}

}  // namespace game

// A task's type is stored as its number (the editor may also write its name).
template <>
struct engine::FieldTraits<game::GameTask::TaskType> : engine::TraitsBase<game::GameTask::TaskType> {
  static std::string Name() { return "task type"; }
  static bool Read(void* v, const JsonIn& j, ReadContext& ctx, const std::string& p) {
    int i = 0;
    if (!ReadEnum(i, EnumNames(game::GameTask::TaskType{}), j, ctx, p)) return false;
    *static_cast<game::GameTask::TaskType*>(v) = static_cast<game::GameTask::TaskType>(i);
    return true;
  }
  static void Write(const void* v, JsonOut& out) {
    out.value = JsonValue(static_cast<int>(*static_cast<const game::GameTask::TaskType*>(v)));
  }
};

inline void game::GameTask::Describe(engine::Fields& f) {
  f("Type", Type);
  f("targetNumber", targetNumber);
  f("currentNumber", currentNumber);
  f("costPerOneTarget", costPerOneTarget);
}
