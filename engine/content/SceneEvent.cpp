/*
 * Holds calls named by text and fires them on their target objects. Read, for scene files, and
 * Add, for code, both go through ResolveCall, which turns "Type.Operation" into type and operation
 * pointers and checks the argument. Invoke relies on that work and looks up no names; it only
 * finds the live component on the target each time. Remap moves the targets to other objects and
 * leaves the resolved pointers as they are.
 */
#include "engine/content/SceneEvent.h"

#include "engine/content/FieldJson.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
// Fills type and operation and may convert the argument. On false, error is set and c may be half
// filled, so callers throw it away.
bool ResolveCall(SceneCall& c, std::string& error) {
  // A null type marks an object operation for Invoke. The bool check here is what lets Invoke call
  // std::get<bool> without it throwing.
  if (c.call == "SetActive" || c.call == "GameObject.SetActive") {
    c.type = nullptr;
    c.operation = nullptr;
    if (!std::holds_alternative<bool>(c.arg.value)) {
      error = "SetActive takes one bool argument";
      return false;
    }
    return true;
  }
  // Only the first dot splits the name; later dots stay in the operation name.
  auto dot = c.call.find('.');
  if (dot == std::string::npos) {
    error = "unknown call '" + c.call + "' (expected Type.Operation or SetActive)";
    return false;
  }
  std::string typeName = c.call.substr(0, dot), opName = c.call.substr(dot + 1);
  c.type = TypeRegistry::Find(typeName);
  if (!c.type) {
    error = "unknown component type '" + typeName + "'";
    return false;
  }
  c.operation = c.type->FindOperation(opName);
  if (!c.operation) {
    error = typeName + " has no operation '" + opName + "' that scene events may call";
    return false;
  }
  // Stays None when the value holds none of the kinds tested below, which is how a call without an
  // argument is seen.
  ArgKind given = ArgKind::None;
  std::visit(
      [&](auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, int>) given = ArgKind::Int;
        else if constexpr (std::is_same_v<V, float>) given = ArgKind::Float;
        else if constexpr (std::is_same_v<V, bool>) given = ArgKind::Bool;
        else if constexpr (std::is_same_v<V, std::string>) given = ArgKind::String;
        else if constexpr (std::is_same_v<V, Ref<GameObject>>) given = ArgKind::Object;
      },
      c.arg.value);
  // JSON 3 arrives as an int, so it is widened to 3.0f for a float operation. The other way is
  // refused: 3.5 for an int operation is an error, as it would lose its fraction.
  if (given == ArgKind::Int && c.operation->arg == ArgKind::Float) {
    c.arg.value = static_cast<float>(std::get<int>(c.arg.value));
    given = ArgKind::Float;
  }
  if (given != c.operation->arg) {
    // Indexed by ArgKind, so the order of these texts must follow the order of the enum.
    static const char* kinds[] = {"no argument", "an int", "a float", "a bool", "a string", "an object"};
    error =
        c.call + " takes " + kinds[static_cast<int>(c.operation->arg)] + ", given " + kinds[static_cast<int>(given)];
    return false;
  }
  // Catches a missing component while the scene is being read instead of when the event fires. It
  // needs the target's components to exist already. A null target skips the check, and Invoke
  // later passes over it.
  if (GameObject* o = c.target.Get()) {
    bool found = false;
    for (auto& comp : o->components()) found = found || c.type->matches(*comp);
    if (!found) {
      error = "object '" + o->name() + "' has no " + typeName;
      return false;
    }
  }
  return true;
}

// The integer test must precede is_number, which accepts integers too. A string starting with '#'
// names an object, so "#door" becomes a reference and plain text cannot begin with that sign.
bool ReadArg(EventArg& out, const JsonValue& j, ReadContext& ctx, const std::string& p) {
  if (j.is_boolean()) out.value = j.get<bool>();
  else if (j.is_number_integer()) {
    int i = 0;
    if (!FieldTraits<int>::Read(&i, j, ctx, p)) return false;
    out.value = i;
  } else if (j.is_number()) {
    float f = 0;
    if (!FieldTraits<float>::Read(&f, j, ctx, p)) return false;
    out.value = f;
  } else if (j.is_string() && !j.get<std::string>().empty() && j.get<std::string>()[0] == '#') {
    bool ok = true;
    GameObject* o = ReadObjectName(j, ctx, p, ok);
    if (!ok) return false;
    out.value = Ref<GameObject>(o);
  } else if (j.is_string()) out.value = j.get<std::string>();
  else {
    ctx.Error(p, "an argument is an int, float, bool, string or \"#id\"");
    return false;
  }
  return true;
}
}  // namespace

