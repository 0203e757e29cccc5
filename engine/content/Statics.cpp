#include "engine/content/Statics.h"

#include <deque>
#include <map>

#include "engine/content/FieldJson.h"

namespace engine {

namespace {
struct Entry {
  std::string name;
  FieldRef field{nullptr, nullptr, nullptr};
  std::shared_ptr<void> initial;  // a copy of the first value
  void (*reset)() = nullptr;
};
// A deque: entries never move, so each field's name (pointing into its
// entry) and the pointers Find hands out stay valid as more are registered.
std::deque<Entry>& entries() {
  static std::deque<Entry> e;
  return e;
}
}  // namespace

void Statics::Add(const std::string& name, FieldRef field) {
  for (auto& e : entries())
    if (e.name == name) return;  // registering twice keeps the first initial value
  Entry e;
  e.name = name;
  e.field = field;
  e.initial = std::shared_ptr<void>(field.type->clone(field.value), field.type->destroy);
  entries().push_back(std::move(e));
  entries().back().field.name = entries().back().name.c_str();
}

void Statics::RegisterReset(const std::string& name, void (*reset)()) {
  for (auto& e : entries())
    if (e.name == name) return;
  Entry e;
  e.name = name;
  e.reset = reset;
  entries().push_back(std::move(e));
}

namespace {
std::map<std::string, std::function<JsonValue()>>& properties() {
  static std::map<std::string, std::function<JsonValue()>> p;
  return p;
}
}  // namespace

void Statics::RegisterProperty(const std::string& name, std::function<JsonValue()> read) {
  properties()[name] = std::move(read);
}

std::optional<JsonValue> Statics::ReadProperty(const std::string& name) {
  auto it = properties().find(name);
  if (it != properties().end()) return it->second();
  if (const FieldRef* f = Find(name)) return WriteField(*f->type, f->value);
  return std::nullopt;
}

const FieldRef* Statics::Find(const std::string& name) {
  for (auto& e : entries())
    if (e.name == name && e.field.type) return &e.field;
  return nullptr;
}

std::vector<std::string> Statics::Names() {
  std::vector<std::string> out;
  for (auto& e : entries()) out.push_back(e.name);
  return out;
}

void Statics::ResetAll() {
  for (auto& e : entries()) {
    if (e.reset) e.reset();
    else e.field.type->copy(e.field.value, e.initial.get());
  }
}

}  // namespace engine
