#include "game/Other/TaskManager.h"

#include "engine/content/Statics.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/storage/Json.h"
#include "engine/storage/SettingsStore.h"

namespace game {

namespace {
constexpr const char* kTasks = "Tasks";
constexpr int kDefaultTarget = 10;
}  // namespace

void TaskManager::OnCreate() {
  Instance = this;
  const std::string text = engine::SettingsStore::Current().GetString(kTasks, "");
  CurrentTasks stored;
  if (!text.empty() && engine::Json::Read(text, stored)) {
    currentTasks = stored;  // used as stored: its empty slots stay empty
    return;
  }
  currentTasks.tasks.assign(kTaskCount, GameTask{});
  FillTasks();
}

void TaskManager::FillTasks() {
  for (GameTask& slot : currentTasks.tasks)
    if (slot.IsEmpty()) slot = GetFreeTask();
}

// A random pool task, preferring the kinds the set does not hold yet, so
// that a fresh set asks for different weapons where the pool allows.
GameTask TaskManager::GetFreeTask() const {
  std::vector<const GameTask*> fresh, any;
  for (const GameTask& task : globalTaskList) {
    if (task.IsEmpty()) continue;  // a pool entry without reward would leave the slot empty
    any.push_back(&task);
    if (!IsInSet(task.Type)) fresh.push_back(&task);
  }
  const auto& from = fresh.empty() ? any : fresh;
  if (from.empty()) return GameTask{GameTask::TaskType::rifleKills, kDefaultTarget, 0, 0};
  return *from[static_cast<size_t>(engine::Random::Default().Index(static_cast<int>(from.size())))];
}

bool TaskManager::IsInSet(GameTask::TaskType type) const {
  for (const GameTask& task : currentTasks.tasks)
    if (!task.IsEmpty() && task.Type == type) return true;
  return false;
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<TaskManager>("TaskManager");
  engine::Statics::Register("TaskManager.Instance", TaskManager::Instance);
});
}  // namespace

}  // namespace game