void SceneEvent::Invoke() const {
  auto calls = calls_;  // a handler may change the event it was fired from
  for (auto& c : calls) {
    GameObject* o = c.target.Get();
    // The target may have gone since the event was read; such a call is skipped without an error
    // and the others still run.
    if (!o || o->destroying()) continue;
    if (!c.type) {
      o->SetActive(std::get<bool>(c.arg.value));
      continue;
    }
    // Only the first live match is called. The break also ends the loop before it touches the
    // component list again, which the handler may have changed.
    for (auto& comp : o->components())
      if (comp->Alive() && c.type->matches(*comp)) {
        c.operation->invoke(*comp, c.arg);
        break;
      }
  }
}

// The reason for a failure is dropped and the event stays as it was.
bool SceneEvent::Add(GameObject& target, const std::string& call, EventArg arg) {
  SceneCall c{Ref<GameObject>(target), call, nullptr, nullptr, std::move(arg)};
  std::string error;
  if (!ResolveCall(c, error)) return false;
  calls_.push_back(std::move(c));
  return true;
}

// Reads into a local event and assigns it only when every entry resolved, so a failed read leaves
// the old calls in place. A bad entry does not end the loop, so the others are checked as well.
bool FieldTraits<SceneEvent>::Read(void* v, const JsonIn& in, ReadContext& ctx, const std::string& p) {
  const JsonValue& j = in.value;
  if (!j.is_array()) {
    ctx.Error(p, "a scene event is a list of { \"target\", \"call\", \"args\" }");
    return false;
  }
  SceneEvent out;
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    std::string cp = p + "/" + std::to_string(i);
    const JsonValue& e = j[i];
    if (!e.is_object() || !e.contains("target") || !e.contains("call") || !e["call"].is_string()) {
      ctx.Error(cp, "expected { \"target\": \"#id\", \"call\": \"Type.Operation\" }");
      ok = false;
      continue;
    }
    SceneCall c;
    bool found = true;
    c.target = ReadObjectName(e["target"], ctx, cp + "/target", found);
    if (!found) {
      ok = false;
      continue;
    }
    c.call = e["call"].get<std::string>();
    if (auto a = e.find("args"); a != e.end()) {
      const JsonValue* arg = &*a;
      // Both "args": [false] and "args": false give one argument, and an empty list gives none.
      if (a->is_array()) {
        if (a->size() > 1) {
          ctx.Error(cp + "/args", "an operation takes at most one argument");
          ok = false;
          continue;
        }
        arg = a->empty() ? nullptr : &(*a)[0];
      }
      if (arg && !ReadArg(c.arg, *arg, ctx, cp + "/args")) {
        ok = false;
        continue;
      }
    }
    for (auto& [key, value] : e.items())
      if (key != "target" && key != "call" && key != "args") ctx.Error(cp + "/" + key, "unknown key '" + key + "'");
    std::string error;
    if (!ResolveCall(c, error)) {
      ctx.Error(cp + "/call", error);
      ok = false;
      continue;
    }
    out.calls_.push_back(std::move(c));
  }
  if (ok) *static_cast<SceneEvent*>(v) = std::move(out);
  return ok;
}

void FieldTraits<SceneEvent>::Write(const void* v, JsonOut& out) {
  JsonValue a = JsonValue::array();
  for (auto& c : static_cast<const SceneEvent*>(v)->calls())
    a.push_back({{"target", WriteObjectName(c.target.Get())}, {"call", c.call}});
  out.value = std::move(a);
}

// A target that the map does not know stays as it is, so calls to objects outside the mapped set
// keep pointing at them.
void FieldTraits<SceneEvent>::Remap(void* v, const RefMap& map) {
  for (auto& c : static_cast<SceneEvent*>(v)->calls_)
    if (GameObject* o = c.target.Get())
      if (Object* to = map.Find(o)) c.target = static_cast<GameObject*>(to);
}

}  // namespace engine
