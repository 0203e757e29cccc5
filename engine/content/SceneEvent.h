// SceneEvent: callbacks wired in data; code only fires it.
//   "onLevelEnd": [ { "target": "#level", "call": "LevelTaskManager.MoveNextLevel" },
//                   { "target": "#door", "call": "SetActive", "args": [false] } ]
// "call" is a registered Type.Operation (with at most one argument) or an
// object operation (SetActive).
#pragma once

#include <string>
#include <vector>

#include "engine/content/FieldType.h"
#include "engine/core/TypeInfo.h"

namespace engine {

struct SceneCall {
  Ref<GameObject> target;
  std::string call;                     // as written
  const ComponentType* type = nullptr;  // null for object operations
  const Operation* operation = nullptr;
  EventArg arg;
};

class SceneEvent {
 public:
  void Invoke() const;
  // Adds a call made in code (tests, tools); false when the call is unknown.
  bool Add(GameObject& target, const std::string& call, EventArg arg = {});
  const std::vector<SceneCall>& calls() const { return calls_; }
  bool empty() const { return calls_.empty(); }

 private:
  friend struct FieldTraits<SceneEvent>;
  std::vector<SceneCall> calls_;
};

template <>
struct FieldTraits<SceneEvent> : TraitsBase<SceneEvent> {
  static std::string Name() { return "scene event"; }
  static bool Read(void* v, const JsonIn& j, ReadContext& ctx, const std::string& p);
  static void Write(const void* v, JsonOut& out);
  static void Remap(void* v, const RefMap& map);
  static long Count(const void* v) { return static_cast<long>(static_cast<const SceneEvent*>(v)->calls().size()); }
};

}  // namespace engine
